// The board controller: opening fill, the fall and refill in every direction, the no-move reshuffle and the stage end.
#include "stage/stars_controller.h"

#include <map>

#include "economy/user_info.h"
#include "stage/star_kinds.h"
#include "stage_fixture.h"

namespace {

using stage_test::FakeStarView;
using stage_test::StageFixture;
using stage_test::StageRow;
using Cells = std::vector<LogicGrid>;

// Starts a stage from test data, drives the controller singleton directly, and compares the board,
// the recorder's notifications and the saved fields with what is expected. The stage row and the
// board have to be in place before startStage, which builds the pieces from them. Later calls then
// empty cells, refill, shuffle or end the stage. Two parameterised suites run one body over the
// four fall directions and over a win and a loss.
class StarsControllerTest : public StageFixture {};

TEST_F(StarsControllerTest, OpeningBoardIsFilledColumnByColumnFromTheTopAndRecordsTheTopStage) {
  addStage(1, {});
  setBoard(1, {"3 . . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . . . . . .",
               ". . . . . . . .", ". . . . . . . .", ". . . . . . . .", "B . . . . . . I"});
  setSave(1, 0);
  exec("saving.db", "UPDATE save_cur_stage SET top_stage = 1;");
  startStage();

  // The list index is x * 8 + (7 - y): (0,0) gives 7, and (1,7) gives 8, the start of the next
  // column.
  const std::vector<StarNode*>& stars = StarsController::theModel()->getStars();
  ASSERT_EQ(stars.size(), 64u);
  EXPECT_EQ(stars[0]->getGrid(), (LogicGrid{0, 7}));
  EXPECT_EQ(stars[1]->getGrid(), (LogicGrid{0, 6}));
  EXPECT_EQ(stars[7]->getGrid(), (LogicGrid{0, 0}));
  EXPECT_EQ(stars[8]->getGrid(), (LogicGrid{1, 7}));
  EXPECT_EQ(stars[0]->getType(), kStarNormal);
  EXPECT_EQ(stars[0]->getColor(), 3);
  EXPECT_EQ(typeAt(0, 0), kStarBomb);
  EXPECT_EQ(typeAt(7, 0), kStarIron);
  EXPECT_TRUE(recorder.events.empty());  // the board view creates its views itself
  EXPECT_EQ(readSave("top_stage"), 1);
}

TEST_F(StarsControllerTest, ColourZeroOnTheOpeningBoardBecomesARandomColour) {
  addStage(1, {});
  setBoard(1, {"1,0 1,0 1,0 1,0 1,0 1,0 1,0 1,0"});
  srand48(3);
  startStage();
  for (int x = 0; x < 8; ++x) {
    EXPECT_GE(at(x, 7)->getColor(), 1);
    EXPECT_LE(at(x, 7)->getColor(), 5);
  }
}

// The fall and refill: which cells are emptied, where the new pieces wait (in creation order), where
// they land, and where the pieces already on the board go.
struct FallCase {
  const char* name;
  const char* directions;
  Cells emptied;
  // A new piece waits eight cells outside its landing cell, on the side it falls from: for (2,7)
  // it waits at (2,15) when falling down, and for (4,0) at (4,-8) when falling up. waiting and
  // landed share their index.
  Cells waiting;
  Cells landed;
  std::vector<std::pair<LogicGrid, LogicGrid>> moves;  // old cell -> new cell; others stay
};

void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }

class StarsControllerFall : public StageFixture, public ::testing::WithParamInterface<FallCase> {};

TEST_P(StarsControllerFall, PiecesFallTowardTheDirectionAndNewOnesComeFromTheFarSide) {
  const FallCase& c = GetParam();
  StageRow row;
  row.directions = c.directions;
  addStage(1, row);
  // Two balls of one colour keep a legal move on the board, so no reshuffle disturbs the result.
  setBoard(1, {"O1 O1 . . . . . ."});
  startStage();
  for (const LogicGrid& cell : c.emptied) StarsEraseModule::theModel()->removeStar(cell);

  // Keyed by piece, because the cell changes in the fall. The map is built after the removals and
  // before the refill, so it holds just the survivors, each with its own cell unless a listed move
  // overrides it.
  std::map<StarNode*, LogicGrid> expected;
  for (StarNode* star : StarsController::theModel()->getStars()) {
    LogicGrid to = star->getGrid();
    for (const auto& move : c.moves)
      if (move.first == star->getGrid()) to = move.second;
    expected[star] = to;
  }
  recorder.clear();
  StarsController::theModel()->genNewStars();

  std::vector<std::string> creates;
  for (const LogicGrid& cell : c.waiting) creates.push_back("create" + stage_test::cellText(cell));
  creates.push_back("roundBegan");
  EXPECT_EQ(recorder.names({"create", "roundBegan"}), creates);

  ASSERT_EQ(recorder.created.size(), c.landed.size());
  for (size_t i = 0; i < c.landed.size(); ++i) EXPECT_EQ(recorder.created[i]->getGrid(), c.landed[i]) << i;
  for (const auto& [star, cell] : expected)
    EXPECT_EQ(star->getGrid(), cell) << "piece from " << stage_test::cellText(cell);
  EXPECT_EQ(StarsController::theModel()->getStars().size(), 64u);
}

// In the Down case column 2 loses y = 0, 1 and 5. The survivors at 2, 3 and 4 pass two gaps and
// reach 0, 1 and 2; those at 6 and 7 pass three and reach 3 and 4, leaving 5 to 7 for the new
// pieces. In the Right case the pieces at x = 4 and 3 pass one gap, those at 1 and 0 pass two.
INSTANTIATE_TEST_SUITE_P(
    AllDirections, StarsControllerFall,
    ::testing::Values(
        FallCase{"Down", "1", {{2, 0}, {2, 1}, {2, 5}}, {{2, 15}, {2, 14}, {2, 13}}, {{2, 7}, {2, 6}, {2, 5}},
                 {{{2, 2}, {2, 0}}, {{2, 3}, {2, 1}}, {{2, 4}, {2, 2}}, {{2, 6}, {2, 3}}, {{2, 7}, {2, 4}}}},
        FallCase{"Up", "0", {{4, 6}, {4, 7}}, {{4, -8}, {4, -7}}, {{4, 0}, {4, 1}},
                 {{{4, 0}, {4, 2}}, {{4, 1}, {4, 3}}, {{4, 2}, {4, 4}}, {{4, 3}, {4, 5}}, {{4, 4}, {4, 6}}, {{4, 5}, {4, 7}}}},
        FallCase{"Left", "2", {{3, 4}}, {{15, 4}}, {{7, 4}},
                 {{{4, 4}, {3, 4}}, {{5, 4}, {4, 4}}, {{6, 4}, {5, 4}}, {{7, 4}, {6, 4}}}},
        FallCase{"Right", "3", {{5, 1}, {2, 1}}, {{-8, 1}, {-7, 1}}, {{0, 1}, {1, 1}},
                 {{{4, 1}, {5, 1}}, {{3, 1}, {4, 1}}, {{1, 1}, {3, 1}}, {{0, 1}, {2, 1}}}}),
    [](const ::testing::TestParamInfo<FallCase>& info) { return std::string(info.param.name); });

TEST_F(StarsControllerTest, AFallTellsEachMovedPieceItsNewCellOnce) {
  addStage(1, {});
  setBoard(1, {"O1 O1 . . . . . ."});
  startStage();
  StarNode* top = at(5, 7);
  StarNode* bottom = at(5, 0);
  StarsEraseModule::theModel()->removeStar({5, 3});
  FakeStarView* topView = viewOf(top);
  FakeStarView* bottomView = viewOf(bottom);
  // Only the fall runs here, without a refill. The gap at y = 3 lowers the piece from y = 7 by one
  // cell to 6, in a single call to its view, while the piece at y = 0 lies below the gap.
  StarsController::theModel()->moveStars();
  EXPECT_EQ(topView->moves, (Cells{{5, 6}}));
  EXPECT_TRUE(bottomView->moves.empty());  // a piece that stays is not asked to move
}

TEST_F(StarsControllerTest, ReplaceAndRemoveIgnoreCellsAndPiecesNotOnTheBoard) {
  addStage(1, {});
  setBoard(1, {"O1 O1 . . . . . ."});
  startStage();
  StarsEraseModule::theModel()->removeStar({3, 3});
  recorder.clear();
  // (3,3) is on the board but empty and (9,9) is outside it; replacing needs a piece already
  // there, so neither call creates one or notifies.
  StarsController::theModel()->replaceStar({kStarBomb, 0, {3, 3}});
  EXPECT_TRUE(StarsController::theModel()->isGridEmpty({3, 3}));
  StarsController::theModel()->replaceStar({kStarBomb, 0, {9, 9}});
  EXPECT_TRUE(recorder.events.empty());

  StarNode* stray = StarNode::createNodeFatory({kStarIron, 0, {3, 3}});
  StarsController::theModel()->removeStarNode(stray);  // not on the board: left alone
  // The factory hands over one reference. A count still at 1 shows that the controller did not
  // release a piece it does not hold, and the test gives that reference up itself below.
  EXPECT_EQ(stray->getReferenceCount(), 1u);
  EXPECT_TRUE(recorder.events.empty());
  stray->release();
}

TEST_F(StarsControllerTest, AViewRegisteredTwiceIsNotifiedOnceAndRemovalKeepsTheOthersInOrder) {
  addStage(1, {});
  setBoard(1, {"O1 O1 . . . . . ."});
  startStage();
  struct Counter : IStarsControlView {
    explicit Counter(std::vector<int>* log, int id) : log(log), id(id) {}
    void onOneRoundEnd() override { log->push_back(id); }
    std::vector<int>* log;
    int id;
  };
  std::vector<int> log;
  Counter a(&log, 1), b(&log, 2), c(&log, 3);
  StarsController* controller = StarsController::theModel();
  controller->addView(&a);
  controller->addView(&b);
  // The repeated add keeps the first place: the log reads 1, 2, 3, not 1, 2, 1, 3.
  controller->addView(&a);
  controller->addView(&c);
  controller->onOneRoundEnd();
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
  log.clear();
  controller->removeView(&b);
  controller->removeView(&b);
  controller->onOneRoundEnd();
  EXPECT_EQ(log, (std::vector<int>{1, 3}));
  // The counters live on this test's stack and the controller outlives them, so they must be
  // unregistered before the test returns.
  controller->removeView(&a);
  controller->removeView(&c);
}

TEST_F(StarsControllerTest, ABoardWithoutMovesIsShuffledUntilAGroupAppears) {
  addStage(1, {});
  // Three normal pieces 1 2 1 in a row among iron: any shuffle of them puts the two 1s side by side.
  setBoard(1, {"I I I I I I I I", "I I I I I I I I", "I I I I I I I I", "I I I I I I I I",
               "I I I I I I I I", "I I I I I I I I", "I I I I I I I I", "1 2 1 I I I I I"});
  srand48(11);
  startStage();
  attachViews();
  ASSERT_TRUE(StarsController::theModel()->noStarsToErase());
  StarsController::theModel()->onOneRoundBegan();
  EXPECT_FALSE(StarsController::theModel()->noStarsToErase());
  // The sum of three matches one shuffle that sends each piece to a new cell; shuffling on after
  // the group appeared would raise it.
  EXPECT_EQ(viewOf(at(0, 0))->moves.size() + viewOf(at(1, 0))->moves.size() + viewOf(at(2, 0))->moves.size(), 3u);
  EXPECT_EQ(recorder.names(), (std::vector<std::string>{"roundBegan"}));
}

TEST_F(StarsControllerTest, ThreeShufflesWithoutAMoveLoseTheStageAndTheRoundStillBegins) {
  addStage(1, {});
  // Two normal pieces far apart: every shuffle swaps them and none makes a group.
  setBoard(1, {"1 I I I I I I I", "I I I I I I I I", "I I I I I I I I", "I I I I I I I I",
               "I I I I I I I I", "I I I I I I I I", "I I I I I I I I", "I I I I I I I 2"});
  startStage();
  StarNode* first = at(0, 7);
  FakeStarView* firstView = viewOf(first);
  const int runes = UserInfo::theInfo()->getRuneStone();
  StarsController::theModel()->onOneRoundBegan();
  // The piece goes to the far corner, back, and there again: an odd number of swaps leaves it at
  // (7,0).
  EXPECT_EQ(firstView->moves, (Cells{{7, 0}, {0, 7}, {7, 0}}));
  EXPECT_EQ(first->getGrid(), (LogicGrid{7, 0}));
  EXPECT_EQ(recorder.names({"result", "roundBegan"}), (std::vector<std::string>{"result 0", "roundBegan"}));
  EXPECT_EQ(UserInfo::theInfo()->getRuneStone(), std::min(runes + 1, UserInfo::kMaxRuneStone));
  EXPECT_EQ(readSave("fail_state"), 1);
}

// gameOver on a win and on a loss: the stage moves on only on a win; a rune stone either way.
struct GameOverCase {
  bool win;
  int stageAfter;
  int topAfter;
  int failStateAfter;
  const char* result;
};

void PrintTo(const GameOverCase& c, std::ostream* os) { *os << (c.win ? "win" : "loss"); }

class StarsControllerGameOver : public StageFixture, public ::testing::WithParamInterface<GameOverCase> {};

TEST_P(StarsControllerGameOver, EndsTheStageInOrder) {
  const GameOverCase& c = GetParam();
  addStage(1, {});
  addStage(2, {});
  setStageAmount(2);
  setBoard(1, {"O1 O1"});
  setSave(1, 1);
  exec("saving.db", "UPDATE save_user_info SET rune_stone = 2 WHERE id = 1;");
  startStage();
  // Set by hand so that false afterwards proves gameOver cleared it.
  GuideMgr::theMgr()->suspended = true;
  const int runes = UserInfo::theInfo()->getRuneStone();

  StarsController::theModel()->gameOver(c.win);

  EXPECT_FALSE(GuideMgr::theMgr()->suspended);
  EXPECT_EQ(UserInfo::theInfo()->getRuneStone(), runes + 1);
  EXPECT_EQ(StageDataMgr::theMgr()->curStage, c.stageAfter);
  EXPECT_EQ(StageDataMgr::theMgr()->topStage, c.topAfter);
  EXPECT_EQ(readSave("top_stage"), c.topAfter);
  EXPECT_EQ(readSave("fail_state"), c.failStateAfter);
  EXPECT_EQ(recorder.names(), (std::vector<std::string>{c.result}));
}

// Both cases start on stage 1 of 2. A win makes 2 the current and the top stage and leaves
// fail_state at 0; a loss stays on 1 and leaves it at 2.
INSTANTIATE_TEST_SUITE_P(WinAndLoss, StarsControllerGameOver,
                         ::testing::Values(GameOverCase{true, 2, 2, 0, "result 1"},
                                           GameOverCase{false, 1, 1, 2, "result 0"}),
                         [](const ::testing::TestParamInfo<GameOverCase>& info) {
                           return std::string(info.param.win ? "Win" : "Loss");
                         });

TEST_F(StarsControllerTest, TheEndOfStageCheckSuspendsTheGuideAndTellsRunOutOfSteps) {
  StageRow row;
  // The entry reads type, colour, count: five normal pieces of colour 1. No piece is erased in
  // this test, so the target stays open.
  row.targetList = "1,1,5";
  row.stepLimit = 1;
  addStage(1, row);
  setBoard(1, {"O1 O1"});
  startStage();
  StarsController::theModel()->checkGameOver();
  EXPECT_TRUE(recorder.events.empty());  // steps left, target open: nothing
  StarsController::theModel()->moveOneStep(true);
  EXPECT_TRUE(GuideMgr::theMgr()->suspended);
  // gameWin is in the filter so that its absence is checked as well: the only step is spent with
  // the target still open, which gives runOutSteps after roundEnd.
  EXPECT_EQ(recorder.names({"steps", "roundEnd", "runOutSteps", "gameWin"}),
            (std::vector<std::string>{"steps 1", "roundEnd", "runOutSteps"}));
}

}  // namespace
