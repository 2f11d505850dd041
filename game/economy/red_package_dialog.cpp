// The red package's reward dialog: the reward amount, and the grant when the player confirms.
#include "economy/red_package_dialog.h"

#include <string>

#include "economy/red_package_module.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/label_ttf.h"
#include "storage/goods_data.h"
#include "ui/ui_layout.h"

namespace {
constexpr const char* kLayoutFile = "layout/red_package_dialog.xml";
}

RedPackageDialog* RedPackageDialog::create() { return engine::createAndInit<RedPackageDialog>(); }

bool RedPackageDialog::init() {
  if (!initWithLayout(kLayoutFile)) return false;
  const std::string amount = std::to_string(RedPackageModule::getReward().amount);
  engine::Node* label = getLayout()->getChildById(kAmountLabelId);
  if (auto* digits = dynamic_cast<engine::LabelAtlas*>(label)) {
    digits->setString(amount);
  } else if (auto* text = dynamic_cast<engine::LabelTTF*>(label)) {
    text->setString(amount);
  }
  return true;
}

void RedPackageDialog::onConfirmed() { RedPackageModule::takeReward(); }
