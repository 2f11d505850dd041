// Stage targets: parsing the target list, counting erased pieces and deciding won and over.
#include "stage/stage_target.h"

#include "stage/star_kinds.h"
#include "stage_fixture.h"

namespace {

using stage_test::StageFixture;
using stage_test::StageRow;
using Entries = std::vector<EraseStarsData>;

struct TargetCase {
  const char* name;
  int targetKind;
  // For kind 0 a flat list of triples: type, colour, amount. For kind 1 a single cell as x, y.
  const char* targetList;
  int targetScore;
  std::vector<std::pair<int, int>> erased;  // (type, colour) removed with effects
  int score;
  // The entries in list order, with the amount still to erase in place of the original amount.
  Entries left;
  bool reached;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class StageTargetCounting : public StageFixture, public ::testing::WithParamInterface<TargetCase> {};

// Reports erased pieces straight to the target, without touching the board, so only the counting
// rules are at work. The score is set directly for the same reason.
TEST_P(StageTargetCounting, CountsDownMatchingEntriesAndDecidesTheWin) {
  const TargetCase& c = GetParam();
  StageRow row;
  row.targetKind = c.targetKind;
  row.targetList = c.targetList;
  row.targetScore = c.targetScore;
  addStage(1, row);
  setBoard(1, {});
  startStage();
  StageTarget& target = StarsController::theModel()->target;
  for (const auto& [type, colour] : c.erased) target.starErased(type, colour);
  StageDataMgr::theMgr()->setCurScore(c.score);
  EXPECT_EQ(target.getEraseStarsLeft(), c.left);
  EXPECT_EQ(target.isReachTarget(), c.reached);
  // A stage is over when the target is reached or the steps run out. The second cannot happen
  // here, so both answers must agree.
  EXPECT_EQ(target.isGameOver(), c.reached);  // plenty of steps left
}

// A third matching piece leaves "1,3,2" at 0, not at -1. Vines of colours 2 and 5 both lower
// "4,0,5", to 3. One piece lowers every entry it matches, so two equal entries go down together.
// In "1,3,1,5" the trailing 5 starts no entry. The score must be met as well as the entries, and
// being equal is enough: 499 of 500 fails, 500 passes. An empty list with score 0 is reached from
// the start, but a cell target is not reached by erasing or scoring.
INSTANTIATE_TEST_SUITE_P(
    Rules, StageTargetCounting,
    ::testing::Values(
        TargetCase{"CountStopsAtZero", 0, "1,3,2", 0, {{1, 3}, {1, 3}, {1, 3}}, 0, {{1, 3, 0}}, true},
        TargetCase{"OtherColoursDoNotCount", 0, "1,3,2", 0, {{1, 2}, {1, 4}, {2, 3}}, 0, {{1, 3, 2}}, false},
        TargetCase{"VinesCountWhateverTheirColour", 0, "4,0,5", 0, {{4, 2}, {4, 5}, {3, 1}}, 0, {{4, 0, 3}}, false},
        TargetCase{"StonesCountTheirOwnLevel", 0, "10,0,3", 0, {{10, 0}, {11, 0}, {12, 0}}, 0, {{10, 0, 2}}, false},
        TargetCase{"TwoEqualEntriesBothGoDown", 0, "1,2,2,1,2,2", 0, {{1, 2}}, 0, {{1, 2, 1}, {1, 2, 1}}, false},
        TargetCase{"TwoTargetsParsedInOrder", 0, "4,0,10,1,3,20", 0, {}, 0, {{4, 0, 10}, {1, 3, 20}}, false},
        TargetCase{"AnIncompleteTripleIsIgnored", 0, "1,3,1,5", 0, {{1, 3}}, 0, {{1, 3, 0}}, true},
        TargetCase{"EntriesDoneButScoreShort", 0, "1,1,1", 500, {{1, 1}}, 499, {{1, 1, 0}}, false},
        TargetCase{"EntriesDoneAndScoreReached", 0, "1,1,1", 500, {{1, 1}}, 500, {{1, 1, 0}}, true},
        TargetCase{"NoEntriesNoScore", 0, "", 0, {}, 0, {}, true},
        TargetCase{"ACellTargetIsNeverReached", 1, "3,4", 0, {{1, 1}}, 1000, {}, false}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

TEST_F(StageTargetCounting, EveryRemovedTypeIsCountedAndACellTargetKeepsItsCell) {
  StageRow row;
  row.targetKind = 1;
  row.targetList = "3,4";
  addStage(1, row);
  setBoard(1, {});
  startStage();
  StageTarget& target = StarsController::theModel()->target;
  // The same list field is read as one cell here, x = 3 and y = 4, and not as the start of a
  // triple.
  EXPECT_EQ(target.targetCell, (LogicGrid{3, 4}));
  EXPECT_EQ(target.getErasedCount(kStarDiamond), 0);
  target.starErased(kStarDiamond, 0);
  target.starErased(kStarDiamond, 0);
  target.starErased(kStarKey, 0);
  // Counts are kept by type even when no entry asks for it, and a type not yet seen reads as 0.
  EXPECT_EQ(target.getErasedCount(kStarDiamond), 2);
  EXPECT_EQ(target.getErasedCount(kStarKey), 1);
}

TEST_F(StageTargetCounting, TheStageIsOverWhenNoStepIsLeftEvenWithTheTargetOpen) {
  StageRow row;
  row.targetList = "1,1,5";
  row.stepLimit = 3;
  addStage(1, row);
  setBoard(1, {});
  startStage();
  const StageTarget& target = StarsController::theModel()->target;
  // Two of three steps used leaves one, so play goes on. At three of three the stage is over
  // although five pieces are still open, which is why over must not be taken to mean won.
  StageDataMgr::theMgr()->setCurStep(2);
  EXPECT_FALSE(target.isGameOver());
  StageDataMgr::theMgr()->setCurStep(3);
  EXPECT_TRUE(target.isGameOver());
  EXPECT_FALSE(target.isReachTarget());
}

TEST_F(StageTargetCounting, AStageResetReadsTheNewStageAndForgetsTheCounts) {
  StageRow first;
  first.targetList = "1,1,5";
  addStage(1, first);
  StageRow second;
  second.targetList = "8,0,2";
  second.targetScore = 900;
  addStage(2, second);
  setStageAmount(2);
  setBoard(1, {});
  setBoard(2, {});
  startStage();
  // This reference is used again after the reset, which reloads the target in place.
  StageTarget& target = StarsController::theModel()->target;
  target.starErased(kStarNormal, 1);
  setSave(2, 0);
  // Must be set before the reset, which then reads the row of stage 2 instead of stage 1.
  StageDataMgr::theMgr()->topStage = 2;
  StarsController::theModel()->resetStage(0);
  EXPECT_EQ(target.getEraseStarsLeft(), (Entries{{8, 0, 2}}));
  EXPECT_EQ(target.targetScore, 900);
  // The one normal piece reported before the reset must not carry over into the new stage.
  EXPECT_EQ(target.getErasedCount(kStarNormal), 0);
}

}  // namespace
