// The red package's reward dialog: the reward amount, and the grant when the player confirms.
#include "economy/red_package_dialog.h"

#include <string>

#include "app/sound_mgr.h"
#include "economy/red_package_module.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/menu_item.h"
#include "storage/goods_data.h"
#include "ui/ui_layout.h"

namespace {
constexpr const char* kLayoutFile = "layout/red_package_dialog.xml";
}

RedPackageDialog* RedPackageDialog::create() { return engine::createAndInit<RedPackageDialog>(); }

bool RedPackageDialog::init() {
  if (!engine::Node::init()) return false;
  layout = UiLayout::create(kLayoutFile);
  layout->setMenuTouchPriority(menuPriority);
  layout->setAnchorPoint({0.f, 0.f});
  layout->setPosition(0.f, 0.f);
  addChild(layout);

  if (auto* confirm = dynamic_cast<engine::MenuItem*>(layout->getChildById(kConfirmButtonId))) {
    confirm->setCallback([this](engine::Ref*) { onConfirmClicked(); });
  }
  const std::string amount = std::to_string(RedPackageModule::getReward().amount);
  engine::Node* label = layout->getChildById(kAmountLabelId);
  if (auto* digits = dynamic_cast<engine::LabelAtlas*>(label)) {
    digits->setString(amount);
  } else if (auto* text = dynamic_cast<engine::LabelTTF*>(label)) {
    text->setString(amount);
  }

  setContentSize(layout->getContentSize());
  addMaskLayer();
  return true;
}

void RedPackageDialog::onConfirmClicked() {
  engine::RefPtr<RedPackageDialog> keep(this);
  SoundMgr::theMgr()->playEffect(0);
  if (!granted) {
    granted = true;
    RedPackageModule::takeReward();
  }
  if (getParent()) removeFromParent();
}
