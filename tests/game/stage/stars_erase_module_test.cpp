// The erase rules over time: tapped groups 0.1 s apart, expanding squares ring by ring, bomb chains and random erases.
#include "stage/stars_erase_module.h"

#include "stage/star_kinds.h"
#include "stage_fixture.h"

namespace {

using stage_test::StageFixture;
using stage_test::StageRow;
using Names = std::vector<std::string>;
using Cells = std::vector<LogicGrid>;

using StarsEraseModuleTest = StageFixture;

// The five-piece group of colour 3 walled in by iron (which links with nothing and is not taken as a
// neighbour), with two balls in the top row so the refilled board always has a move.
const std::vector<std::string> kWalledGroup = {
    "O1 O1 . . . . . .",
    ". . I . . . . .",
    ". I 3 I I . . .",
    ". I 3 3 3 I . .",
    ". . I 3 I . . .",
    ". . . I . . . .",
};

TEST_F(StarsEraseModuleTest, ATapErasesTheSortedGroupATenthApartThenClosesTheMove) {
  startOpenStage(kWalledGroup);
  StarsEraseModule::theModel()->handleClick({3, 4});
  EXPECT_EQ(recorder.names(), Names{"eraseStart"});  // nothing is erased before the next frame
  EXPECT_TRUE(StarsEraseModule::theModel()->isErasing());
  settle(60);
  EXPECT_FALSE(StarsEraseModule::theModel()->isErasing());

  EXPECT_EQ(recorder.names(),
            (Names{"eraseStart",
                   "explode(2,4)", "score 10", "remove",
                   "explode(2,5)", "score 20", "remove",
                   "explode(3,3)", "score 30", "remove",
                   "explode(3,4)", "score 40", "remove",
                   "explode(4,4)", "score 50", "remove",
                   "linkErase 5", "eraseEnd", "steps 1", "designated 0,0,0", "roundEnd",
                   "create(2,15)", "create(2,14)", "create(3,15)", "create(3,14)", "create(4,15)",
                   "roundBegan"}));

  const int first = recorder.frameOf("explode(2,4)");
  EXPECT_EQ(first, 1);
  EXPECT_AT_SECONDS(first, recorder.frameOf("explode(2,5)"), 0.1);
  EXPECT_AT_SECONDS(first, recorder.frameOf("explode(3,3)"), 0.2);
  EXPECT_AT_SECONDS(first, recorder.frameOf("explode(3,4)"), 0.3);
  EXPECT_AT_SECONDS(first, recorder.frameOf("explode(4,4)"), 0.4);
  EXPECT_AT_SECONDS(first, recorder.frameOf("linkErase 5"), 0.5);
  EXPECT_EQ(recorder.frameOf("linkErase 5"), recorder.frameOf("roundBegan"));

  EXPECT_EQ(StageDataMgr::theMgr()->bonusFood, 3);  // erase_bonus: 5 pieces pay 3
  EXPECT_EQ(StageDataMgr::theMgr()->curStep, 1);
  for (int x = 2; x <= 4; ++x)
    for (int y = 0; y < 8; ++y) EXPECT_NE(at(x, y), nullptr) << x << "," << y;
}

TEST_F(StarsEraseModuleTest, TapsThatFindNoGroupAreIgnoredWithoutANotification) {
  startOpenStage({"O1 O1 . . . . . .", ". . . I . . . ."});
  StarsEraseModule::theModel()->removeStar({5, 5});
  recorder.clear();
  const LogicGrid taps[] = {{5, 5} /* empty */, {4, 4} /* lone normal piece */, {3, 6} /* iron */, {9, 2} /* off the board */};
  for (const LogicGrid& cell : taps) StarsEraseModule::theModel()->handleClick(cell);
  settle(30);
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_EQ(StageDataMgr::theMgr()->curStep, 0);
}

TEST_F(StarsEraseModuleTest, AStoneBesideTwoGroupMembersStepsDownTwoLevelsInOneTap) {
  startOpenStage({"O1 O1 . . . . . .",
                  ". . I I . . . .",
                  ". I 3 3 I . . .",
                  ". I 3 S . . . .",
                  ". . I . . . . ."});
  StarsEraseModule::theModel()->handleClick({2, 4});
  settle(40);
  EXPECT_EQ(typeAt(3, 4), kStarStone3);
  const StageTarget& target = StarsController::theModel()->target;
  EXPECT_EQ(target.getErasedCount(kStarStone1), 1);
  EXPECT_EQ(target.getErasedCount(kStarStone2), 1);
  EXPECT_EQ(target.getErasedCount(kStarNormal), 3);
  EXPECT_EQ(StageDataMgr::theMgr()->curScore, 10 + 100 + 10 + 10 + 110);
  // The first group member takes the level-1 stone down, the third the level-2 one; each neighbour
  // goes before the member's own explosion.
  EXPECT_EQ(recorder.names({"explode", "create(3,4)"}),
            (Names{"create(3,4)", "explode(2,4)", "explode(2,5)", "create(3,4)", "explode(3,5)"}));
}

// Expanding-square erases: the cells exploding at each ring (0.4 s apart) and when the move closes.
struct ScaleCase {
  const char* name;
  LogicGrid center;
  int halfWidth;
  int halfHeight;
  std::vector<Cells> rings;
  double closesAfter;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class ScaleEraseTiming : public StarsEraseModuleTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleEraseTiming, RingsExplodeInTurnAndTheMoveClosesWithoutAStep) {
  const ScaleCase& c = GetParam();
  startOpenStage({"O1 O1 . . . . . ."});
  StarsEraseModule::theModel()->scaleErase(c.center, c.halfWidth, c.halfHeight);
  EXPECT_EQ(recorder.names(), Names{"eraseStart"});
  EXPECT_TRUE(StarsEraseModule::theModel()->isErasing());
  settle(180);
  EXPECT_FALSE(StarsEraseModule::theModel()->isErasing());

  Names explodes;
  for (const Cells& ring : c.rings)
    for (const LogicGrid& cell : ring) explodes.push_back("explode" + stage_test::cellText(cell));
  EXPECT_EQ(recorder.names({"explode"}), explodes);

  const int start = recorder.frameOf(explodes.front());
  EXPECT_EQ(start, 1);
  for (size_t r = 0; r < c.rings.size(); ++r)
    for (const LogicGrid& cell : c.rings[r])
      EXPECT_AT_SECONDS(start, recorder.frameOf("explode" + stage_test::cellText(cell)), 0.4 * static_cast<double>(r));
  EXPECT_AT_SECONDS(start, recorder.frameOf("eraseEnd"), c.closesAfter);
  EXPECT_EQ(recorder.names({"eraseStart", "eraseEnd", "steps", "roundEnd", "roundBegan"}),
            (Names{"eraseStart", "eraseEnd", "roundEnd", "roundBegan"}));
  EXPECT_EQ(StageDataMgr::theMgr()->curStep, 0);
  EXPECT_EQ(StarsController::theModel()->getStars().size(), 64u);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ScaleEraseTiming,
    ::testing::Values(
        ScaleCase{"BombPropAtTheCorner", {0, 0}, 1, 1, {{{0, 0}}, {{0, 1}, {1, 0}, {1, 1}}}, 0.8},
        ScaleCase{"RowSkillReachThree", {6, 2}, 3, 0, {{{6, 2}}, {{5, 2}, {7, 2}}, {{4, 2}}, {{3, 2}}}, 1.6},
        ScaleCase{"ColumnSkillReachTwo", {1, 6}, 0, 2, {{{1, 6}}, {{1, 5}, {1, 7}}, {{1, 4}}}, 1.2}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

TEST_F(StarsEraseModuleTest, ABombReachedByALaterRingChainsAFullBoardEraseAndTheBoardSettlesOnce) {
  // The bomb at (2,0) lies in ring 2 of an erase around (0,0); iron resists every area erase.
  startOpenStage({"O1 O1 . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . . I . . .",
                  ". . . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . B . . . . ."});
  StarsEraseModule::theModel()->scaleErase({0, 0}, 2, 2);
  step(1);
  const int start = frame;
  int chainedFrom = -1;
  for (int i = 0; i < 60 * 6; ++i) {
    step();
    if (chainedFrom < 0 && StarsEraseModule::theModel()->runningScaleErases() == 2) chainedFrom = frame;
  }
  ASSERT_GT(chainedFrom, 0);
  EXPECT_AT_SECONDS(start, chainedFrom, 0.8);
  EXPECT_EQ(recorder.count("eraseStart"), 1);
  EXPECT_EQ(recorder.count("eraseEnd"), 1);
  EXPECT_EQ(recorder.count("roundEnd"), 1);
  EXPECT_EQ(recorder.count("roundBegan"), 1);
  // The chained erase starts in the frame after the bomb went and runs 3.6 s.
  EXPECT_AT_SECONDS(chainedFrom, recorder.frameOf("eraseEnd"), 3.6 + stage_test::kFrame);
  EXPECT_EQ(recorder.count("create(3,15)"), 1);  // one refill, after the chain: 7 in column 4, 8 elsewhere
  EXPECT_EQ(recorder.names({"create"}).size(), 63u);
  EXPECT_EQ(typeAt(4, 0), kStarIron);  // survived, and fell to the bottom
  EXPECT_EQ(StageDataMgr::theMgr()->curStep, 0);
}

TEST_F(StarsEraseModuleTest, ABombAtTheCentreOfItsOwnEraseStartsNoOther) {
  startOpenStage({"O1 O1 . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . B . . . ."});
  StarsEraseModule::theModel()->scaleErase({3, 4}, 8, 8);
  step(2);
  EXPECT_EQ(typeAt(3, 4), 0);
  EXPECT_EQ(StarsEraseModule::theModel()->runningScaleErases(), 1u);
  settle(60 * 4);
  EXPECT_EQ(recorder.count("eraseEnd"), 1);
  EXPECT_EQ(recorder.count("score 60"), 1);  // the bomb's own score, once
}

TEST_F(StarsEraseModuleTest, ARandomEraseWithoutABombClosesTheMoveInTheSameCall) {
  startOpenStage({"O1 O1 . . . . . .", "I I I I I I I I"});
  srand48(5);
  StarsEraseModule::theModel()->randomErase(64);
  // Everything but the iron went at once; the move closed and the board refilled within the call.
  EXPECT_EQ(recorder.count("remove"), 56);
  EXPECT_EQ(recorder.count("explode(0,0)"), 0);  // random erases show no explosions
  EXPECT_EQ(recorder.names({"eraseStart", "eraseEnd", "steps", "roundEnd", "roundBegan"}),
            (Names{"eraseStart", "eraseEnd", "roundEnd", "roundBegan"}));
  EXPECT_EQ(recorder.frameOf("roundBegan"), 0);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(typeAt(x, 0), kStarIron);  // survived, and fell to the bottom
  EXPECT_EQ(StarsController::theModel()->getStars().size(), 64u);

  recorder.clear();
  StarsEraseModule::theModel()->randomErase(5);
  EXPECT_LE(recorder.count("remove"), 5);
  EXPECT_EQ(recorder.frameOf("roundBegan"), 0);
}

TEST_F(StarsEraseModuleTest, ARandomEraseThatFindsABombLeavesItToItsOwnEraseWhichClosesTheMove) {
  startOpenStage({"O1 O1 . . . . . .", ". . . . . . . .", ". . . . . B . ."});
  srand48(9);
  StarsEraseModule::theModel()->randomErase(64);
  EXPECT_EQ(recorder.count("remove"), 63);
  EXPECT_EQ(typeAt(5, 5), kStarBomb);  // still there: its ring 0 takes it
  EXPECT_EQ(recorder.names({"erase"}), (Names{"eraseStart", "eraseStart"}));
  step(1);
  EXPECT_EQ(typeAt(5, 5), 0);
  settle(60 * 4);
  EXPECT_EQ(recorder.names({"erase", "roundEnd", "roundBegan"}),
            (Names{"eraseStart", "eraseStart", "eraseEnd", "roundEnd", "roundBegan"}));
  EXPECT_AT_SECONDS(1, recorder.frameOf("eraseEnd"), 3.6);
}

TEST_F(StarsEraseModuleTest, AMoveThatReachesTheTargetWinsBeforeTheRefill) {
  StageRow row;
  row.targetList = "1,3,3";
  row.targetScore = 0;
  addStage(1, row);
  setBoard(1, {"O1 O1 . . . . . .", "I I I I I I I I", "I 3 3 3 3 I I I", "I I I I I I I I"});
  startStage();
  StarsEraseModule::theModel()->handleClick({1, 5});
  settle(60);
  EXPECT_EQ(recorder.names({"linkErase", "eraseEnd", "steps", "roundEnd", "gameWin", "runOut", "create", "roundBegan"}),
            (Names{"linkErase 4", "eraseEnd", "steps 1", "roundEnd", "gameWin", "create(1,15)", "create(2,15)",
                   "create(3,15)", "create(4,15)", "roundBegan"}));
  // Four pieces erased against an entry of three: it stops at zero.
  EXPECT_EQ(StarsController::theModel()->target.getEraseStarsLeft(), (std::vector<EraseStarsData>{{1, 3, 0}}));
  EXPECT_TRUE(GuideMgr::theMgr()->suspended);
}

TEST_F(StarsEraseModuleTest, AStageResetDropsErasesStillRunning) {
  startOpenStage(kWalledGroup);
  StarsEraseModule::theModel()->handleClick({3, 4});
  StarsEraseModule::theModel()->scaleErase({7, 0}, 8, 8);
  step(3);
  StarsController::theModel()->resetStage(0);
  StarsController::theModel()->initStarsData();
  recorder.clear();
  settle(60 * 5);
  EXPECT_TRUE(recorder.events.empty());
  EXPECT_EQ(StarsEraseModule::theModel()->runningScaleErases(), 0u);
  EXPECT_EQ(StageDataMgr::theMgr()->curStep, 0);
  EXPECT_EQ(StarsController::theModel()->getStars().size(), 64u);
}

TEST_F(StarsEraseModuleTest, AGroupMemberTakenAsANeighbourIsNotErasedTwice) {
  // A table where normal pieces also go when a tapped neighbour goes: the group's own members are
  // taken early by their neighbours, and each piece is still erased and scored only once.
  exec("config.db", "UPDATE stars SET erase_types = '2' WHERE type = 1;");
  startOpenStage({"O1 O1 . . . . . .", "I I I I I I I I", "I 3 3 3 I I I I", "I I I I I I I I"});
  StarsEraseModule::theModel()->handleClick({1, 5});
  settle(60);
  EXPECT_EQ(recorder.count("remove"), 3);
  EXPECT_EQ(StarsController::theModel()->target.getErasedCount(kStarNormal), 3);
  EXPECT_EQ(StageDataMgr::theMgr()->curScore, 30);
  EXPECT_EQ(recorder.count("linkErase 3"), 1);
}

}  // namespace
