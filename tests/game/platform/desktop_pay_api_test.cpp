// Desktop sandbox store: pending purchases and answers, the toast queue, analytics lines, business switch, exit.
#include "platform/desktop_pay_api.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "economy/game_back_end_state.h"
#include "economy/game_data_analysis.h"
#include "economy/my_purchase.h"
#include "engine/core/log.h"
#include "game/economy/analytics_log.h"
#include "game/economy/frames.h"
#include "game/economy/model_db_fixture.h"
#include "stage/stage_data_mgr.h"
#include "storage/time_util.h"

namespace {

// The tests drive the store both directly and through the game models that call it, and play the
// player's part by answering purchases themselves. The store is one shared object, so a listener
// or handler that captures a test's locals is taken off again before that test ends.
class DesktopPayApiTest : public ::testing::Test {
 protected:
  void SetUp() override { model_fixture::install(); }
  // The clock override is global, so it is cleared even for tests that never set it.
  void TearDown() override { time_util::clearFixedTime(); }
  DesktopPayApi* store() { return DesktopPayApi::theApi(); }
};

TEST_F(DesktopPayApiTest, IsTheBridgeUnlessAnotherIsInstalled) {
  EXPECT_EQ(PayAndroidApi::current(), store());
}

TEST_F(DesktopPayApiTest, PurchaseWaitsForThePlayersAnswer) {
  std::vector<int> asked;
  store()->setPurchaseListener([&](int id) { asked.push_back(id); });
  int grants = 0;
  MyPurchase::sharedPurchase()->buyItem(4, [&] { ++grants; });
  EXPECT_EQ(asked, std::vector<int>{4});
  EXPECT_EQ(store()->pendingPurchase(), 4);
  // Far more frames than the 31 that deliver a grant after an answer, so a purchase that went
  // through unanswered would show.
  model_fixture::stepFrames(120);
  EXPECT_EQ(grants, 0);  // nothing happens until the player answers

  store()->answerPurchase(true);
  // The answer clears the pending id at once, while the grant arrives only as frames are stepped.
  EXPECT_FALSE(store()->pendingPurchase().has_value());
  model_fixture::stepFrames(31);
  EXPECT_EQ(grants, 1);
  store()->answerPurchase(true);  // nothing pending: no second report
  model_fixture::stepFrames(31);
  EXPECT_EQ(grants, 1);
  // The listener refers to the local asked, which ends with this test.
  store()->setPurchaseListener(nullptr);
}

TEST_F(DesktopPayApiTest, NoMeansAFailedPayment) {
  engine::LogCapture log;
  int grants = 0;
  MyPurchase::sharedPurchase()->buyItem(1, [&] { ++grants; });
  store()->answerPurchase(false);
  model_fixture::stepFrames(60);
  EXPECT_EQ(grants, 0);
  // The refusal is reported as result 1. Finding it in the log shows that an answer did arrive, so
  // the zero grants are not just a report still on its way.
  EXPECT_TRUE(log.contains("payResult:   1"));
}

TEST_F(DesktopPayApiTest, ToastsQueueOldestFirst) {
  EXPECT_FALSE(store()->takeToast().has_value());
  store()->showToast(0);
  store()->showToast(2);
  EXPECT_TRUE(store()->hasToast());
  // 0 is a real toast id. The optional keeps it apart from an empty queue, which gives no value.
  EXPECT_EQ(store()->takeToast(), 0);
  EXPECT_EQ(store()->takeToast(), 2);
  EXPECT_FALSE(store()->hasToast());
}

TEST_F(DesktopPayApiTest, AnalyticsAppendOneJsonObjectPerLine) {
  time_util::setFixedTime(1'700'000'123);
  model_fixture::execScript("saving.db", "update save_cur_stage set top_stage = 4;");
  StageDataMgr::theMgr()->init();  // the stage in play is the highest one reached
  // Lines written from here until recordStageEnd carry stage 4. The package is bought after the
  // end, so its line carries stage 0.
  GameBackEndState::theModel()->recordStageStart();
  GameDataAnalysis::theModel()->consumeDiamond(GameDataAnalysis::kPetUpgrade, 1, 20);
  GameDataAnalysis::theModel()->consumeProps(1);
  GameBackEndState::theModel()->recordStageEnd(true);
  GameDataAnalysis::theModel()->consumeDiamond(GameDataAnalysis::kPackage, 0, 30);

  const auto lines = model_fixture::analyticsLines();
  // Five calls, five lines. This has to stop the test on failure, since the checks below index up
  // to lines[4].
  ASSERT_EQ(lines.size(), 5u);
  // Compares the whole object, so an extra or missing key fails too. The later lines are checked
  // only for the fields that set them apart.
  EXPECT_EQ(lines[0], (nlohmann::json{{"event", "startStage"}, {"item", ""}, {"amount", 0}, {"stage", 4},
                                      {"time", 1'700'000'123}}));
  EXPECT_EQ(lines[1]["event"], "buyItemByDiamond");
  EXPECT_EQ(lines[1]["item"], "shengji_rat");
  EXPECT_EQ(lines[1]["amount"], 20);
  EXPECT_EQ(lines[1]["stage"], 4);  // spent during stage 4
  EXPECT_EQ(lines[2]["event"], "useItem");
  EXPECT_EQ(lines[2]["item"], "shua_zi");
  EXPECT_EQ(lines[3]["event"], "endStage");
  EXPECT_EQ(lines[3]["won"], true);
  EXPECT_EQ(lines[4]["item"], "tili_libao");
  EXPECT_EQ(lines[4]["stage"], 0);  // outside any stage
}

TEST_F(DesktopPayApiTest, ItemNamesWithQuotesAndNewlinesStayOnOneLine) {
  store()->useItem("odd \"name\"\nwith a break");
  std::ifstream in(DesktopPayApi::analyticsLogPath());
  std::string line;
  int count = 0;
  while (std::getline(in, line)) ++count;
  // Counts raw lines, without parsing. A line break written unescaped would split the record and
  // give 2. The count also relies on the log being empty when the test starts.
  EXPECT_EQ(count, 1);
  EXPECT_EQ(model_fixture::analyticsLines().front()["item"], "odd \"name\"\nwith a break");
}

TEST_F(DesktopPayApiTest, BusinessSwitchIsReadOnceAtLaunch) {
  store()->setForBusiness(true);
  // init() copies the switch into isForBusiness, so the switch has to be set before it, and a
  // later change leaves the copy as it was.
  GameBackEndState::theModel()->init();
  EXPECT_TRUE(GameBackEndState::theModel()->isForBusiness);
  store()->setForBusiness(false);
  EXPECT_TRUE(GameBackEndState::theModel()->isForBusiness);  // until the next launch
}

TEST_F(DesktopPayApiTest, ExitAsksTheHostToQuit) {
  {
    // The capture lives only in this block, which covers the exit without a handler.
    engine::LogCapture log;
    store()->exitGame();  // no host listening: only logged
    EXPECT_TRUE(log.contains("no host listens"));
  }
  int asked = 0;
  store()->setExitHandler([&] { ++asked; });
  store()->exitGame();
  // The handler runs inside exitGame() itself, so no frames need stepping.
  EXPECT_EQ(asked, 1);
  // The handler refers to the local asked, so it must not outlive the test.
  store()->setExitHandler(nullptr);
}

}  // namespace
