// The stage's pause dialog (see pause_dialog.h).
#include "stage_view/pause_dialog.h"

#include "app/main_scene.h"
#include "app/panel_registry.h"
#include "app/sound_mgr.h"
#include "economy/game_back_end_state.h"
#include "economy/package_model.h"
#include "engine/nodes/menu_item.h"
#include "ui/ui_layout.h"

// Builds the pause dialog from its layout and connects its buttons. Resume, home and buy go
// through bindButton to their handlers, while the two sound buttons call setMute directly.
// Resuming, going home and a purchase result all end in close, which takes the dialog out of the
// scene.
PauseDialog* PauseDialog::create() { return engine::createAndInit<PauseDialog>(); }

bool PauseDialog::init() {
  if (!engine::Node::init()) return false;
  layout = addLayoutContent(kLayoutFile);

  bindButton(kResumeButton, &PauseDialog::onResume);
  bindButton(kHomeButton, &PauseDialog::onBackHome);
  bindButton(kBuyButton, &PauseDialog::onBuy);
  if (auto* mute = dynamic_cast<engine::MenuItem*>(layout->getChildById(kMuteButton))) {
    mute->setCallback([this](engine::Ref*) {
      // The click is requested before setMute(true), while the sound is still on.
      SoundMgr::theMgr()->playEffect(0);
      setMute(true);
    });
  }
  if (auto* soundOn = dynamic_cast<engine::MenuItem*>(layout->getChildById(kSoundOnButton))) {
    soundOn->setCallback([this](engine::Ref*) {
      SoundMgr::theMgr()->playEffect(0);
      setMute(false);
    });
  }
  // Feeds the current setting back in, which leaves the sound as it is but makes the right one of
  // the two buttons visible.
  setMute(SoundMgr::theMgr()->isMute());
  return true;
}

void PauseDialog::bindButton(int id, void (PauseDialog::*handler)()) {
  auto* button = dynamic_cast<engine::MenuItem*>(layout->getChildById(id));
  if (button == nullptr || handler == nullptr) return;
  button->setCallback([this, handler](engine::Ref*) {
    // A handler such as onResume removes the dialog from its parent; this reference keeps the
    // object alive until the handler has returned.
    engine::RefPtr<PauseDialog> keep(this);
    SoundMgr::theMgr()->playEffect(0);
    (this->*handler)();
  });
}

void PauseDialog::setMute(bool mute) {
  SoundMgr::theMgr()->setMute(mute);
  // The two buttons get opposite visibility, so the one on show offers the change that is still
  // possible.
  if (engine::Node* muteButton = layout->getChildById(kMuteButton)) muteButton->setVisible(!mute);
  if (engine::Node* soundOn = layout->getChildById(kSoundOnButton)) soundOn->setVisible(mute);
}

void PauseDialog::onResume() { close(); }

void PauseDialog::onBackHome() {
  close();
  if (MainScene* scene = MainScene::existingScene()) scene->showPanel(kPanelMainMenu, 0, true);
  // Runs even when there is no main scene to switch to a panel.
  GameBackEndState::theModel()->recordStageEnd(false);
}

void PauseDialog::onBuy() {
  // A weak token lets the dialog be destroyed while a purchase is pending; the plain pointer is
  // touched only after the token check.
  std::weak_ptr<int> life = lifeToken;
  PauseDialog* self = this;
  PackageModel::theModel()->buyPackage(kGiftPackage, [life, self] {
    // A real-money result may arrive after the dialog has gone.
    if (life.expired()) return;
    self->close();
  });
}

void PauseDialog::close() {
  // Makes a second close harmless, for example when a purchase result arrives after the dialog was
  // taken off the screen but is still referenced.
  if (getParent() != nullptr) removeFromParent();
}
