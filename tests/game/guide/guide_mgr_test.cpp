// Guide model: which guide a start event picks, when it finishes, suspension, and the saved finished list.
#include "guide/guide_mgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/model_db_fixture.h"
#include "stage/stage_data_mgr.h"

namespace {

// Shows and removals go into one list, so the tests can check their order as well as their number.
class RecordingHost : public IGuideViewHost {
 public:
  void showGuideView(int guideId) override { calls.push_back("show " + std::to_string(guideId)); }
  void removeGuideView() override { calls.push_back("remove"); }
  std::vector<std::string> calls;
};

// guide_id, stage, start trigger, end trigger, end arg, show view.
std::string guideRow(int id, int stage, int start, int end, int arg, int show = 1) {
  return "insert into guide values (" + std::to_string(id) + ", " + std::to_string(stage) + ", " +
         std::to_string(start) + ", " + std::to_string(end) + ", " + std::to_string(arg) + ", " +
         std::to_string(show) + ", 0, '10,20,30,40', 1, 1, 0, 'guide/text.png', '');";
}

// The tests send start and end events to the shared GuideMgr, then read the current guide, the
// saved list and the calls that reached the host.
class GuideMgrTest : public ::testing::Test {
 protected:
  // The host is a member of the fixture and dies with it, so the manager must let go of the
  // pointer first.
  void TearDown() override { GuideMgr::theMgr()->setViewHost(nullptr); }

  // A launch with the given guide rows, finished list, enabled flag and highest stage.
  void launch(const std::string& rows, const std::string& finished = "", int enabled = 1, int topStage = 1) {
    model_fixture::install(rows, "update save_guide set finished = '" + finished + "', enabled = " +
                                     std::to_string(enabled) + " where id = 1;" +
                                     "update save_cur_stage set top_stage = " + std::to_string(topStage) + ";");
    // Rows bound to a stage are matched against the saved highest stage, so the stage model has to
    // be loaded as well.
    StageDataMgr::theMgr()->init();
    GuideMgr::theMgr()->init();
    GuideMgr::theMgr()->setViewHost(&host);
  }

  GuideMgr* mgr() { return GuideMgr::theMgr(); }
  static std::string savedList() { return model_fixture::savedCell("save_guide", "finished"); }

  RecordingHost host;
};

TEST_F(GuideMgrTest, FirstUnfinishedRowOfTheTriggerStarts) {
  // Rows 1 and 2 share trigger 10, and row 1 is already in the finished list, so the search moves
  // on to row 2. End trigger 91 keeps the guide running for the checks.
  launch(guideRow(1, 0, 10, 91, 0) + guideRow(2, 0, 10, 91, 0) + guideRow(3, 0, 11, 91, 0), "1");
  mgr()->startGuide(10);
  EXPECT_EQ(mgr()->getCurrentGuide(), 2);
  EXPECT_TRUE(mgr()->isRunning());
  EXPECT_EQ(host.calls, std::vector<std::string>{"show 2"});
}

TEST_F(GuideMgrTest, StageBoundRowStartsOnlyOnItsStage) {
  // The stage must match exactly: a row for stage 5 starts neither at 4 nor once the player has
  // reached 6.
  struct Case {
    int topStage;
    int expected;
  } cases[] = {{4, 0}, {5, 50}, {6, 0}};
  for (const Case& c : cases) {
    launch(guideRow(50, 5, 20, 91, 0), "", 1, c.topStage);
    mgr()->startGuide(20);
    EXPECT_EQ(mgr()->getCurrentGuide(), c.expected) << "highest stage " << c.topStage;
    // Ends the guide of this case before the next launch; where none was started, the call changes
    // nothing.
    mgr()->finishGuide();
  }
  // Stage 0 in a row means no stage condition, so both a low and a high stage start it.
  for (int topStage : {1, 9}) {
    launch(guideRow(51, 0, 20, 91, 0), "", 1, topStage);
    mgr()->startGuide(20);
    EXPECT_EQ(mgr()->getCurrentGuide(), 51) << "highest stage " << topStage;
    mgr()->finishGuide();
  }
}

TEST_F(GuideMgrTest, GuideWithoutEndEventFinishesWithinItsStartEvent) {
  launch(guideRow(7, 0, 31, 0, 0));
  std::vector<std::string> order;
  // The callback runs while the guide still counts as running. Only afterwards does the same
  // startGuide() call finish it, because its end trigger and argument are both 0.
  mgr()->startGuide(31, [&] { order.push_back("onStart running=" + std::to_string(mgr()->isRunning())); });
  EXPECT_EQ(order, std::vector<std::string>{"onStart running=1"});
  EXPECT_EQ(host.calls, (std::vector<std::string>{"show 7", "remove"}));
  EXPECT_FALSE(mgr()->isRunning());
  EXPECT_EQ(mgr()->getCurrentGuide(), 0);
  EXPECT_EQ(mgr()->getFinishedGuides(), std::vector<int>{7});
  EXPECT_EQ(savedList(), "7");
}

TEST_F(GuideMgrTest, EndEventMustCarryTheRowsTriggerAndArgument) {
  // The automatic end after a start carries trigger 0 and argument 0. Row 8 waits for argument 7,
  // so it outlives its own start event.
  launch(guideRow(8, 0, 31, 0, 7) + guideRow(9, 0, 20, 21, 4));
  mgr()->startGuide(31);
  EXPECT_EQ(mgr()->getCurrentGuide(), 8);  // end trigger 0 with argument 7 keeps running
  mgr()->endGuide(0, 0);
  EXPECT_EQ(mgr()->getCurrentGuide(), 8);
  mgr()->endGuide(0, 7);
  EXPECT_EQ(mgr()->getCurrentGuide(), 0);

  mgr()->startGuide(20);
  // First the right trigger with the wrong argument, then the reverse. Neither may end guide 9.
  mgr()->endGuide(21, 3);
  mgr()->endGuide(22, 4);
  EXPECT_EQ(mgr()->getCurrentGuide(), 9);
  mgr()->endGuide(21, 4);
  EXPECT_EQ(mgr()->getCurrentGuide(), 0);
  EXPECT_EQ(savedList(), "8,9");
}

TEST_F(GuideMgrTest, DisabledGuidesNeverStart) {
  launch(guideRow(1, 0, 10, 0, 0), "", 0);
  bool called = false;
  // The start callback belongs to a guide that really starts, so with guides disabled it must not
  // run either.
  mgr()->startGuide(10, [&] { called = true; });
  EXPECT_FALSE(called);
  EXPECT_EQ(mgr()->getCurrentGuide(), 0);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(savedList(), "");
}

TEST_F(GuideMgrTest, SuspendedIgnoresStartsButStillFinishesOnEnd) {
  launch(guideRow(1, 0, 31, 31, 0) + guideRow(2, 0, 32, 32, 0));
  mgr()->startGuide(31);
  mgr()->suspended = true;
  // Trigger 32 would replace guide 1 with guide 2 if the suspension did not hold it back.
  mgr()->startGuide(32);
  EXPECT_EQ(mgr()->getCurrentGuide(), 1);
  mgr()->endGuide(31, 0);
  EXPECT_EQ(mgr()->getCurrentGuide(), 0);
  EXPECT_EQ(mgr()->getFinishedGuides(), std::vector<int>{1});

  // A new stage set-up lifts the suspension.
  StageDataMgr::theMgr()->reset(0);
  mgr()->startGuide(32);
  EXPECT_EQ(mgr()->getCurrentGuide(), 2);
}

TEST_F(GuideMgrTest, AReplacedGuideStaysUnfinishedAndRunsAgainLater) {
  launch(guideRow(1, 0, 10, 91, 0, 0) + guideRow(2, 0, 11, 91, 0, 0));
  mgr()->startGuide(10);
  // Starting guide 2 drops guide 1 without adding it to the finished list, which is why trigger 10
  // can start it again below.
  mgr()->startGuide(11);
  EXPECT_EQ(mgr()->getCurrentGuide(), 2);
  mgr()->endGuide(91, 0);
  EXPECT_EQ(mgr()->getFinishedGuides(), std::vector<int>{2});
  mgr()->startGuide(10);
  EXPECT_EQ(mgr()->getCurrentGuide(), 1);
  // Neither row shows an overlay; finishing still clears any that another screen left.
  EXPECT_EQ(host.calls, std::vector<std::string>{"remove"});
}

TEST_F(GuideMgrTest, FinishedListIsSavedAsTextAndSurvivesARestart) {
  launch(guideRow(3, 0, 10, 0, 0) + guideRow(12, 0, 11, 0, 0) + guideRow(20, 0, 12, 0, 0));
  // These rows have end trigger 0 and argument 0, so each start also finishes its guide, and the
  // list grows in that order.
  for (int trigger : {10, 11, 12}) mgr()->startGuide(trigger);
  EXPECT_EQ(savedList(), "3,12,20");
  // Saving the list must leave the enabled flag in the same row as it was.
  EXPECT_EQ(model_fixture::savedCell("save_guide", "enabled"), "1");

  // The next launch reads the list: none of them runs again.
  mgr()->init();
  EXPECT_EQ(mgr()->getFinishedGuides(), (std::vector<int>{3, 12, 20}));
  for (int trigger : {10, 11, 12}) mgr()->startGuide(trigger);
  EXPECT_EQ(mgr()->getCurrentGuide(), 0);
  EXPECT_EQ(savedList(), "3,12,20");
}

TEST_F(GuideMgrTest, FinishingWithNothingRunningChangesNothing) {
  // A list that already holds 5 lets the test tell "unchanged" from "cleared".
  launch(guideRow(1, 0, 10, 91, 0), "5");
  mgr()->finishGuide();
  mgr()->endGuide(91, 0);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(mgr()->getFinishedGuides(), std::vector<int>{5});
}

TEST_F(GuideMgrTest, UnknownTriggerAndNoHostAreHarmless) {
  launch(guideRow(1, 0, 10, 0, 0));
  mgr()->setViewHost(nullptr);
  mgr()->startGuide(99);
  EXPECT_EQ(mgr()->getCurrentGuide(), 0);
  mgr()->startGuide(10);  // shows and removes nothing, but still finishes and saves
  EXPECT_EQ(savedList(), "1");
}

}  // namespace
