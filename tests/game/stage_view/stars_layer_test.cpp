// Board view: the opening drop, taps, erase bursts, refills and falls, and what happens when it leaves the screen.
#include "stage_view/stars_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/nodes/armature.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/particle_burst.h"
#include "engine/nodes/sprite.h"
#include "stage_view/stage_state_owner.h"
#include "stage_view/star_view_node.h"
#include "game/stage_view/stage_view_fixture.h"

namespace {

using stage_view_test::CatchAllTouches;
using stage_view_test::StageViewTest;

struct ErasedStar {
  engine::Vec2 position;
  int type;
  int color;
};

class ErasedLog : public IStageLayer {
 public:
  void onStarErased(const engine::Vec2& p, int type, int color) override { erased.push_back({p, type, color}); }
  void onInitStarsDone() override { ++initDone; }
  std::vector<ErasedStar> erased;
  int initDone = 0;
};

bool near(const engine::Vec2& a, const engine::Vec2& b, float tolerance = 0.01f) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

template <class T>
int childrenOfKind(const engine::Node* node) {
  int n = 0;
  for (const engine::Node* child : node->getChildren()) n += dynamic_cast<const T*>(child) != nullptr ? 1 : 0;
  return n;
}

class StarsLayerTest : public StageViewTest {
 protected:
  void TearDown() override {
    StageLayersMgr::theMgr()->removeLayer(&log);
    StageViewTest::TearDown();
  }

  // A pair of colour 5 in the middle keeps a legal move on every board.
  StarsLayer* start(std::vector<std::string> rows = {}) {
    rows.resize(8, "");
    if (rows[3].empty()) rows[3] = ". . . 5 5 . . .";
    prepareStage(rows);
    owner.init();
    StageLayersMgr::theMgr()->addLayer(&log);
    layer = addBoard(&owner);
    return layer;
  }

  // Every piece on the board has exactly one view in the layer, standing on its cell, and the clip
  // node holds exactly those views.
  void expectViewsMatchBoard() {
    const auto& stars = StarsController::theModel()->getStars();
    ASSERT_EQ(layer->getStarViews().size(), stars.size());
    EXPECT_EQ(childrenOfKind<StarViewNode>(layer->getClipNode()), static_cast<int>(stars.size()));
    for (StarNode* star : stars) {
      StarViewNode* view = StarViewNode::viewOf(star);
      ASSERT_NE(view, nullptr) << stage_test::cellText(star->getGrid());
      EXPECT_EQ(view->getStar(), star);
      EXPECT_EQ(view->getParent(), layer->getClipNode());
      EXPECT_TRUE(near(view->getPosition(), StarsLayer::getPosByGrid(star->getGrid()), 0.5f))
          << stage_test::cellText(star->getGrid()) << " at " << view->getPosition().x << "," << view->getPosition().y;
    }
  }

  StageStateOwner owner;
  StarsLayer* layer = nullptr;
  ErasedLog log;
};

TEST_F(StarsLayerTest, OpeningDropStartsEachColumnAboveTheBoardStaggeredAndLandsAfterOneSecond) {
  start();
  const auto& views = layer->getStarViews();
  ASSERT_EQ(views.size(), 64u);
  // Column by column, bottom row first.
  for (std::size_t k = 0; k < views.size(); ++k) {
    EXPECT_EQ(views[k]->getStar()->getGrid(), (LogicGrid{static_cast<int>(k / 8), static_cast<int>(k % 8)})) << k;
  }

  struct Case {
    LogicGrid cell;
    float startY;
  };
  const Case cases[] = {
      {{0, 0}, 27 + 432},                 // even column, bottom row: one board height up
      {{1, 0}, 27 + 432 + 54},            // odd columns one cell higher
      {{2, 5}, 297 + 432 + 270},          // higher rows farther away
      {{7, 7}, 405 + 432 + 378 + 54},     // the longest fall: 864 points
  };
  for (const Case& c : cases) {
    const StarViewNode* view = StarViewNode::viewOf(at(c.cell.x, c.cell.y));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(near(view->getPosition(), engine::Vec2(StarsLayer::getPosByGrid(c.cell).x, c.startY)))
        << stage_test::cellText(c.cell) << " starts at " << view->getPosition().y;
  }
  EXPECT_FLOAT_EQ(layer->getInitDropDuration(), 1.0f);

  step(50);
  EXPECT_EQ(log.initDone, 0);
  EXPECT_EQ(recorder.count("roundBegan"), 0);
  step(20);
  EXPECT_EQ(log.initDone, 1);
  ASSERT_EQ(recorder.count("roundBegan"), 1);
  EXPECT_AT_SECONDS(0, recorder.frameOf("roundBegan"), 1.0);
  expectViewsMatchBoard();
}

TEST_F(StarsLayerTest, EmptyCellsGetNoViewAndDoNotDelayTheDrop) {
  // The top cells of the odd columns are the farthest falls (864 points); leave them empty.
  start({". 0,0 . 0,0 . 0,0 . 0,0"});
  EXPECT_EQ(layer->getStarViews().size(), 60u);
  // The longest fall left is (6, 7) or (7, 6): 810 points.
  EXPECT_FLOAT_EQ(layer->getInitDropDuration(), 810.f / 864.f);
  step(70);
  EXPECT_AT_SECONDS(0, recorder.frameOf("roundBegan"), 810.0 / 864.0);
  expectViewsMatchBoard();
}

TEST_F(StarsLayerTest, BirthAnimationsPlayWhenTheDropHasLanded) {
  start({"O1 . . . . . . ."});  // a bounce ball has a birth animation, normal stars have none
  const StarViewNode* ball = viewAt(0, 7);
  const StarViewNode* star = viewAt(1, 7);
  EXPECT_EQ(childrenOfKind<engine::Armature>(ball), 0);
  step(70);
  EXPECT_EQ(childrenOfKind<engine::Armature>(ball), 1);
  EXPECT_EQ(childrenOfKind<engine::Armature>(star), 0);
}

TEST_F(StarsLayerTest, AVineIsDrawnOverTheStarItHolds) {
  start({"V3 3 . . . . . ."});
  auto pictures = [](const StarViewNode* view) {
    std::vector<std::string> files;
    for (const engine::Node* child : view->getChildren())
      if (const auto* sprite = dynamic_cast<const engine::Sprite*>(child)) files.push_back(sprite->getFile());
    return files;
  };
  StarNode* vine = at(0, 7);
  EXPECT_EQ(pictures(viewAt(0, 7)), (std::vector<std::string>{vine->getResPath(), vine->getExtraResPath()}));
  EXPECT_EQ(pictures(viewAt(1, 7)), std::vector<std::string>{at(1, 7)->getResPath()});
}

TEST_F(StarsLayerTest, TapErasesTheGroupPieceByPieceWithBurstsThenTheRefillFallsIntoPlace) {
  start({"", "", "", "", "", "", "", "1 1 1 . . . . ."});
  step(70);
  recorder.clear();
  const std::vector<engine::Vec2> groupWorld = {cellWorld(layer, {0, 0}), cellWorld(layer, {1, 0}),
                                                cellWorld(layer, {2, 0})};
  tapCell(layer, {1, 0});
  step(1);
  EXPECT_EQ(recorder.count("eraseStart"), 1);
  ASSERT_EQ(log.erased.size(), 1u);
  EXPECT_EQ(layer->getStarViews().size(), 63u);

  stepSeconds(0.35f);
  // One piece every 0.1 s, each told to the stage layers at its own place on screen.
  ASSERT_EQ(log.erased.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(near(log.erased[i].position, groupWorld[i], 0.5f)) << i;
    EXPECT_EQ(log.erased[i].type, 1);
    EXPECT_EQ(log.erased[i].color, 1);
  }
  EXPECT_EQ(recorder.count("eraseEnd"), 1);
  // The refill came in from above the board: 64 views again, the new ones still falling.
  EXPECT_EQ(layer->getStarViews().size(), 64u);

  stepSeconds(0.5f);
  expectViewsMatchBoard();
}

TEST_F(StarsLayerTest, NewPiecesAppearAtTheirWaitingCellOutsideTheBoardAndFallInWithTheMove) {
  start({"", "", "", "", "", "", "", "1 1 . . . . . ."});
  step(70);
  recorder.clear();
  tapCell(layer, {0, 0});
  stepSeconds(0.25f);
  ASSERT_EQ(recorder.created.size(), 2u);
  for (StarNode* star : recorder.created) {
    const StarViewNode* view = StarViewNode::viewOf(star);
    ASSERT_NE(view, nullptr);
    // Drawn only inside the clip: a new piece starts beyond the top edge.
    EXPECT_GT(view->getPositionY(), StarsLayer::kBoardSide - 1.f);
    EXPECT_EQ(view->getNumberOfRunningActions(), 1u);
  }
  stepSeconds(StarViewNode::kMoveDuration + 0.05f);
  for (StarNode* star : recorder.created)
    EXPECT_TRUE(near(StarViewNode::viewOf(star)->getPosition(), StarsLayer::getPosByGrid(star->getGrid()), 0.5f));
}

TEST_F(StarsLayerTest, TouchesThatHitNoPieceAreLeftForTheLayersBelow) {
  start({". . . . . . . 0,0"});
  CatchAllTouches* below = addTouchCatcher();
  step(70);
  recorder.clear();

  tapCell(layer, {7, 7});  // the empty cell
  EXPECT_EQ(below->began, 1);
  const engine::Vec2 aboveBoard = layer->getClipNode()->convertToWorldSpace(engine::Vec2(200, 480));
  host.tap(aboveBoard.x, aboveBoard.y);  // beyond the clip, where new pieces wait
  EXPECT_EQ(below->began, 2);

  tapCell(layer, {0, 0});  // a lone piece: claimed, nothing to erase
  EXPECT_EQ(below->began, 2);
  step(1);
  EXPECT_EQ(recorder.count("eraseStart"), 0);
}

TEST_F(StarsLayerTest, WhereViewsOverlapTheEarliestCreatedWins) {
  start();
  step(70);
  // (0, 0) was created before (0, 1) but is drawn below it.
  StarViewNode* first = viewAt(0, 0);
  first->setPosition(StarsLayer::getPosByGrid({0, 1}));
  EXPECT_EQ(layer->getClickedStar(StarsLayer::getPosByGrid({0, 1})), first);
  EXPECT_EQ(layer->getClickedStar(StarsLayer::getPosByGrid({0, 2})), viewAt(0, 2));
}

TEST_F(StarsLayerTest, AMoveIssuedDuringAnotherStartsFromWherePieceIsNow) {
  start();
  step(70);
  StarViewNode* view = viewAt(0, 0);
  view->doMove({0, 6});
  stepSeconds(0.2f);
  const engine::Vec2 midway = view->getPosition();
  EXPECT_GT(midway.y, StarsLayer::getPosByGrid({0, 1}).y);
  view->doMove({4, 0});
  step(1);
  EXPECT_EQ(view->getNumberOfRunningActions(), 1u);
  EXPECT_LT(std::hypot(view->getPositionX() - midway.x, view->getPositionY() - midway.y), 10.f);
  stepSeconds(StarViewNode::kMoveDuration);
  EXPECT_TRUE(near(view->getPosition(), StarsLayer::getPosByGrid({4, 0})));
}

TEST_F(StarsLayerTest, ARemovedPieceIsAnnouncedWithOrWithoutAnExplosionImage) {
  exec("config.db", "UPDATE stars SET explosion_path = 'stage/particles/spark_wood.png' WHERE type = 5;");
  start({"O3 T 4 . . . . ."});
  step(70);
  struct Case {
    LogicGrid cell;
    int type;
    int color;
    int bursts;
  };
  // Stumps burst here; balls and normal stars never have an explosion image.
  const Case cases[] = {{{0, 7}, 2, 3, 0}, {{1, 7}, 5, 0, 1}, {{2, 7}, 1, 4, 0}};
  for (const Case& c : cases) {
    log.erased.clear();
    const int burstsBefore = childrenOfKind<engine::ParticleBurst>(layer->getClipNode());
    StarNode* star = at(c.cell.x, c.cell.y);
    StarViewNode* view = StarViewNode::viewOf(star);
    const engine::Vec2 world = view->getWorldPosition();
    const std::size_t viewsBefore = layer->getStarViews().size();
    star->doRemove(true);
    ASSERT_EQ(log.erased.size(), 1u) << c.type;
    EXPECT_TRUE(near(log.erased[0].position, world));
    EXPECT_EQ(log.erased[0].type, c.type);
    EXPECT_EQ(log.erased[0].color, c.color);
    EXPECT_EQ(childrenOfKind<engine::ParticleBurst>(layer->getClipNode()) - burstsBefore, c.bursts) << c.type;
    EXPECT_EQ(layer->getStarViews().size(), viewsBefore - 1);
  }
  // Bursts take themselves away when they are over.
  stepSeconds(3.f);
  EXPECT_EQ(childrenOfKind<engine::ParticleBurst>(layer->getClipNode()), 0);
}

TEST_F(StarsLayerTest, LeavingTheScreenUnregistersAndLeavesNoPieceWithADeadView) {
  start();
  CatchAllTouches* below = addTouchCatcher();
  step(70);
  layer->removeFromParent();
  step(2);  // the layer and its views are gone with the frame's pool

  for (StarNode* star : StarsController::theModel()->getStars()) EXPECT_EQ(star->getView(), nullptr);
  host.tap(240, 300);
  EXPECT_EQ(below->began, 1);
  // The rules still run without a board view.
  StarsEraseModule::theModel()->handleClick({3, 4});
  settle(60);
  EXPECT_EQ(recorder.count("eraseEnd"), 1);
}

}  // namespace
