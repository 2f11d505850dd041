// The thief dialog: confirming catches the thief, which pays its reward and sends it away.
#include "economy/thief_dialog.h"

#include "app/sound_mgr.h"
#include "economy/thief_model.h"
#include "engine/nodes/menu_item.h"
#include "ui/ui_layout.h"

namespace {
constexpr const char* kLayoutFile = "layout/thief_dialog.xml";
}

ThiefDialog* ThiefDialog::create() { return engine::createAndInit<ThiefDialog>(); }

bool ThiefDialog::init() {
  if (!engine::Node::init()) return false;
  layout = UiLayout::create(kLayoutFile);
  layout->setMenuTouchPriority(menuPriority);
  layout->setAnchorPoint({0.f, 0.f});
  layout->setPosition(0.f, 0.f);
  addChild(layout);
  if (auto* confirm = dynamic_cast<engine::MenuItem*>(layout->getChildById(kConfirmButtonId))) {
    confirm->setCallback([this](engine::Ref*) { onConfirmClicked(); });
  }
  setContentSize(layout->getContentSize());
  addMaskLayer();
  return true;
}

void ThiefDialog::onConfirmClicked() {
  engine::RefPtr<ThiefDialog> keep(this);
  SoundMgr::theMgr()->playEffect(0);
  if (!confirmed) {
    confirmed = true;
    ThiefModel::theModel()->triggerThief();
  }
  if (getParent()) removeFromParent();
}
