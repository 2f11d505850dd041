// Stage progress: fall directions by step, steps left, the score rate, the next stage and the stage save row.
#include "stage/stage_data_mgr.h"

#include "economy/prop_manager.h"
#include "stage_fixture.h"

namespace {

using stage_test::StageFixture;
using stage_test::StageRow;

// Runs the stage progress manager against databases written by each test. Stage rows, boards and
// the save row have to be there before the game loads, as startWithStages() arranges; after that,
// tests set the progress directly or through its setters. Setters also notify the views, and
// moving to the next stage writes the top stage back to the save row, which readSave() reads
// straight from the database.
class StageDataMgrTest : public StageFixture {
 protected:
  void startWithStages(int count, const StageRow& row, int topStage = 1) {
    for (int id = 1; id <= count; ++id) {
      addStage(id, row);
      setBoard(id, {});
    }
    setStageAmount(count);
    setSave(topStage, 0);
    startStage();
  }
};

TEST_F(StageDataMgrTest, DirectionsAreUsedInTurnOneFallPerStepTaken) {
  StageRow row;
  row.directions = "1,1,2";
  startWithStages(1, row);
  StageDataMgr* progress = StageDataMgr::theMgr();
  // The step count includes the current step, so step n uses entry (n - 1) modulo 3: step 3 gives
  // the third entry, 2, and step 4 starts over. Step 0 must give the first entry, where plain
  // wrapping would pick the last. Counts go below zero when steps are given back.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 1}, {6, 2}, {-2, 1}};
  for (const auto& [step, direction] : cases) {
    progress->curStep = step;
    EXPECT_EQ(progress->getCurDirection(), direction) << "after " << step << " steps";
  }
}

TEST_F(StageDataMgrTest, AStageWithoutDirectionsFallsDownInsteadOfFailing) {
  StageRow row;
  row.directions = "";
  startWithStages(1, row);
  StageDataMgr::theMgr()->curStep = 3;
  EXPECT_EQ(StageDataMgr::theMgr()->getCurDirection(), kFallDown);
}

TEST_F(StageDataMgrTest, StepsGivenBackRaiseTheStepsLeftAndStepsLeftNeverGoNegative) {
  StageRow row;
  row.stepLimit = 20;
  startWithStages(1, row);
  StageDataMgr* progress = StageDataMgr::theMgr();
  progress->setCurStep(1);
  // Giving steps back lowers the count taken: 1 - 3 = -2, which leaves 20 + 2 = 22. Going 5 past
  // the limit leaves 0, not -5.
  StageOperator::theOperator()->addSteps(3);
  EXPECT_EQ(progress->curStep, -2);
  EXPECT_EQ(progress->getLeftSteps(), 22);
  progress->setCurStep(25);
  EXPECT_EQ(progress->getLeftSteps(), 0);
  EXPECT_EQ(recorder.names(), (std::vector<std::string>{"steps 1", "steps -2", "steps 25"}));
}

TEST_F(StageDataMgrTest, TheRoundRateScalesScoresInSinglePrecisionAndTruncates) {
  startWithStages(1, {});
  struct Case {
    float rate;
    int start, n, expected;
  };
  // The points are multiplied by one plus the rate: 20 at 1.5 gives 50, and 5 at 0.3 gives 6.5,
  // cut to 6. Cutting goes towards zero for losses too: -3 at 0.5 is -4.5, counted as -4, so 3
  // becomes -1.
  const Case cases[] = {{1.5f, 0, 20, 50}, {0.3f, 0, 5, 6}, {0.0f, 7, 7, 14}, {2.0f, 10, 0, 10}, {0.5f, 3, -3, -1}};
  StageDataMgr* progress = StageDataMgr::theMgr();
  for (const Case& c : cases) {
    progress->curScore = c.start;
    progress->scoreBonus = c.rate;
    progress->addCurScore(c.n);
    EXPECT_EQ(progress->curScore, c.expected) << c.rate << " x " << c.n;
  }
  progress->newRound();
  EXPECT_EQ(progress->scoreBonus, 0.0f);
  progress->setCurScore(0);
  StarsController::theModel()->addScore(20);
  EXPECT_EQ(progress->curScore, 20);
}

TEST_F(StageDataMgrTest, ARoundStartClearsTheRate) {
  startWithStages(1, {});
  setBoard(1, {"O1 O1"});
  StarsController::theModel()->resetStage(0);
  StarsController::theModel()->initStarsData();
  // Set after the reset and the filling of the board, so that the round start is the only call
  // left that can clear it.
  StageDataMgr::theMgr()->scoreBonus = 1.5f;
  StarsController::theModel()->onOneRoundBegan();
  EXPECT_EQ(StageDataMgr::theMgr()->scoreBonus, 0.0f);
}

TEST_F(StageDataMgrTest, ResetStartsTheTopStageAfreshAndKeepsTheRewardsCollected) {
  startWithStages(3, {}, 2);
  StageDataMgr* progress = StageDataMgr::theMgr();
  EXPECT_EQ(progress->topStage, 2);
  EXPECT_EQ(progress->curStage, 2);
  progress->setCurStep(4);
  progress->setCurScore(900);
  progress->scoreBonus = 1.0f;
  progress->addResultBonus({10, 2, 1});
  progress->addResultBonus({5, 0, 3});
  GuideMgr::theMgr()->suspended = true;
  PropManager::propMgr()->freeUse = true;
  // Moved off the top stage, so that the reset has to bring it back to 2.
  progress->curStage = 1;

  progress->reset(0);

  EXPECT_EQ(progress->curStep, 0);
  EXPECT_EQ(progress->curScore, 0);
  EXPECT_EQ(progress->scoreBonus, 0.0f);
  EXPECT_EQ(progress->curStage, 2);
  EXPECT_FALSE(GuideMgr::theMgr()->suspended);
  EXPECT_FALSE(PropManager::propMgr()->freeUse);
  // The two rewards add up field by field, 10 + 5, 2 + 0 and 1 + 3, and survive the reset; only
  // resetResultBonus() clears them.
  EXPECT_EQ((GameResultReward{progress->bonusFood, progress->bonusDiamond, progress->bonusKey}), (GameResultReward{15, 2, 4}));
  progress->resetResultBonus();
  EXPECT_EQ((GameResultReward{progress->bonusFood, progress->bonusDiamond, progress->bonusKey}), (GameResultReward{}));
}

TEST_F(StageDataMgrTest, TheNextStageRaisesAndSavesTheTopStage) {
  startWithStages(3, {});
  StageDataMgr* progress = StageDataMgr::theMgr();
  progress->setCurStep(5);
  progress->toNextStage();
  EXPECT_EQ(progress->curStage, 2);
  EXPECT_EQ(progress->topStage, 2);
  EXPECT_EQ(progress->curStep, 0);
  EXPECT_EQ(readSave("top_stage"), 2);
  EXPECT_EQ(progress->getTargetScore(), 0);
  EXPECT_FALSE(progress->isTheLastStage());
  progress->toNextStage();
  EXPECT_TRUE(progress->isTheLastStage());
  EXPECT_EQ(readSave("top_stage"), 3);
}

TEST_F(StageDataMgrTest, WinningTheLastStageStaysThereAndWritesNoTopStage) {
  startWithStages(3, {}, 3);
  exec("saving.db", "UPDATE save_cur_stage SET top_stage = 77 WHERE id = 1;");  // a write would show
  StarsController::theModel()->gameOver(true);
  EXPECT_EQ(StageDataMgr::theMgr()->curStage, 3);
  EXPECT_EQ(StageDataMgr::theMgr()->topStage, 3);
  // The manager holds 3 while the row keeps the planted 77, so no top stage was written.
  EXPECT_EQ(readSave("top_stage"), 77);
  EXPECT_EQ(readSave("fail_state"), 0);
}

TEST_F(StageDataMgrTest, AnUnreadableSaveRowLeavesThePlayerOnTheFirstStage) {
  for (int id = 1; id <= 2; ++id) {
    addStage(id, {});
    setBoard(id, {});
  }
  exec("saving.db", "DELETE FROM save_cur_stage;");
  // Only loads, without filling a board: the subject is what the manager falls back to when the
  // row is gone.
  loadGame();
  EXPECT_EQ(StageDataMgr::theMgr()->topStage, 1);
  EXPECT_EQ(StageDataMgr::theMgr()->curStage, 1);
  EXPECT_EQ(StageDataMgr::theMgr()->failRecord.failState, 0);
}

TEST_F(StageDataMgrTest, ViewsAreToldAfterTheValueIsStoredOnceEachInOrder) {
  startWithStages(1, {});
  struct Watcher : IStageDataView {
    Watcher(std::vector<std::string>* log, const char* name) : log(log), name(name) {}
    // Reads the value back from the manager inside the call, so a notification sent before the
    // value was stored would log the old number.
    void onStepsChanged() override { log->push_back(name + std::to_string(StageDataMgr::theMgr()->curStep)); }
    void onScoreChanged() override { log->push_back(name + std::to_string(StageDataMgr::theMgr()->curScore)); }
    std::vector<std::string>* log;
    std::string name;
  };
  std::vector<std::string> log;
  Watcher a(&log, "a"), b(&log, "b");
  StageDataMgr* progress = StageDataMgr::theMgr();
  progress->addView(&a);
  progress->addView(&b);
  // Adding the same view twice must not make it hear things twice, and one removal is enough to
  // silence it.
  progress->addView(&a);
  progress->setCurStep(3);
  progress->setCurScore(40);
  progress->removeView(&a);
  progress->setCurStep(4);
  // The manager outlives this test while the watchers are locals, so both have to be taken off
  // before they go out of scope.
  progress->removeView(&b);
  EXPECT_EQ(log, (std::vector<std::string>{"a3", "b3", "a40", "b40", "b4"}));
}

}  // namespace
