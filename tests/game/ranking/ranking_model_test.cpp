// Tests of the ranking: opening under a name, the opponent choice, the ordered list, daily advance,
// the once-a-day reward and names.
#include "ranking/ranking_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "economy/user_info.h"
#include "game/pet/models_fixture.h"
#include "pet/pet_manager.h"
#include "ranking/ranking_opponent.h"
#include "stage/stage_data_mgr.h"
#include "storage/common_util.h"
#include "storage/time_util.h"

using models_test::cell;
using models_test::exec;

namespace {

constexpr long kDay = 86400;
constexpr long kFirstPlay = 19000 * kDay + 3600;  // 01:00 UTC on the first day

// Rows stored out of order; sorted by score they are A B C D with ids 1..4.
constexpr const char* kTable = R"SQL(
insert into ranking values(3, 'Cara', 20, 10);
insert into ranking values(1, 'Abe', 25, 50);
insert into ranking values(4, 'Dot', 5, 0);
insert into ranking values(2, 'Ben', 20, 20);
)SQL";

class RankingModelTest : public models_test::ModelsTest {
 protected:
  void SetUp() override {
    ModelsTest::SetUp();
    exec("config.db", kTable);
    srand48(21);
    time_util::setFixedTime(kFirstPlay);
    UserInfo::theInfo()->saveFirstPlayTime();
    UserInfo::theInfo()->saveCurLoginInTime();
  }
  void TearDown() override { time_util::clearFixedTime(); }

  // A start on the given day: the login is recorded, then the models load as at launch.
  static void startOnDay(int day) {
    time_util::setFixedTime(kFirstPlay + (day - 1) * kDay);
    UserInfo::theInfo()->saveCurLoginInTime();
    loadConfig();
    PetManager::petMgr()->init();
    RankingModel::theModel()->init();
  }
  // 3 of the 12 pets are owned in the fixture: 25 percent.
  static void player(int topStage) { StageDataMgr::theMgr()->topStage = topStage; }
  static RankingModel* model() { return RankingModel::theModel(); }
  static RankingOpponent* opponent() { return RankingOpponent::theOpponent(); }
};

TEST_F(RankingModelTest, OpponentIsTheWeakestRowNotOvertakenOrTheWeakestOfAll) {
  startOnDay(1);
  struct Case {
    int stage, percent, opponent;
  };
  const Case cases[] = {
      {20, 15, 2},  // ahead of C first: the row just above it, B
      {30, 0, 4},   // ahead of A: every row overtaken, the weakest row
      {1, 0, 4},    // ahead of nobody: the weakest row
      {20, 20, 2},  // level with B is not ahead of it: C is the first overtaken, so B again
      {5, 1, 3},    // ahead of D only: C
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + "/" + std::to_string(c.percent));
    const RankingData me{RankingData::kPlayer, "me", c.stage, c.percent};
    EXPECT_EQ(RankingModel::chooseOpponentId(me), c.opponent);
  }
}

TEST_F(RankingModelTest, OpeningSavesTheFlagTheNameAndTheOpponentRow) {
  startOnDay(1);
  player(20);  // 20 stages, 25 percent: ahead of B first, so the opponent is A
  model()->initFirstOpenRanking("Zed9");

  EXPECT_TRUE(model()->isOpened());
  EXPECT_EQ(cell("saving.db", "select already_open_ranking from save_my_ranking where id = 1"), "1");
  EXPECT_EQ(cell("saving.db", "select my_name from save_my_ranking where id = 1"), "Zed9");
  EXPECT_EQ(opponent()->getRankId(), 1);
  const models_test::Rows row =
      models_test::query("saving.db", "select rank_id, last_days, last_stage, last_own_pet_percent from save_opponent_ranking");
  EXPECT_EQ(row, (models_test::Rows{{"1", "1", "25", "50"}}));
  EXPECT_EQ(opponent()->getRankingData().name, "Abe");
}

TEST_F(RankingModelTest, NameReachesTheSaveAsAValueWhateverItHolds) {
  startOnDay(1);
  const std::string hostile = "x'; update save_pets set level = 9; --";
  model()->initFirstOpenRanking(hostile);
  EXPECT_EQ(cell("saving.db", "select my_name from save_my_ranking where id = 1"), hostile);
  EXPECT_EQ(cell("saving.db", "select count(*) from save_pets where level = 9"), "0");
}

TEST_F(RankingModelTest, RankingListsEveryRowButTheOpponentsOwnPlusThePlayerAndTheOpponentBestFirst) {
  startOnDay(1);
  player(20);
  model()->initFirstOpenRanking("me");
  opponent()->firstInitData(2);  // Ben stands in as the opponent
  const std::vector<RankingData> list = model()->getCurRanking();
  std::vector<std::string> names;
  for (const RankingData& e : list) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Abe", "me", "Ben", "Cara", "Dot"}));
  EXPECT_EQ(list[1].kind, RankingData::kPlayer);
  EXPECT_EQ(list[1].petPercent, 25);
  EXPECT_EQ(list[2].kind, RankingData::kOpponent);
  EXPECT_EQ(model()->getOpponetRank(), 3);
  EXPECT_EQ(model()->getDataByRank(5).name, "Dot");
  EXPECT_EQ(model()->getDataByRank(6).name, "");
  EXPECT_EQ(model()->getDataByRank(0).name, "");
}

TEST_F(RankingModelTest, OpponentAdvancesOnceForEveryDayPassedAtTheNextStart) {
  exec("config.db", "update system set stage_amount = 1000;");
  startOnDay(10);
  player(1);  // far behind: the opponent is Dot at (5, 0)
  model()->initFirstOpenRanking("me");
  ASSERT_EQ(opponent()->getRankId(), 4);
  EXPECT_EQ(opponent()->getLastDays(), 1);

  // The same draws the advance makes, replayed: nine days of 1..5 stages and 0..3 pets of twelve.
  srand48(5);
  int stage = 5;
  int percent = 0;
  for (int day = 1; day < 10; ++day) {
    stage += CommonUtil::getRandomValue(1, 5);
    percent += static_cast<int>(static_cast<float>(CommonUtil::getRandomValue(0, 3)) / 12.0f * 100.0f);
    percent = std::min(percent, 100);
  }
  srand48(5);
  startOnDay(10);
  EXPECT_EQ(opponent()->getStage(), stage);
  EXPECT_EQ(opponent()->getPetPercent(), percent);
  EXPECT_GE(stage, 5 + 9);
  EXPECT_EQ(opponent()->getLastDays(), 10);
  EXPECT_EQ(cell("saving.db", "select last_days from save_opponent_ranking"), "10");
  EXPECT_EQ(cell("saving.db", "select last_stage from save_opponent_ranking"), std::to_string(stage));

  const int before = opponent()->getStage();
  startOnDay(10);  // another start on the same day: nothing passes
  EXPECT_EQ(opponent()->getStage(), before);
}

TEST_F(RankingModelTest, OpponentIsHeldAtTheLastStageAndAFullPetShare) {
  startOnDay(1);
  player(1);
  model()->initFirstOpenRanking("me");
  startOnDay(400);
  EXPECT_EQ(opponent()->getStage(), 30);  // the game has 30 stages
  EXPECT_EQ(opponent()->getPetPercent(), 100);
}

TEST_F(RankingModelTest, OpponentStopsWhileItLeadsTheRankingAndNothingMovesBeforeOpening) {
  startOnDay(1);
  EXPECT_FALSE(opponent()->needUpdate()) << "not opened";
  player(1);
  model()->initFirstOpenRanking("me");
  opponent()->firstInitData(1);  // Abe leads the table
  startOnDay(5);
  EXPECT_EQ(opponent()->getStage(), 25);
  EXPECT_EQ(opponent()->getLastDays(), 1);
}

TEST_F(RankingModelTest, OvertakingPaysOncePerDay) {
  startOnDay(3);
  player(1);
  model()->initFirstOpenRanking("me");  // opponent Dot (5, 0)
  EXPECT_FALSE(model()->isOverOpponent()) << "behind";
  player(5);  // same stage, 25 percent against 0
  ASSERT_TRUE(model()->isOverOpponent());

  UserInfo::theInfo()->setDiamond(0);
  model()->getOverOpponentReward();
  EXPECT_EQ(UserInfo::theInfo()->getDiamond(), 30);
  EXPECT_EQ(cell("saving.db", "select days_over_opponent from save_my_ranking"), "3");
  EXPECT_FALSE(model()->isOverOpponent()) << "taken today";

  // The opponent stays put while the player is ahead on the next days too.
  exec("saving.db", "update save_opponent_ranking set last_days = 99;");
  startOnDay(4);
  player(5);
  EXPECT_EQ(model()->getDaysOverOpponent(), 3);
  EXPECT_TRUE(model()->isOverOpponent());
}

TEST_F(RankingModelTest, StartRestoresTheOpenedRankingAndLeavesAnUnopenedOneAlone) {
  startOnDay(1);
  EXPECT_FALSE(model()->isOpened());
  EXPECT_EQ(opponent()->getRankId(), 0);

  exec("saving.db", "update save_my_ranking set already_open_ranking = 1, my_name = 'Kim', days_over_opponent = 2;"
                    "update save_opponent_ranking set rank_id = 3, last_days = 1, last_stage = 20, last_own_pet_percent = 10;");
  startOnDay(1);
  EXPECT_TRUE(model()->isOpened());
  EXPECT_EQ(model()->getMyName(), "Kim");
  EXPECT_EQ(model()->getDaysOverOpponent(), 2);
  EXPECT_EQ(opponent()->getRankId(), 3);
  EXPECT_EQ(opponent()->getStage(), 20);
}

TEST_F(RankingModelTest, SavedOpponentOutsideTheTableIsChosenAnew) {
  exec("saving.db", "update save_my_ranking set already_open_ranking = 1, my_name = 'Kim';"
                    "update save_opponent_ranking set rank_id = 77;");
  player(1);
  startOnDay(1);
  EXPECT_EQ(opponent()->getRankId(), 4);
  EXPECT_EQ(cell("saving.db", "select rank_id from save_opponent_ranking"), "4");
}

TEST_F(RankingModelTest, NamesAreOneToFourAsciiLettersOrDigits) {
  struct Case {
    const char* name;
    bool valid;
  };
  for (const Case& c : {Case{"Ab12", true}, Case{"z", true}, Case{"9", true}, Case{"", false}, Case{"Abcde", false},
                        Case{"a-1", false}, Case{"a b", false}, Case{"\xc3\xa9", false}}) {
    EXPECT_EQ(RankingModel::isValidName(c.name), c.valid) << c.name;
  }
}

TEST_F(RankingModelTest, RandomNamesAreLettersThenDigitsAndValid) {
  std::set<size_t> lengths;
  bool upper = false, lower = false, digit = false;
  for (int i = 0; i < 500; ++i) {
    const std::string name = model()->getRandomName();
    ASSERT_TRUE(RankingModel::isValidName(name)) << name;
    ASSERT_TRUE(std::isalpha(static_cast<unsigned char>(name[0]))) << name;
    const size_t firstDigit = name.find_first_of("0123456789");
    if (firstDigit != std::string::npos) {
      EXPECT_EQ(name.find_first_not_of("0123456789", firstDigit), std::string::npos) << name;
    }
    lengths.insert(name.size());
    for (char ch : name) {
      upper |= std::isupper(static_cast<unsigned char>(ch)) != 0;
      lower |= std::islower(static_cast<unsigned char>(ch)) != 0;
      digit |= std::isdigit(static_cast<unsigned char>(ch)) != 0;
    }
  }
  EXPECT_EQ(lengths, (std::set<size_t>{1, 2, 3, 4}));
  EXPECT_TRUE(upper && lower && digit);
}

}  // namespace
