// The ranking's name dialog: a four-character edit box, a random-name button, and confirm with the name check.
#include "ranking/ranking_name_input_panel.h"

#include "app/main_scene.h"
#include "app/panel_registry.h"
#include "app/sound_mgr.h"
#include "engine/core/log.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/message_box.h"
#include "ranking/ranking_model.h"
#include "ui/ui_layout.h"

// Asks for the player's name and opens the ranking with it. The layout is built first, because the
// edit box is placed by a marker in it. Both buttons work on the text held by the edit box: random
// replaces it, confirm validates it and passes it to initFirstOpenRanking. The edit box callbacks
// just log.
RankingNameInputPanel* RankingNameInputPanel::create() { return engine::createAndInit<RankingNameInputPanel>(); }

bool RankingNameInputPanel::init() {
  if (!engine::Node::init()) return false;
  initLayout();
  initEditBox();
  return true;
}

void RankingNameInputPanel::initLayout() {
  layout = addLayoutContent(kLayoutFile);
  if (auto* confirm = dynamic_cast<engine::MenuItem*>(layout->getChildById(kConfirmButtonId))) {
    confirm->setCallback([this](engine::Ref*) { onConfirmClicked(); });
  }
  if (auto* random = dynamic_cast<engine::MenuItem*>(layout->getChildById(kRandomButtonId))) {
    random->setCallback([this](engine::Ref*) { onRandomClicked(); });
  }
}

void RankingNameInputPanel::initEditBox() {
  editBox = engine::EditBox::create(engine::Size(kEditBoxWidth, kEditBoxHeight), kEditBoxPicture);
  editBox->setAnchorPoint({0.f, 0.f});
  engine::Vec2 place;
  if (engine::Node* marker = layout->getChildById(kEditBoxPlaceId)) {
    // The marker's position is in layout space, but the box is a child of the panel, hence the
    // transform. With no marker the default position is used.
    place = layout->nodeToParentTransform().apply(marker->getPosition());
  }
  editBox->setPosition(place);
  // Ahead of the dialog's own buttons, so a tap on the box always starts editing.
  editBox->setTouchPriority(menuPriority - 1);
  // Limits the length; which characters are allowed is checked on confirm.
  editBox->setMaxLength(kMaxNameLength);
  // The box is pale: dark letters read on it.
  editBox->setFontColor(engine::Color3B(40, 44, 70));
  // A generated name is valid, so confirm works without any typing.
  editBox->setText(RankingModel::theModel()->getRandomName());
  editBox->setDelegate(this);
  addChild(editBox, 1);
}

void RankingNameInputPanel::refreshName(const std::string& name) { editBox->setText(name); }

void RankingNameInputPanel::onConfirmClicked() {
  // removeFromParent may drop the last reference while this method still runs.
  engine::RefPtr<RankingNameInputPanel> keep(this);
  SoundMgr::theMgr()->playEffect(0);
  const std::string name = editBox->getText();
  // Nothing is saved and the dialog stays open, so the name can be corrected.
  if (!RankingModel::isValidName(name)) {
    engine::MessageBox::show("invalid name", "title");
    return;
  }
  // The ranking is opened and its opponent chosen before its panel is shown below.
  RankingModel::theModel()->initFirstOpenRanking(name);
  if (getParent()) removeFromParent();
  if (MainScene* scene = MainScene::existingScene()) scene->showPanel(kPanelRanking, 0, true);
}

void RankingNameInputPanel::onRandomClicked() {
  SoundMgr::theMgr()->playEffect(0);
  refreshName(RankingModel::theModel()->getRandomName());
}

void RankingNameInputPanel::editBoxEditingDidBegin(engine::EditBox*) { ZS_LOG("start edit"); }

void RankingNameInputPanel::editBoxEditingDidEnd(engine::EditBox*) { ZS_LOG("end edit"); }

void RankingNameInputPanel::editBoxTextChanged(engine::EditBox*, const std::string&) { ZS_LOG("textchanged"); }

void RankingNameInputPanel::editBoxReturn(engine::EditBox*) { ZS_LOG("editboxreturn"); }
