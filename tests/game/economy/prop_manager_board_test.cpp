// Props on a real board: the bomb's reach, the brush's recolouring, the reshuffle, and the highlights.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "economy/prop_manager.h"
#include "game/economy/analytics_log.h"
#include "game/stage/stage_fixture.h"

namespace {

using Cell = std::pair<int, int>;

// Keeps the cells and half sizes of the latest highlight call only. The half sizes start at -1,
// which differs from both values checked below, so a call that did not come would show.
class HighlightRecorder : public IStageLayer {
 public:
  void onHighLightStars(const std::vector<LogicGrid>& c, int w, int h) override {
    // Without this the brush's cells would be added to those of the bomb highlight before it.
    cells.clear();
    for (const LogicGrid& g : c) cells.insert({g.x, g.y});
    halfWidth = w;
    halfHeight = h;
  }
  std::set<Cell> cells;
  int halfWidth = -1;
  int halfHeight = -1;
};

class PropBoardTest : public stage_test::StageFixture {
 protected:
  // Board rows are given from the top, so the first text row is y = 7 and the fifth is y = 3. The
  // stage is set up and started before the props are loaded, which gives each test three of each
  // prop.
  void start(const std::vector<std::string>& board) {
    addStage(1, {});
    setBoard(1, board);
    startStage();
    PropManager::propMgr()->loadPropData();  // the shipped 3,3,3
  }

  // Picks the blasted cells out of the recorded events: only texts that yield both numbers of
  // explode(x,y) count. The set drops repeats, so a cell hit twice appears once.
  std::set<Cell> explodedCells() const {
    std::set<Cell> cells;
    for (const auto& e : recorder.events) {
      int x = 0;
      int y = 0;
      if (std::sscanf(e.what.c_str(), "explode(%d,%d)", &x, &y) == 2) cells.insert({x, y});
    }
    return cells;
  }

  // Clips the square to the 8 by 8 board. Reach 1 around 3,3 gives the nine cells from 2,2 to 4,4,
  // while reach 8 around 4,3 runs past each edge and is cut down to all 64 cells.
  static std::set<Cell> square(int cx, int cy, int reach) {
    std::set<Cell> cells;
    for (int x = std::max(0, cx - reach); x <= std::min(7, cx + reach); ++x)
      for (int y = std::max(0, cy - reach); y <= std::min(7, cy + reach); ++y) cells.insert({x, y});
    return cells;
  }
};

TEST_F(PropBoardTest, BombOnAnOrdinaryPieceBlastsTheThreeByThreeSquare) {
  start({});
  PropManager::propMgr()->usePropBomb(typeAt(3, 3), {3, 3});
  settle(600);
  EXPECT_EQ(explodedCells(), square(3, 3, 1));
  EXPECT_EQ(PropManager::propMgr()->getPropItemAmount(PropManager::kBomb), 2);
  EXPECT_EQ(model_fixture::analyticsLines().back()["item"], "zha_dan");
}

TEST_F(PropBoardTest, BombOnABombPieceBlastsTheWholeBoard) {
  start({". . . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . . B . . ."});
  // The B stands in the fifth row from the top, fifth column, which is cell 4,3. The check makes
  // sure the bomb is used on a piece of type 6.
  ASSERT_EQ(typeAt(4, 3), 6);
  PropManager::propMgr()->usePropBomb(typeAt(4, 3), {4, 3});
  settle(900);
  EXPECT_EQ(explodedCells(), square(4, 3, 8));
}

TEST_F(PropBoardTest, BrushGivesTheTappedPieceTheChosenColour) {
  start({". . . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . . . . . .",
         ". . 1 . . . . ."});
  ASSERT_EQ(at(2, 2)->getColor(), 1);
  PropManager::propMgr()->usePropBrush({2, 2}, 4);
  // The piece is looked up again after the brush, so the checks hold whether it was recoloured or
  // replaced.
  ASSERT_NE(at(2, 2), nullptr);
  EXPECT_EQ(at(2, 2)->getType(), 1);
  EXPECT_EQ(at(2, 2)->getColor(), 4);
  EXPECT_EQ(PropManager::propMgr()->getPropItemAmount(PropManager::kBrush), 2);
}

TEST_F(PropBoardTest, ReorderSpendsOneAndKeepsEveryPiece) {
  start({"1 2 3 4 5 1 2 3", "2 3 4 5 1 2 3 4"});
  // A multiset of type and colour ignores positions but keeps repeats, so it stays equal under a
  // reshuffle and differs if a piece is lost, added or changed.
  std::multiset<Cell> before;
  for (StarNode* star : StarsController::theModel()->getStars()) before.insert({star->getType(), star->getColor()});
  PropManager::propMgr()->usePropReorder();
  std::multiset<Cell> after;
  for (StarNode* star : StarsController::theModel()->getStars()) after.insert({star->getType(), star->getColor()});
  EXPECT_EQ(after, before);
  EXPECT_EQ(PropManager::propMgr()->getPropItemAmount(PropManager::kReorder), 2);
  EXPECT_EQ(model_fixture::analyticsLines().back()["item"], "chong_pai");
}

TEST_F(PropBoardTest, HighlightsShowWhereEachPropMayLand) {
  start({"I . . . . . . .", ". 3 . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . . . . . .",
         ". . . . . . . .", ". . . . . . . .", ". . . . . . . T"});
  HighlightRecorder layer;
  StageLayersMgr::theMgr()->addLayer(&layer);

  PropManager::propMgr()->highLightCanBombArea();
  // 64 cells less the iron piece in the top left corner, cell 0,7.
  EXPECT_EQ(layer.cells.size(), 63u);  // everything but the iron piece
  EXPECT_FALSE(layer.cells.count({0, 7}));
  // The highlight spans twice the half size plus one: 1 gives the bomb's three by three, and the
  // brush's 0 further down gives a single cell.
  EXPECT_EQ(layer.halfWidth, 1);
  EXPECT_EQ(layer.halfHeight, 1);

  PropManager::propMgr()->highLightCanBrushArea();
  EXPECT_TRUE(layer.cells.count({1, 6}));    // the ordinary colour-3 piece
  EXPECT_FALSE(layer.cells.count({0, 7}));   // iron
  EXPECT_FALSE(layer.cells.count({7, 0}));   // stump
  EXPECT_EQ(layer.halfWidth, 0);
  EXPECT_EQ(layer.halfHeight, 0);
  // The layer is a local object, so it is taken out of the shared manager before it goes out of
  // scope.
  StageLayersMgr::theMgr()->removeLayer(&layer);
}

TEST_F(PropBoardTest, BrushOnAnEmptyCellSpendsNothing) {
  start({});
  StarNode* star = at(5, 5);
  ASSERT_NE(star, nullptr);
  // Removing the star from the board may drop its last reference. The extra one keeps it alive
  // until the release() at the end.
  star->retain();
  StarsController::theModel()->removeStarNode(star);
  ASSERT_EQ(at(5, 5), nullptr);
  PropManager::propMgr()->usePropBrush({5, 5}, 2);
  // The cell is empty, so the use is refused before the count goes down and all three brushes
  // remain.
  EXPECT_EQ(PropManager::propMgr()->getPropItemAmount(PropManager::kBrush), 3);
  star->release();
}

}  // namespace
