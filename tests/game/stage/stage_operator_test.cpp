// Board operations: the win sequence's picks, pacing and rewards, pet replacements through the stage UI, the shuffle.
#include "stage/stage_operator.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "stage/i_stage_ui_flights.h"
#include "stage/star_kinds.h"
#include "stage_fixture.h"

namespace {

using stage_test::FakeStarView;
using stage_test::StageFixture;
using stage_test::StageRow;
using Names = std::vector<std::string>;

// The stage UI as the operator sees it: flights are only remembered; the test lands them.
class FakeFlights : public IStageUiFlights {
 public:
  struct Flight {
    // Win sequence flights carry no pet, so they are stored with petId 0 and an empty attr, while
    // pet flights leave goods empty.
    int petId;
    StarAttr attr;
    GoodsData goods;
    LogicGrid cell;
    // Held so the test can choose the moment a flight lands, and until it is called the operator
    // still waits to change that cell.
    std::function<void()> done;
  };
  void showPetSpreadStarsAction(int petId, const StarAttr& attr, const std::function<void()>& done) override {
    // A pet flight has no cell argument of its own, so the target cell is taken from the
    // attributes of the new piece.
    flights.push_back({petId, attr, {}, attr.grid, done});
  }
  void gameOverSpreadStars(const GoodsData& goods, const LogicGrid& cell, const std::function<void()>& done) override {
    flights.push_back({0, {}, goods, cell, done});
  }
  std::vector<Flight> flights;
};

class StageOperatorTest : public StageFixture {
 protected:
  // The operator is handed a pointer to ui, which dies with this test object, so it must let go of
  // it before the fixture is torn down. This runs for every test here, including those that did
  // not call setUiFlights.
  void TearDown() override {
    StageOperator::theOperator()->removeUiFlights(&ui);
    StageFixture::TearDown();
  }
  // Two stages share the same row so that winning stage 1 has a stage 2 to move on to. Only stage
  // 1 gets a board. Board rows are listed from the top, so the first string is y = 7 and the two
  // balls sit in its left corner.
  void startWith(int stepLimit, const std::vector<std::string>& board = {"O1 O1"}) {
    StageRow row;
    row.stepLimit = stepLimit;
    addStage(1, row);
    addStage(2, row);
    setStageAmount(2);
    setBoard(1, board);
    startStage();
  }
  FakeFlights ui;
};

// The win sequence without a stage UI: one cell a step, paced by the steps left, then the stage ends.
struct WinCase {
  const char* name;
  int stepsLeft;
  // Seconds between two picks: three seconds shared by the steps left, but at most half a second.
  // Three steps would give 3 / 3 = 1 s and are capped at 0.5, while twelve give 3 / 12 = 0.25.
  double delay;
};

void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }

class WinSequence : public StageOperatorTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinSequence, StepsLeftBecomeRewardsOneCellAtATimeThenTheStageIsWon) {
  const WinCase& c = GetParam();
  // With the step counter set to 1 below, a limit of stepsLeft + 1 leaves exactly stepsLeft picks.
  startWith(c.stepsLeft + 1);
  StageDataMgr* progress = StageDataMgr::theMgr();
  progress->setCurStep(1);
  progress->addResultBonus({7, 0, 0});  // a group bonus collected earlier
  recorder.clear();
  srand48(21);

  StageOperator::theOperator()->gameOverRandomReplace();
  settle(60 * 5);

  EXPECT_EQ(recorder.count("remove"), c.stepsLeft);
  EXPECT_EQ(recorder.names({"score", "create"}), Names{});  // no score and no refill
  Names steps;
  // Each pick uses up one step, so with three left the counter is reported as 2, 3 and 4 before
  // the result.
  for (int s = 2; s <= c.stepsLeft + 1; ++s) steps.push_back("steps " + std::to_string(s));
  steps.push_back("result 1");
  EXPECT_EQ(recorder.names({"steps", "result"}), steps);

  std::vector<int> removals;
  for (const auto& e : recorder.events)
    if (e.what == "remove") removals.push_back(e.frame);
  ASSERT_FALSE(removals.empty());
  // The call only queues the work, and the first piece goes on the following frame.
  EXPECT_EQ(removals.front(), 1);
  for (size_t i = 1; i < removals.size(); ++i) EXPECT_AT_SECONDS(removals[i - 1], removals[i], c.delay);
  // The last pick is followed by a full delay too: with three picks at 0.5 s the pieces go at 0,
  // 0.5 and 1 s and the result comes at 1.5 s.
  EXPECT_AT_SECONDS(removals.front(), recorder.frameOf("result 1"), c.delay * c.stepsLeft);

  // Nothing refills the board, so the full 64 cells lose one piece for each pick.
  EXPECT_EQ(StarsController::theModel()->getStars().size(), 64u - static_cast<size_t>(c.stepsLeft));
  // Every pick paid 20 food (the one prize of the table), added to what the stage had collected.
  EXPECT_EQ(progress->bonusFood, 7 + 20 * c.stepsLeft);
  EXPECT_EQ(progress->curStage, 2);  // the win moved the stage on
}

INSTANTIATE_TEST_SUITE_P(Pacing, WinSequence,
                         ::testing::Values(WinCase{"ThreeStepsAtTheLongestDelay", 3, 0.5},
                                           WinCase{"TwelveStepsShareThreeSeconds", 12, 0.25}),
                         [](const ::testing::TestParamInfo<WinCase>& info) { return std::string(info.param.name); });

// Step 5 of 5 leaves nothing to pick. The result still does not come from inside the call but one
// frame later, so a caller can finish its own work first.
TEST_F(StageOperatorTest, WithNoStepLeftTheWinSequenceOnlyEndsTheStageNextFrame) {
  startWith(5);
  StageDataMgr::theMgr()->setCurStep(5);
  recorder.clear();
  StageOperator::theOperator()->gameOverRandomReplace();
  EXPECT_TRUE(recorder.events.empty());
  step(1);
  EXPECT_EQ(recorder.names(), Names{"result 1"});
}

TEST_F(StageOperatorTest, EmptyPickedCellsAreSkippedWithoutRewardOrDelay) {
  // Only iron and two balls: erase everything else so most picks find nothing.
  startWith(64, {"O1 O1"});
  // Keeps just the eight pieces of the top row. The step limit of 64 with no step used gives as
  // many picks as the board has cells, so all eight are sure to be found.
  for (const LogicGrid& cell : getAllGridsByRow())
    if (cell.y < 7) StarsEraseModule::theModel()->removeStar(cell);
  // Drops what the setup removals recorded, otherwise they would be counted with the picks.
  recorder.clear();
  StageOperator::theOperator()->gameOverRandomReplace();
  settle(60 * 3);
  EXPECT_EQ(recorder.count("remove"), 8);
  EXPECT_EQ(StageDataMgr::theMgr()->bonusFood, 8 * 20);
  // 64 picks share 3 s at 3/64 s each, but only the 8 real pieces wait: the end comes early.
  EXPECT_AT_SECONDS(1, recorder.frameOf("result 1"), 8 * 3.0 / 64.0);
}

// The goods kind of the drawn prize decides which reward it adds to.
struct PrizeCase {
  int goodsType;
  // Compared in the order food, diamond, key. Goods type 0 pays diamonds, 1 pays food, 4 pays
  // keys, and type 2 adds to none of the three.
  GameResultReward reward;
};

class WinPrize : public StageOperatorTest, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(WinPrize, EachGoodsKindPaysItsOwnReward) {
  // Leaves one row in the prize table, so the draw has a single possible outcome, and does so
  // before the stage starts. The final 3 is the amount a pick pays.
  exec("stage.db", "DELETE FROM game_win_bonus; INSERT INTO game_win_bonus VALUES (1, " +
                       std::to_string(GetParam().goodsType) + ", 100, 3);");
  // Limit 3 at step 1 gives two picks, hence two flights of 3 goods each and a reward of 6.
  startWith(3);
  StageDataMgr::theMgr()->setCurStep(1);
  StageOperator::theOperator()->setUiFlights(&ui);
  StageOperator::theOperator()->gameOverRandomReplace();
  settle(60 * 3);
  // No flight is landed here, yet both were sent and both rewards are booked below. Paying the
  // reward and moving on to the next pick therefore must not depend on the done callback.
  ASSERT_EQ(ui.flights.size(), 2u);
  EXPECT_EQ(ui.flights[0].goods, (GoodsData{GetParam().goodsType, 0, 3}));
  const StageDataMgr* p = StageDataMgr::theMgr();
  EXPECT_EQ((GameResultReward{p->bonusFood, p->bonusDiamond, p->bonusKey}), GetParam().reward);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WinPrize,
                         ::testing::Values(PrizeCase{0, {0, 6, 0}}, PrizeCase{1, {6, 0, 0}}, PrizeCase{4, {0, 0, 6}},
                                           PrizeCase{2, {0, 0, 0}}));

TEST_F(StageOperatorTest, WithTheStageUiShownACellIsClearedOnlyWhenItsFlightLands) {
  startWith(3);
  StageDataMgr::theMgr()->setCurStep(1);
  StageOperator::theOperator()->setUiFlights(&ui);
  recorder.clear();
  StageOperator::theOperator()->gameOverRandomReplace();
  step(1);
  ASSERT_EQ(ui.flights.size(), 1u);
  const LogicGrid cell = ui.flights[0].cell;
  // While the flight is under way the piece stays on its cell and the step is not yet counted.
  EXPECT_NE(at(cell.x, cell.y), nullptr);
  EXPECT_EQ(StageDataMgr::theMgr()->curStep, 1);
  // Landing does two things at once: it clears the cell and moves the step counter from 1 to 2.
  ui.flights[0].done();
  EXPECT_EQ(at(cell.x, cell.y), nullptr);
  EXPECT_EQ(StageDataMgr::theMgr()->curStep, 2);
  settle(60 * 2);
  EXPECT_EQ(ui.flights.size(), 2u);
  // The second flight was sent but has not landed, and the stage still ends, once. The end follows
  // the pacing of the picks, not the landings.
  EXPECT_EQ(recorder.count("result 1"), 1);
}

TEST_F(StageOperatorTest, PetReplacementSkipsPiecesAlreadyOfThePetsColourAndTakesAllWhenFew) {
  // The bottom row, y = 0, holds the only normal pieces. Those at x = 0 and 4 already have colour
  // 2, which leaves x = 1, 3 and 6 as candidates. Iron and the two balls at the top are not
  // eligible.
  startWith(10, {"O1 O1 I I I I I I", "I I I I I I I I", "I I I I I I I I", "I I I I I I I I",
                 "I I I I I I I I", "I I I I I I I I", "I I I I I I I I", "2 3 I 4 2 I 5 I"});
  StarNode* keptA = at(0, 0);
  StarNode* keptB = at(4, 0);
  StageOperator::theOperator()->setUiFlights(&ui);
  // Asks for ten pieces of colour 2 for pet 7. With three candidates it must send three flights,
  // without repeating a cell to fill the number.
  StageOperator::theOperator()->randomReplaceStars(7, kStarNormal, 2, 10);

  ASSERT_EQ(ui.flights.size(), 3u);
  std::vector<int> xs;
  for (const auto& f : ui.flights) {
    EXPECT_EQ(f.petId, 7);
    EXPECT_EQ(f.attr.type, kStarNormal);
    EXPECT_EQ(f.attr.color, 2);
    xs.push_back(f.attr.grid.x);
  }
  // The cells are picked at random, so they are sorted before comparing.
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<int>{1, 3, 6}));
  EXPECT_EQ(at(1, 0)->getColor(), 3);  // nothing changes before a flight lands
  for (auto& f : ui.flights) f.done();
  for (int x : {0, 1, 3, 4, 6}) EXPECT_EQ(at(x, 0)->getColor(), 2) << x;
  // Pointers are compared, not just colours, to show that these two pieces were left alone and not
  // swapped for equal ones.
  EXPECT_EQ(at(0, 0), keptA);
  EXPECT_EQ(at(4, 0), keptB);
  EXPECT_EQ(StageDataMgr::theMgr()->curScore, 0);  // replacements score nothing
}

TEST_F(StageOperatorTest, WithoutAStageUiReplacementsHappenAtOnce) {
  startWith(10, {"O1 O1 I I I I I I", "I I I I I I I I", "I I I I I I I I", "I I I I I I I I",
                 "I I I I I I I I", "I I I I I I I I", "I I I I I I I I", "2 3 I 4 2 I 5 I"});
  srand48(4);
  // No flights object is set, so the replacement is finished when the call returns and no frame
  // has to pass.
  StageOperator::theOperator()->randomReplaceStars(9, kStarDiamond, 0, 2);
  int diamonds = 0;
  // Counting the bottom row is enough, since the five normal pieces are all there, and two of them
  // must have turned into diamonds.
  for (int x = 0; x < 8; ++x) diamonds += typeAt(x, 0) == kStarDiamond ? 1 : 0;
  EXPECT_EQ(diamonds, 2);
}

TEST_F(StageOperatorTest, TheShuffleMovesEveryNormalPieceAmongTheNormalCellsOnly) {
  startWith(10, {"O1 O1 . . . . . .", ". . I . . . . .", ". . . . B . . ."});
  srand48(8);
  attachViews();
  // Keyed by node, because the shuffle moves the existing pieces instead of creating new ones. The
  // grids are copied before the call, as it changes them in place.
  std::map<StarNode*, LogicGrid> before;
  std::multiset<int> coloursBefore;
  for (StarNode* s : StarsController::theModel()->getStars()) {
    before[s] = s->getGrid();
    if (s->getType() == kStarNormal) coloursBefore.insert(s->getColor());
  }
  StageOperator::theOperator()->reOrderStars();
  std::multiset<int> coloursAfter;
  for (StarNode* s : StarsController::theModel()->getStars()) {
    if (s->getType() == kStarNormal) {
      // A normal piece may not end up where it started, so a plain random permutation would not be
      // enough.
      EXPECT_FALSE(s->getGrid() == before[s]);
      // The view is told to move exactly once and straight to the final cell, so intermediate
      // swaps must not reach it.
      EXPECT_EQ(viewOf(s)->moves, (std::vector<LogicGrid>{s->getGrid()}));
      coloursAfter.insert(s->getColor());
    } else {
      EXPECT_EQ(s->getGrid(), before[s]);
    }
  }
  EXPECT_EQ(StarsController::theModel()->getStars().size(), 64u);
  // Together with the count of 64 this shows that no two pieces share a cell and none is left
  // empty.
  for (const LogicGrid& cell : getAllGridsByRow()) EXPECT_NE(at(cell.x, cell.y), nullptr);
  EXPECT_EQ(coloursAfter, coloursBefore);
}

TEST_F(StageOperatorTest, TheShuffleLeavesALoneNormalPieceWhereItIs) {
  startWith(10, {"O1 O1 I I I I I I", "I I I I I I I I", "I I I 3 I I I I"});
  // Clears the other normal pieces, so the one at x = 3 in the third row from the top, y = 5, has
  // no partner to change places with.
  for (const LogicGrid& cell : getAllGridsByRow())
    if (typeAt(cell.x, cell.y) == kStarNormal && !(cell == LogicGrid{3, 5})) StarsEraseModule::theModel()->removeStar(cell);
  StarNode* lone = at(3, 5);
  FakeStarView* view = viewOf(lone);
  StageOperator::theOperator()->reOrderStars();
  EXPECT_EQ(lone->getGrid(), (LogicGrid{3, 5}));
  // Either no move or a single one is accepted, as long as the piece stays on its cell.
  EXPECT_TRUE(view->moves.size() <= 1u);
  EXPECT_EQ(at(3, 5), lone);
}

TEST_F(StageOperatorTest, SmallOperationsReachTheBoardAndTheProgress) {
  startWith(10, {"O1 O1", ". . . 4"});
  StageOperator* op = StageOperator::theOperator();
  // Recolours the 4 in the second row from the top, cell (3, 6), without adding to the score.
  op->changeColor({kStarNormal, 1, {3, 6}});
  EXPECT_EQ(at(3, 6)->getColor(), 1);
  EXPECT_EQ(StageDataMgr::theMgr()->curScore, 0);
  op->loadDesignatedStar(5, 3);
  EXPECT_EQ(recorder.names({"designated"}), Names{"designated 1,5,3"});
  EXPECT_EQ(StarsController::theModel()->loader.loadMode, 1);
}

TEST_F(StageOperatorTest, AStageResetDropsAWinSequenceStillQueued) {
  startWith(6);
  StageOperator::theOperator()->gameOverRandomReplace();
  // Two frames are enough for the first pick only. Six steps are paced at 0.5 s, so the rest of
  // the sequence is still waiting when the reset comes.
  step(2);
  StarsController::theModel()->resetStage(0);
  StarsController::theModel()->initStarsData();
  recorder.clear();
  // The full sequence would need 3 s, so anything that survived the reset would show up within
  // this time, either as a result or as a step counter above 0.
  settle(60 * 4);
  EXPECT_EQ(recorder.count("result 1"), 0);
  EXPECT_EQ(StageDataMgr::theMgr()->curStep, 0);
}

}  // namespace
