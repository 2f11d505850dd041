// Refill choices (one-chance specials, designated pieces) and live-vine growth between rounds.
#include "stage/stars_loader.h"

#include "stage/stage_operator.h"
#include "stage/star_kinds.h"
#include "stage/stars_behavior.h"

#include <functional>
#include "stage_fixture.h"

namespace {

using stage_test::StageFixture;
using stage_test::StageRow;
using Names = std::vector<std::string>;

class StarsLoaderTest : public StageFixture {
 protected:
  void startWithLoader(const std::string& loaderRows, const std::vector<std::string>& board = {"O1 O1"}) {
    StageRow row;
    row.targetScore = 100000;
    addStage(1, row);
    addStage(2, row);
    setStageAmount(2);
    if (!loaderRows.empty()) exec("stage.db", "INSERT INTO stars_loader VALUES " + loaderRows + ";");
    setBoard(1, board);
    startStage();
  }
  static StarsLoader& loader() { return StarsController::theModel()->loader; }
  static int nextType() { return loader().genNewStars({0, 9}).type; }
};

TEST_F(StarsLoaderTest, EachQueuedEntryGetsOneChanceOnceTheScoreAllowsIt) {
  // Rows out of score order, and one for another stage that must not be used.
  startWithLoader("(1, 1, 8, 300, 100, 1), (2, 1, 6, 0, 100, 2), (3, 2, 9, 0, 100, 5)");
  ASSERT_EQ(loader().loaderQueue.size(), 3u);
  EXPECT_EQ(loader().loaderQueue.front().minScore, 0);
  EXPECT_EQ(nextType(), kStarBomb);
  EXPECT_EQ(nextType(), kStarBomb);   // the entry behind a chosen one waits for the next piece
  EXPECT_EQ(nextType(), kStarNormal); // the diamond's score is not reached yet
  StageDataMgr::theMgr()->setCurScore(300);
  EXPECT_EQ(nextType(), kStarDiamond);
  EXPECT_EQ(nextType(), kStarNormal);
  EXPECT_TRUE(loader().loaderQueue.empty());
}

TEST_F(StarsLoaderTest, AnEntryNotChosenIsUsedUpAndTheNextIsTriedForTheSamePiece) {
  // A percentage below every draw is never chosen.
  startWithLoader("(1, 1, 6, 0, -1, 2), (2, 1, 8, 0, 100, 1), (3, 1, 9, 500, 100, 1)");
  EXPECT_EQ(nextType(), kStarDiamond);
  ASSERT_EQ(loader().loaderQueue.size(), 1u);
  EXPECT_EQ(loader().loaderQueue.front().type, kStarKey);
}

TEST_F(StarsLoaderTest, AChosenColouredSpecialGetsARandomColourOnTheBoard) {
  startWithLoader("(1, 1, 2, 0, 100, 1)");
  StarsEraseModule::theModel()->removeStar({5, 5});
  recorder.clear();
  StarsController::theModel()->genNewStars();
  ASSERT_EQ(recorder.created.size(), 1u);
  EXPECT_EQ(recorder.created[0]->getType(), kStarBounceBall);
  EXPECT_GE(recorder.created[0]->getColor(), 1);
  EXPECT_LE(recorder.created[0]->getColor(), 5);
}

TEST_F(StarsLoaderTest, DesignatedRefillsLastTheGivenRoundsAndTellTheViewsWhatRemains) {
  startWithLoader("");
  StageOperator::theOperator()->loadDesignatedStar(3, 2);
  EXPECT_EQ(recorder.names(), Names{"designated 1,3,2"});

  std::vector<int> modes;
  for (int round = 0; round < 3; ++round) {
    for (int x = 2; x < 8; ++x) StarsEraseModule::theModel()->removeStar({x, 0});
    recorder.clear();
    StarsController::theModel()->moveOneStep(false);
    modes.push_back(loader().loadMode);
    StarsController::theModel()->genNewStars();
    EXPECT_EQ(recorder.names({"designated"})[0], "designated 1,3," + std::to_string(1 - round));
    if (round < 2) {
      for (StarNode* star : recorder.created) {
        EXPECT_EQ(star->getType(), kStarNormal);
        EXPECT_EQ(star->getColor(), 3);
      }
    }
  }
  EXPECT_EQ(modes, (std::vector<int>{1, 1, 0}));
}

TEST_F(StarsLoaderTest, AStageResetLeavesDesignatedModeAndRequeuesTheRows) {
  startWithLoader("(1, 1, 6, 0, 100, 1)");
  EXPECT_EQ(nextType(), kStarBomb);
  StarsController::theModel()->loadDesignatedStar(kStarNormal, 2, 4);
  EXPECT_EQ(loader().loadMode, 1);
  StarsController::theModel()->resetStage(0);
  EXPECT_EQ(loader().loadMode, 0);
  EXPECT_EQ(loader().designatedRounds, 0);
  EXPECT_EQ(loader().loaderQueue.size(), 1u);
}

// Vine growth: the round cycle as the controller drives it.
class StarsBehaviorTest : public StarsLoaderTest {
 protected:
  // Round begins (counting vines), the move, its round end, and the next round begins.
  static void playRound(const std::function<void()>& move) {
    StarsController::theModel()->onOneRoundBegan();
    move();
    StarsController::theModel()->onOneRoundEnd();
    StarsController::theModel()->onOneRoundBegan();
  }
  static int liveVines() {
    int n = 0;
    for (const StarNode* s : StarsController::theModel()->getStars()) n += s->getType() == kStarLiveVine ? 1 : 0;
    return n;
  }
};

TEST_F(StarsBehaviorTest, AMoveThatSparesTheVinesLetsTheFirstOneTakeItsFirstNormalNeighbour) {
  startWithLoader("", {"O1 O1 I I I I I I", "I I I I I I I I", "I I I L2 4 I I I", "I I I 5 I I I I",
                       "I I I I I I L3 1", "I I I I I I I I", "I I I I I I I I", "I I I I I I I I"});
  // Board order is column by column: the vine at (3,5) comes before the one at (6,3). Its neighbours
  // right, left, down, up are (4,5) normal 4, (2,5) iron, (3,4) normal 5, (3,6) iron: the right one goes.
  playRound([] {});
  EXPECT_EQ(typeAt(4, 5), kStarLiveVine);
  EXPECT_EQ(at(4, 5)->getColor(), 4);
  EXPECT_EQ(typeAt(3, 4), kStarNormal);
  EXPECT_EQ(typeAt(7, 3), kStarNormal);
  EXPECT_EQ(liveVines(), 3);
  EXPECT_EQ(StarsController::theModel()->behavior.liveVineCount, 3);
  EXPECT_FALSE(StarsController::theModel()->behavior.growVine);
}

TEST_F(StarsBehaviorTest, DestroyingAVineStopsTheSpreadForThatRound) {
  startWithLoader("", {"O1 O1 I I I I I I", "I I I I I I I I", "I I I L2 4 I I I", "I I I I I I I I",
                       "I I I I I I L3 1", "I I I I I I I I", "I I I I I I I I", "I I I I I I I I"});
  playRound([] { at(6, 3)->doRemove(true); });
  EXPECT_EQ(typeAt(4, 5), kStarNormal);
  EXPECT_EQ(liveVines(), 1);
  // The next quiet round grows again from the count the last round began with.
  playRound([] {});
  EXPECT_EQ(typeAt(4, 5), kStarLiveVine);
}

TEST_F(StarsBehaviorTest, AVineAmongStonesCannotGrowSoTheNextVineInBoardOrderDoes) {
  startWithLoader("", {"O1 O1 I I I I I I", "I I I S I I I I", "I I S L2 S I I I", "I I I S I I I I",
                       "I I I I I I L3 1", "I I I I I I I I", "I I I I I I I I", "I I I I I I I I"});
  playRound([] {});
  EXPECT_EQ(typeAt(7, 3), kStarLiveVine);
  EXPECT_EQ(at(7, 3)->getColor(), 1);
  EXPECT_EQ(liveVines(), 3);
}

TEST_F(StarsBehaviorTest, DeadVinesAndBoardsWithoutVinesNeverGrow) {
  startWithLoader("", {"O1 O1 I I I I I I", "I I I I I I I I", "I I I V2 4 I I I"});
  playRound([] {});
  playRound([] {});
  EXPECT_EQ(typeAt(4, 5), kStarNormal);
  EXPECT_FALSE(StarsController::theModel()->behavior.growVine);
}

}  // namespace
