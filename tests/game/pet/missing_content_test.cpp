// The pet, pre-stage and lottery screens open and work with no layout or picture files at all.
#include <gtest/gtest.h>

#include "economy/lottery_node.h"
#include "economy/lottery_scene.h"
#include "economy/user_info.h"
#include "engine/core/file_utils.h"
#include "game/pet/pet_screens_fixture.h"
#include "pet/fail_to_upgrade_pet_dialog.h"
#include "pet/pet_scene.h"
#include "pet/pre_stage_pet_slot.h"
#include "pet/pre_stage_scene.h"
#include "support/test_env.h"

namespace {

// The game launches on the real assets, then the shared FileUtils is pointed at an empty
// directory, so each screen opened afterwards has to manage without its files. One test drives the
// screens in turn through their operations.
class MissingContentTest : public pet_screens_test::PetScreensTest {
 protected:
  // The game launches on the real data, then every file it looks for next is gone.
  void launchThenLoseTheResources() {
    launchWithProbes();
    engine::FileUtils::instance().setResourceRoot(empty.path());
  }
  void TearDown() override {
    // FileUtils is reached through a shared instance, so the root is put back here; otherwise
    // later tests in the same process would look for their assets in the temporary directory.
    engine::FileUtils::instance().setResourceRoot(test_support::assetsDir());
    PetScreensTest::TearDown();
  }

  test_support::TempDir empty;
};

TEST_F(MissingContentTest, ScreensWithoutTheirLayoutsStillOpenAndTakeTheirOperations) {
  launchThenLoseTheResources();

  auto* pre = open<PreStageScene>(kPanelPreStage);
  ASSERT_NE(pre, nullptr);
  EXPECT_TRUE(log.contains("layout/pre_stage.xml"));
  pre->getSlot(0)->onCurrentItem(1);
  pre->onStartClicked();
  stepSeconds(1.2f);
  ASSERT_NE(currentProbe(), nullptr);
  EXPECT_EQ(currentProbe()->kind, kPanelStage) << "the stage still opens";

  auto* pets = open<PetScene>(kPanelPets);
  ASSERT_NE(pets, nullptr);
  // Colour numbers start at 1 and include kColorCount itself.
  for (int colour = 1; colour <= PetScene::kColorCount; ++colour) pets->onColorButton(colour);
  pets->onNext();
  pets->onPrev();
  pets->onUpgrade();
  pets->onBuy();
  stepSeconds(1.f);

  auto* lottery = open<LotteryScene>(kPanelLottery, 1);
  ASSERT_NE(lottery, nullptr);
  lottery->runKeyMoveAction({240, 400}, [] {});
  lottery->onOpenReward();
  lottery->openAllBoxs();
  stepSeconds(5.f);
  // Both onOpenReward and openAllBoxs have run, yet the count ends at 1.
  EXPECT_EQ(lottery->getOpenedCount(), 1) << "no boxes without a layout to hold them";

  auto* offer = FailToUpgradePetDialog::create();
  scene->showDialog(offer);
  stepSeconds(0.5f);
  // Called directly, since without a layout there is no button to tap.
  offer->onToPets();
  EXPECT_NE(currentPanel<PetScene>(), nullptr);
}

}  // namespace
