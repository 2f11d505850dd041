// The red package's reward dialog: the reward amount, and the grant when the player confirms.
#include "economy/red_package_dialog.h"

#include <string>

#include "economy/red_package_module.h"
#include "storage/goods_data.h"
#include "ui/ui_layout.h"

namespace {
constexpr const char* kLayoutFile = "layout/red_package_dialog.xml";
}

RedPackageDialog* RedPackageDialog::create() { return engine::createAndInit<RedPackageDialog>(); }

bool RedPackageDialog::init() {
  if (!initWithLayout(kLayoutFile)) return false;
  const std::string amount = std::to_string(RedPackageModule::getReward().amount);
  UiLayout::setWidgetText(getLayout()->getChildById(kAmountLabelId), amount);
  return true;
}

void RedPackageDialog::onConfirmed() { RedPackageModule::takeReward(); }
