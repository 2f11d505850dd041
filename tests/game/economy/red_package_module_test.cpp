// Tests of the red package: half the target score, once per stage, the first one ever always pays.
#include "economy/red_package_module.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "economy/user_info.h"
#include "engine/core/log.h"
#include "game/pet/models_fixture.h"
#include "stage/stage_data_mgr.h"
#include "storage/goods_data.h"
#include "support/test_env.h"

using models_test::cell;
using models_test::exec;

namespace {

// Exercises RedPackageModule against a stage target of 1000 and the saved flag in saving.db. The
// fixture fixes the current stage and the random seed before each test, and score() moves the
// stage score the module looks at. A new RedPackageModule object stands in for the next stage: the
// opened state belongs to the object, while the ever-got flag comes from the save row and so
// outlasts it.
class RedPackageModuleTest : public models_test::ModelsTest {
 protected:
  void SetUp() override {
    ModelsTest::SetUp();
    loadConfig();  // stage 1 has target score 1000
    StageDataMgr::theMgr()->curStage = 1;
    srand48(4);
  }
  static void score(int s) { StageDataMgr::theMgr()->curScore = s; }
};

TEST_F(RedPackageModuleTest, ShowsFromHalfTheTargetScoreUntilOpened) {
  RedPackageModule package;
  // Half of 1000 is 500, so 499 is the last hidden score and 500 the first shown one; 1500 checks
  // that passing the target does not hide the package again.
  for (auto [s, shows] : {std::pair{0, false}, {499, false}, {500, true}, {1500, true}}) {
    score(s);
    EXPECT_EQ(package.isShowUp(), shows) << s;
  }
  package.openRedPackage();
  for (int s : {500, 999, 5000}) {
    score(s);
    EXPECT_FALSE(package.isShowUp()) << s;
  }
}

TEST_F(RedPackageModuleTest, FirstPackageEverPaysAndIsSavedAtOnceThenTheStageHasNoSecond) {
  RedPackageModule package;
  EXPECT_FALSE(package.isEverGot());
  EXPECT_EQ(package.openRedPackage(), RedPackageChoice::RewardDialog);
  EXPECT_EQ(cell("saving.db", "select ever_get_red_package from save_state where id = 1"), "1");
  EXPECT_TRUE(package.isEverGot());
  EXPECT_EQ(package.openRedPackage(), RedPackageChoice::None);

  RedPackageModule nextStage;  // reads the saved flag
  EXPECT_TRUE(nextStage.isEverGot());
  EXPECT_FALSE(nextStage.isOpenedThisStage());
}

TEST_F(RedPackageModuleTest, LaterPackagesPayAboutSixTimesInTenAndOfferDiamondsOtherwise) {
  // Presetting the flag skips the guaranteed first payout, so the draw decides from the first pass
  // on.
  exec("saving.db", "update save_state set ever_get_red_package = 1 where id = 1;");
  int rewards = 0;
  int offers = 0;
  for (int stage = 0; stage < 1000; ++stage) {
    // The module must be new in each pass, as a second opening on the same object gives None and
    // would break the sum of 1000.
    RedPackageModule package;
    const RedPackageChoice choice = package.openRedPackage();
    rewards += choice == RedPackageChoice::RewardDialog;
    offers += choice == RedPackageChoice::DiamondPackage;
  }
  EXPECT_EQ(rewards + offers, 1000);
  EXPECT_NEAR(rewards, 600, 60);
}

TEST_F(RedPackageModuleTest, RewardComesFromTheRewardsTableAndIsGrantedOnConfirmation) {
  UserInfo::theInfo()->setDiamond(5);
  EXPECT_EQ(RedPackageModule::getReward(), (GoodsData{0, 0, 50}));  // the dialog's label shows 50
  RedPackageModule::takeReward();
  // 5 + 50 = 55: the getReward() call above only reads the reward, and takeReward() adds it once.
  EXPECT_EQ(UserInfo::theInfo()->getDiamond(), 55);
}

TEST_F(RedPackageModuleTest, LostSaveRowComesBackAsTheShippedOneWithALoggedMessage) {
  test_support::TempDir resources;
  std::filesystem::create_directories(resources.path() + "data");
  models_test::execSql(resources.path() + "data/saving.db", models_test::kSavingSql);
  engine::FileUtils::instance().setResourceRoot(resources.path());
  // With the row gone from the writable copy, the module can only restore it from data/saving.db
  // under the resource root, which is why that file is made first.
  exec("saving.db", "delete from save_state;");

  engine::LogCapture log;
  RedPackageModule package;
  EXPECT_FALSE(package.isEverGot());
  EXPECT_TRUE(log.contains("save_state"));
  EXPECT_EQ(package.openRedPackage(), RedPackageChoice::RewardDialog);
  EXPECT_EQ(cell("saving.db", "select ever_get_red_package from save_state where id = 1"), "1");
}

}  // namespace
