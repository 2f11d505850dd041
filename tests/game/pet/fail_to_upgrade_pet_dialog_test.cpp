// The upgrade offer after a lost stage: on to the lottery, or to the pet screen that leads back to the pre-stage panel.
#include "pet/fail_to_upgrade_pet_dialog.h"

#include <gtest/gtest.h>

#include "economy/lottery_scene.h"
#include "game/pet/pet_screens_fixture.h"
#include "pet/pet_scene.h"
#include "pet/pre_stage_scene.h"
#include "ui/ui_layout.h"

namespace {

// Every test puts the offer over a lost-result panel through showOffer, taps a button or inspects
// the dialog, then reads the scene's current dialog and panel to see where it led.
class FailToUpgradePetDialogTest : public pet_screens_test::PetScreensTest {
 protected:
  FailToUpgradePetDialog* showOffer() {
    launchWithProbes();
    open<BasePanel>(kPanelLostResult);
    FailToUpgradePetDialog* dialog = FailToUpgradePetDialog::create();
    showDialog(dialog);
    return dialog;
  }
};

TEST_F(FailToUpgradePetDialogTest, TakesItsLayoutsSizeOverADarkMask) {
  FailToUpgradePetDialog* dialog = showOffer();
  EXPECT_EQ(dialog->getContentSize(), dialog->getLayout()->getContentSize());
  EXPECT_GT(dialog->getContentSize().width, 0.f);
  // The mask is recognised only by a negative z-order, so one child below zero is enough, whatever
  // its picture or size.
  bool masked = false;
  for (engine::Node* child : dialog->getChildren()) masked = masked || child->getZOrder() < 0;
  EXPECT_TRUE(masked);
}

TEST_F(FailToUpgradePetDialogTest, CancelGoesOnToTheLotteryAsAfterAStageAndCloses) {
  FailToUpgradePetDialog* dialog = showOffer();
  // Counted after the dialog is shown, so that effects from launching and opening are not charged
  // to the tap, which must add exactly one.
  const std::size_t clicks = effectCount();
  tap(button(dialog->getLayout(), FailToUpgradePetDialog::kCancelButtonId));
  EXPECT_EQ(effectCount(), clicks + 1);
  EXPECT_EQ(scene->getCurrentDialog(), nullptr);
  auto* lottery = currentPanel<LotteryScene>();
  // An ASSERT rather than an EXPECT, because the next line dereferences the pointer.
  ASSERT_NE(lottery, nullptr);
  EXPECT_EQ(lottery->getFromStage(), 1);
}

TEST_F(FailToUpgradePetDialogTest, ToThePetsOpensThePetScreenWhoseBackKeyLeadsToThePreStagePanel) {
  FailToUpgradePetDialog* dialog = showOffer();
  tap(button(dialog->getLayout(), FailToUpgradePetDialog::kToPetsButtonId));
  EXPECT_EQ(scene->getCurrentDialog(), nullptr);
  auto* pets = currentPanel<PetScene>();
  ASSERT_NE(pets, nullptr);
  EXPECT_EQ(pets->getFrom(), PetScene::kFromFailDialog);

  // The panel is read only after one more frame has been stepped, unlike after the tap above.
  host->backKey();
  stepFrames(1);
  EXPECT_NE(currentPanel<PreStageScene>(), nullptr);
}

}  // namespace
