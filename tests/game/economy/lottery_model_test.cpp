// Tests of the lottery's draw (the stage's pet first, the pet row redrawn when it may give nothing) and grant.
#include "economy/lottery_model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "economy/user_info.h"
#include "engine/core/log.h"
#include "game/pet/models_fixture.h"
#include "pet/pet_manager.h"
#include "stage/stage_data_mgr.h"

using models_test::exec;

namespace {

// lotteryPetStage is 3 in the fixture; pet 12 is the pet package's pet.
class LotteryModelTest : public models_test::ModelsTest {
 protected:
  // Builds on the base fixture's databases and adds eight prize rows. Their weight (the third
  // value) is 0, so a test must give weight to the rows it wants drawn.
  void SetUp() override {
    ModelsTest::SetUp();
    exec("config.db", R"SQL(
      insert into lottery_output values(1, 3, 0, 'lottery/strength_3.png', '');
      insert into lottery_output values(2, 5, 0, 'lottery/strength_5.png', '');
      insert into lottery_output values(3, 10, 0, 'lottery/diamond_10.png', '');
      insert into lottery_output values(4, 20, 0, 'lottery/diamond_20.png', '');
      insert into lottery_output values(5, 100, 0, 'lottery/food_100.png', '');
      insert into lottery_output values(6, 200, 0, 'lottery/food_200.png', '');
      insert into lottery_output values(7, 0, 0, 'lottery/pet.png', '');
      insert into lottery_output values(8, 7, 0, 'lottery/empty.png', '');
    )SQL");
    // A fixed seed makes the random draws the same on each run.
    srand48(8);
  }

  // Loads the configuration, then the pets, then sets the top stage. Changes made with exec() or
  // weigh() must come before this call, or the models would still hold the old rows.
  static void start(int topStage) {
    loadConfig();
    PetManager::petMgr()->init();
    StageDataMgr::theMgr()->topStage = topStage;
  }
  // Takes the zero-based index that LotteryData::outputIndex uses, while the table's ids start at
  // 1: weigh(6, 100) changes the row with id 7, the pet row.
  static void weigh(int row, float percent) {
    exec("config.db", "update lottery_output set percent = " + std::to_string(percent) +
                          " where id = " + std::to_string(row + 1) + ";");
  }
  static LotteryData draw() { return LotteryModel::theModel()->getLotteryResult(); }
};

TEST_F(LotteryModelTest, LastCompletedStageIsTheStageBeforeTheTopOneButAtLeastTheFirst) {
  // The result is the top stage minus one, but not below 1: top stage 1 gives 1 and top stage 10
  // gives 9.
  for (auto [top, last] : {std::pair{1, 1}, {2, 1}, {3, 2}, {10, 9}}) {
    StageDataMgr::theMgr()->topStage = top;
    EXPECT_EQ(LotteryModel::getLastCompletedStage(), last) << top;
  }
}

TEST_F(LotteryModelTest, StagePetComesFirstUntilOwnedThenDrawsFallBackToTheTable) {
  // A lottery_pet row holds id, stage and pet: stage 2 brings pet 5, stage 9 brings pet 7.
  exec("config.db", "insert into lottery_pet values(1, 2, 5); insert into lottery_pet values(2, 9, 7);");
  weigh(0, 100);
  start(3);  // stage 2 completed
  for (int i = 0; i < 20; ++i) EXPECT_EQ(draw(), (LotteryData{6, 5}));

  // Drawing alone gives nothing away, so the pet has to be added by hand. With pet 5 owned, the
  // draw goes to the table, where row 0 is the one with weight.
  PetManager::petMgr()->addNewPet(5);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(draw(), (LotteryData{0, 3}));
}

TEST_F(LotteryModelTest, PetRowIsDrawnAgainWhileNoPetMayBeGiven) {
  weigh(6, 100);  // only the pet row has weight; the first row still comes up now and then
  struct Case {
    const char* what;
    int topStage;
    const char* ownAll;
  };
  const Case cases[] = {
      {"stage below the lottery's pet stage", 3, nullptr},  // last completed 2 < 3
      {"every pet owned or reserved", 10, "update save_pets set level = 1 where id <> 12;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Runs before start(), whose PetManager init then sees the pets as owned. Pet 12 is left out
    // on purpose: it is not owned, but being the package's pet it still may not be drawn.
    if (c.ownAll) exec("saving.db", c.ownAll);
    start(c.topStage);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(draw(), (LotteryData{0, 3}));
  }
}

TEST_F(LotteryModelTest, PetRowGivesOnlyPetsNotOwnedNotTiedToLaterStagesAndNotThePackagePet) {
  exec("config.db", "insert into lottery_pet values(1, 2, 4); insert into lottery_pet values(2, 9, 7);");
  weigh(6, 100);
  start(6);  // stage 5 completed: the pet of stage 9 is still reserved, the one of stage 2 is not
  std::set<int> given;
  // The draws do not grant, so the same pets stay available throughout. Stage 2's pet does not
  // push ahead here, because the stage just completed is 5. The many repeats make it very unlikely
  // that one of the seven pets is missed.
  for (int i = 0; i < 400; ++i) {
    const LotteryData result = draw();
    // The first row can come up too, and its value 3 is an amount of strength; without this test
    // it would be taken for pet 3.
    if (result.outputIndex == 6) given.insert(result.value);
  }
  // Not owned: 2 4 5 6 7 8 10 11 12; 7 is reserved, 12 is the package pet.
  EXPECT_EQ(given, (std::set<int>{2, 4, 5, 6, 8, 10, 11}));
}

TEST_F(LotteryModelTest, PetsThatMayNotBeGivenListThePackagePetOnce) {
  // Pet 12 is barred twice here, as the package's pet and as the pet of stage 12, and must still
  // be listed once.
  exec("config.db", "insert into lottery_pet values(1, 2, 4); insert into lottery_pet values(2, 9, 7);"
                    "insert into lottery_pet values(3, 12, 12);");
  start(6);
  EXPECT_EQ(LotteryModel::theModel()->getPetsCanNotOwn(), (std::vector<int>{7, 12}));
  // With stage 19 completed, stages 9 and 12 are both behind the player, so pet 7 is free again
  // and pet 12 stays barred as the package's pet.
  StageDataMgr::theMgr()->topStage = 20;
  EXPECT_EQ(LotteryModel::theModel()->getPetsCanNotOwn(), (std::vector<int>{12}));
}

TEST_F(LotteryModelTest, EachRowGrantsItsGoodsAndTheBoxIsPaidWithAKey) {
  start(3);
  UserInfo* user = UserInfo::theInfo();
  struct Case {
    LotteryData result;
    int strength, diamond, food;
    bool pet;
  };
  // The pet row comes last because ownership is not reset between cases: once pet 4 is granted,
  // the rows that expect it not to be owned would fail.
  const Case cases[] = {
      {{0, 3}, 3, 0, 0, false}, {{1, 5}, 5, 0, 0, false},   {{2, 10}, 0, 10, 0, false},
      {{3, 20}, 0, 20, 0, false}, {{4, 100}, 0, 0, 100, false}, {{5, 200}, 0, 0, 200, false},
      {{7, 7}, 0, 0, 0, false}, {{6, 4}, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result.outputIndex);
    // Balances are reset for each case, so one prize cannot hide in the next case's numbers. Two
    // keys leave one after paying.
    user->setStrength(10);
    user->setDiamond(50);
    user->setFood(0);
    user->setKey(2);
    LotteryModel::theModel()->doLottery(c.result);
    EXPECT_EQ(user->getStrength(), 10 + c.strength);
    EXPECT_EQ(user->getDiamond(), 50 + c.diamond);
    EXPECT_EQ(user->getFood(), c.food);
    EXPECT_EQ(user->getKey(), 1);
    EXPECT_EQ(PetManager::petMgr()->ownedThisPet(4), c.pet);
  }
}

TEST_F(LotteryModelTest, WithoutAKeyTheBoxCostsDiamondsAndIsReportedEvenWhenThePurseIsShort) {
  start(3);
  UserInfo* user = UserInfo::theInfo();
  struct Case {
    int diamond;
    int after;
  };
  // Exactly 20 is enough and leaves 0; 45 leaves 25. With 19 nothing is taken, and the spending of
  // 20 is still reported.
  for (const Case& c : {Case{20, 0}, Case{45, 25}, Case{19, 19}}) {  // the box costs 20
    SCOPED_TRACE(c.diamond);
    user->setKey(0);
    user->setDiamond(c.diamond);
    engine::LogCapture log;
    LotteryModel::theModel()->doLottery(LotteryData{7, 7});
    EXPECT_EQ(user->getDiamond(), c.after);
    EXPECT_EQ(user->getKey(), 0);
    EXPECT_TRUE(log.contains("GameDataAnalysis::consumeDiamond name: chou_jiang cost: 20"));
  }
}

TEST_F(LotteryModelTest, TwoKeysPayTheFirstTwoBoxesThenDiamonds) {
  start(3);
  UserInfo* user = UserInfo::theInfo();
  user->setKey(2);
  user->setDiamond(100);
  // Keys go 2, 1, 0 while the diamonds stay at 100; the third box finds no key and takes 20
  // diamonds.
  for (int expectedKeys : {1, 0}) {
    LotteryModel::theModel()->doLottery(LotteryData{7, 7});
    EXPECT_EQ(user->getKey(), expectedKeys);
    EXPECT_EQ(user->getDiamond(), 100);
  }
  LotteryModel::theModel()->doLottery(LotteryData{7, 7});
  EXPECT_EQ(user->getDiamond(), 80);
}

}  // namespace
