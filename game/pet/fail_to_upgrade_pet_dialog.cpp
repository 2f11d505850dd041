// The failed-stage upgrade offer (see fail_to_upgrade_pet_dialog.h).
#include "pet/fail_to_upgrade_pet_dialog.h"

#include "app/panel_registry.h"
#include "pet/pet_scene_support.h"
#include "ui/ui_layout.h"

namespace {

// Offers two ways on from a failed stage, wired in init() to the layout's two buttons. Each
// handler plays the click, opens its panel with a number that differs by button, and then removes
// the dialog.
constexpr int kFromLotteryAfterStage = 1;
constexpr int kFromFailDialog = 2;

}  // namespace

FailToUpgradePetDialog* FailToUpgradePetDialog::create() { return engine::createAndInit<FailToUpgradePetDialog>(); }

bool FailToUpgradePetDialog::init() {
  if (!engine::Node::init()) return false;
  layout = addLayoutContent(kLayoutFile);
  pet_screens::bindButton(layout, kCancelButtonId, [this] { onCancel(); });
  pet_screens::bindButton(layout, kToPetsButtonId, [this] { onToPets(); });
  return true;
}

void FailToUpgradePetDialog::onCancel() {
  // close() may drop the last other reference, so the dialog is held until the handler returns.
  engine::RefPtr<FailToUpgradePetDialog> keep(this);
  pet_screens::playClick();
  pet_screens::showPanel(kPanelLottery, kFromLotteryAfterStage);
  close();
}

void FailToUpgradePetDialog::onToPets() {
  engine::RefPtr<FailToUpgradePetDialog> keep(this);
  pet_screens::playClick();
  pet_screens::showPanel(kPanelPets, kFromFailDialog);
  close();
}

void FailToUpgradePetDialog::close() {
  // A dialog that has already left its parent is not removed twice.
  if (getParent()) removeFromParent();
}
