// Packages and the shop: diamond and real-money payments, the delayed grant, the pet package rule.
#include "economy/package_model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "economy/prop_manager.h"
#include "economy/shop_model.h"
#include "economy/user_info.h"
#include "game/economy/analytics_log.h"
#include "game/economy/frames.h"
#include "game/economy/model_db_fixture.h"
#include "pet/pet_manager.h"
#include "platform/desktop_pay_api.h"
#include "stage/stage_data_mgr.h"
#include "storage/game_data_pre_loader.h"

namespace {

// Fixture packages by index: 0 strength for 30 diamonds, 1 diamonds for real money (purchase 1),
// 5 "0,30" granting 100 diamonds and one bomb, 6 "1,4" granting 500 food and 10 rune stones.
class PackageModelTest : public ::testing::Test {
 protected:
  // Sets the saved diamonds in a fresh database and then loads the two models from it. The order
  // matters: both are shared objects that would otherwise go on with the values of an earlier
  // test.
  void launch(int diamonds) {
    model_fixture::install("", "update save_user_info set diamond = " + std::to_string(diamonds) + ";");
    UserInfo::theInfo()->init();
    PropManager::propMgr()->loadPropData();
  }
  UserInfo* info() { return UserInfo::theInfo(); }
  DesktopPayApi* store() { return DesktopPayApi::theApi(); }
};

TEST_F(PackageModelTest, DiamondPackageSpendsThenGrantsAtOnceAndReportsTheSpending) {
  launch(50);
  int done = 0;
  EXPECT_TRUE(PackageModel::theModel()->buyPackage(5, [&] { ++done; }));
  // 50 pays the price of 30, and the package's 100 diamonds are added to the remaining 20, giving
  // 120. No frames are stepped, so the grant happens within the call.
  EXPECT_EQ(info()->getDiamond(), 50 - 30 + 100);
  EXPECT_EQ(PropManager::propMgr()->getPropItemAmount(PropManager::kBomb), 3);  // 2 + 1
  EXPECT_EQ(done, 1);
  const auto lines = model_fixture::analyticsLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["item"], "tili_libao");
  // The report carries the price of 30, not the net change of plus 70.
  EXPECT_EQ(lines[0]["amount"], 30);
}

TEST_F(PackageModelTest, DiamondPackageTooDearChangesNothing) {
  launch(20);
  int done = 0;
  // False means that the price could not be met. The checks below show that it is tested before
  // the spending, the grant, the completion and the report.
  EXPECT_FALSE(PackageModel::theModel()->buyPackage(5, [&] { ++done; }));
  EXPECT_EQ(info()->getDiamond(), 20);
  EXPECT_EQ(PropManager::propMgr()->getPropItemAmount(PropManager::kBomb), 2);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(model_fixture::analyticsLines().empty());
}

TEST_F(PackageModelTest, RealMoneyPackageGrantsOnlyHalfASecondAfterTheSuccessReport) {
  launch(0);
  int done = 0;
  // True only says that the payment was started, since nothing has been granted at this point.
  EXPECT_TRUE(PackageModel::theModel()->buyPackage(6, [&] { ++done; }));
  EXPECT_EQ(store()->pendingPurchase(), 4);
  EXPECT_EQ(info()->getFood(), 200);

  store()->answerPurchase(true);
  model_fixture::stepFrames(29);
  EXPECT_EQ(info()->getFood(), 200);
  model_fixture::stepFrames(2);
  // The 500 food are added to the 200 from the fixture.
  EXPECT_EQ(info()->getFood(), 700);
  // The package holds 10 rune stones but the balance ends at 5, so this grant is limited and not
  // simply added like the food.
  EXPECT_EQ(info()->getRuneStone(), 5);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(info()->getDiamond(), 0);  // nothing spent in the game
}

TEST_F(PackageModelTest, CancelledRealMoneyPackageGrantsNothing) {
  launch(0);
  int done = 0;
  // The call still returns true, because the cancel comes later from the store and shows only in
  // the missing grant.
  EXPECT_TRUE(PackageModel::theModel()->buyPackage(1, [&] { ++done; }));
  store()->answerPurchase(false);
  model_fixture::stepFrames(60);
  EXPECT_EQ(info()->getDiamond(), 0);
  EXPECT_EQ(done, 0);
}

TEST_F(PackageModelTest, GrantArrivesWithoutACompletionToRun) {
  launch(40);
  // An empty completion must be skipped: calling an empty std::function throws. The 30 diamonds
  // are spent and the strength arrives all the same.
  EXPECT_TRUE(PackageModel::theModel()->buyPackage(0, {}));
  EXPECT_EQ(info()->getDiamond(), 10);
  EXPECT_EQ(info()->getStrength(), 25);
}

TEST_F(PackageModelTest, ShopOfferAddsItsDiamondsAfterPayment) {
  launch(5);
  ShopModel::theModel()->purchase(2);  // 600 diamonds
  EXPECT_EQ(store()->pendingPurchase(), 2);
  store()->answerPurchase(true);
  model_fixture::stepFrames(31);
  // 5 plus the offer's 600 gives 605. The next check reads the database, so the sum is saved as
  // well as held in memory.
  EXPECT_EQ(info()->getDiamond(), 605);
  EXPECT_EQ(model_fixture::savedCell("save_user_info", "diamond"), "605");
}

TEST_F(PackageModelTest, ShopOfferWithoutAPurchaseRowIsRefused) {
  launch(5);
  // The fixture has four purchase rows, so offer 9 has none and the store is not asked.
  ShopModel::theModel()->purchase(9);
  EXPECT_FALSE(store()->pendingPurchase().has_value());
  EXPECT_EQ(info()->getDiamond(), 5);
}

// The shipped pet package: its first goods entry names the pet; offered from the configured stage on.
TEST(PetPackageTest, OfferedFromItsStageUntilThePetIsOwned) {
  model_fixture::installShipped();
  GameDataPreLoader::intModels();
  PackageModel* packages = PackageModel::theModel();
  const int petId = packages->getPetPacakagePetId();
  ASSERT_NE(petId, 0);
  // An owned pet is not offered at any stage, so the table below needs one that is not yet owned.
  ASSERT_FALSE(PetManager::petMgr()->ownedThisPet(petId));
  const int fromStage = DataManager::GetSelf()->getSystemConfig().petPackageStage;

  struct Case {
    int topStage;
    // The three cases sit around the configured stage: if it were 20, then 19 is refused while 20
    // and 21 are offered, so the limit itself counts as reached.
    bool offered;
  } cases[] = {{fromStage - 1, false}, {fromStage, true}, {fromStage + 1, true}};
  for (const Case& c : cases) {
    model_fixture::execScript("saving.db", "update save_cur_stage set top_stage = " + std::to_string(c.topStage) + ";");
    // The script changes only the saved row; init() is needed for the manager to take over the new
    // top stage.
    StageDataMgr::theMgr()->init();
    EXPECT_EQ(packages->canBuyPetPackage(), c.offered) << "highest stage " << c.topStage;
  }
  // The top stage is still one past the limit from the last case, so the refusal that follows
  // comes from owning the pet alone.
  PetManager::petMgr()->addNewPet(petId);
  EXPECT_FALSE(packages->canBuyPetPackage());
}

}  // namespace
