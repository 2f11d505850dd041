// Target mask: hidden until a highlight, star previews while the finger moves, choosing on release, pet copies, cancelling.
#include "stage_view/stage_mask_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/nodes/sprite.h"
#include "stage_view/stage_pet_node.h"
#include "stage_view/stage_scene_state.h"
#include "stage_view/stage_state_owner.h"
#include "stage_view/star_mask_operator.h"
#include "game/stage_view/stage_view_fixture.h"

namespace {

using stage_view_test::CatchAllTouches;
using stage_view_test::StageViewTest;

// Positions pass through several node conversions in floating point, so each axis is compared
// within 0.01 instead of exactly.
bool near(const engine::Vec2& a, const engine::Vec2& b) {
  return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f;
}

// The tests drive the mask as a player would: a prop or pet is clicked on the state owner, then
// touches are sent to the screen position of a cell. The results are read from the mask's
// highlight and preview nodes, the owner's state and the recorder.
class StageMaskLayerTest : public StageViewTest {
 protected:
  // Iron at (0, 0) never goes in an area erase; a bomb piece at (3, 3).
  void build(const std::vector<std::string>& rows) {
    // The steps build on each other: the pieces must exist before the board shows them, the owner
    // gets its board before init, and the mask is made from an owner that is ready.
    prepareStage(rows);
    // Replaces the real colour chooser with a recorder, so a brush release leaves a number to
    // check.
    owner.setColorChooser([this](int colour, const LogicGrid&) { chosenColours.push_back(colour); });
    board = addBoard(&owner);
    owner.setLayers(board, nullptr);
    owner.init();
    mask = StageMaskLayer::create(&owner);
    scene->addChild(mask);
    step(70);
    // Drops whatever was recorded while the stage opened, so the counts in a test cover only its
    // own actions.
    recorder.clear();
  }
  // Rows are listed from the top. The fifth of the eight is y = 3, with the bomb at x = 3 and two
  // pieces of colour 5 beside it at x = 4 and 5; the last row is y = 0, with the iron at x = 0.
  void buildDefault() { build({"", "", "", "", ". . . B 5 5 . .", "", "", "I . . . . . . ."}); }

  engine::Vec2 world(int x, int y) const { return cellWorld(board, {x, y}); }
  void touchDown(int x, int y) { host.touchBegan(world(x, y).x, world(x, y).y); }
  void touchMove(int x, int y) { host.touchMoved(world(x, y).x, world(x, y).y); }
  void touchUp(int x, int y) { host.touchEnded(world(x, y).x, world(x, y).y); }

  std::size_t previewCount() const { return mask->getRectNode()->getChildrenCount(); }
  const StarMaskOperator* stars() const { return mask->getStarOperator(); }
  bool inNormal() const { return owner.getCurState() == owner.getNormalState(); }

  StageStateOwner owner;
  StarsLayer* board = nullptr;
  StageMaskLayer* mask = nullptr;
  std::vector<int> chosenColours;
};

TEST_F(StageMaskLayerTest, AHiddenMaskLetsBoardTapsThrough) {
  buildDefault();
  EXPECT_FALSE(mask->isVisible());
  // The tapped cell belongs to the pair of fives, so the erase starts if the mask does not swallow
  // the touch.
  tapCell(board, {4, 3});
  step(1);
  EXPECT_EQ(recorder.count("eraseStart"), 1);
}

TEST_F(StageMaskLayerTest, TheBrushHighlightsEveryOrdinaryStarWhereItsViewIs) {
  buildDefault();
  owner.clickProp(PropManager::kBrush);
  ASSERT_TRUE(mask->isVisible());
  // 64 pieces less the iron and the bomb.
  ASSERT_EQ(stars()->getTargets().size(), 62u);
  for (const auto& [sprite, cell] : stars()->getTargets()) {
    EXPECT_EQ(sprite->getParent(), mask->getHighlightNode());
    // The copies live in the mask's own node while the pieces live on the board, so both positions
    // are turned into world coordinates before they are compared.
    EXPECT_TRUE(near(mask->getHighlightNode()->convertToWorldSpace(sprite->getPosition()), world(cell.x, cell.y)))
        << stage_test::cellText(cell);
    EXPECT_EQ(sprite->getFile(), at(cell.x, cell.y)->getResPath());
  }
}

TEST_F(StageMaskLayerTest, SlidingOverTargetsReplacesThePreviewAndSlidingOffBringsBackTheHighlights) {
  buildDefault();
  owner.clickProp(PropManager::kBrush);
  touchDown(4, 3);
  // The brush touches one star only.
  EXPECT_EQ(previewCount(), 1u);
  EXPECT_FALSE(mask->getHighlightNode()->isVisible());
  EXPECT_EQ(stars()->getLastCell(), (LogicGrid{4, 3}));

  touchMove(5, 3);
  // Still one preview, now over the new cell: the old one was taken away, not added to.
  ASSERT_EQ(previewCount(), 1u);
  EXPECT_TRUE(near(mask->getRectNode()->convertToWorldSpace(mask->getRectNode()->getChildren()[0]->getPosition()),
                   world(5, 3)));
  EXPECT_EQ(stars()->getLastCell(), (LogicGrid{5, 3}));

  host.touchMoved(240, 790);  // the dark area above the board
  EXPECT_EQ(previewCount(), 0u);
  EXPECT_TRUE(mask->getHighlightNode()->isVisible());
  // The cell (-1, -1) stands for no target under the finger, and a release in this state cancels.
  EXPECT_EQ(stars()->getLastCell(), (LogicGrid{-1, -1}));
}

TEST_F(StageMaskLayerTest, ReleasingOverTheDarkAreaCancelsWithoutUsingTheProp) {
  buildDefault();
  // Counted before the prop is clicked, so the later check also shows that merely selecting the
  // bomb costs nothing.
  const int bombs = PropManager::propMgr()->getPropItemAmount(PropManager::kBomb);
  owner.clickProp(PropManager::kBomb);
  touchDown(4, 3);
  host.touchMoved(240, 790);
  // The touch began on a valid cell, but it is the place of release that decides.
  host.touchEnded(240, 790);
  EXPECT_FALSE(mask->isVisible());
  EXPECT_TRUE(inNormal());
  EXPECT_EQ(mask->getHighlightNode()->getChildrenCount(), 0u);
  EXPECT_EQ(previewCount(), 0u);
  EXPECT_EQ(PropManager::propMgr()->getPropItemAmount(PropManager::kBomb), bombs);
  step(1);
  EXPECT_EQ(recorder.count("eraseStart"), 0);
}

TEST_F(StageMaskLayerTest, TheBombPreviewsItsSquareOrTheWholeBoardOverABombPiece) {
  buildDefault();
  owner.clickProp(PropManager::kBomb);
  touchDown(5, 6);
  // Away from the edges the square is 3 by 3, which gives nine previews.
  EXPECT_EQ(previewCount(), 9u);
  touchMove(0, 1);  // at the edge the square is cut, and the iron in it is spared
  // Around (0, 1) only columns 0 to 1 and rows 0 to 2 are on the board. That makes 6 cells, and
  // without the iron at (0, 0) 5 remain.
  EXPECT_EQ(previewCount(), 5u);
  touchMove(3, 3);
  // Of the 64 pieces only the iron is left out; the bomb piece under the finger counts as well.
  EXPECT_EQ(previewCount(), 63u);  // every piece but the iron
}

TEST_F(StageMaskLayerTest, ReleasingOverATargetUsesThePropThereAndEndsTheMask) {
  buildDefault();
  const int bombs = PropManager::propMgr()->getPropItemAmount(PropManager::kBomb);
  owner.clickProp(PropManager::kBomb);
  touchDown(5, 6);
  touchUp(5, 6);
  // The bomb is used up at the release, while the explosion is looked for one step later.
  EXPECT_EQ(PropManager::propMgr()->getPropItemAmount(PropManager::kBomb), bombs - 1);
  EXPECT_FALSE(mask->isVisible());
  EXPECT_TRUE(inNormal());
  step(1);
  EXPECT_EQ(recorder.count("explode(5,6)"), 1);
}

TEST_F(StageMaskLayerTest, ABrushReleaseOnAStarOpensTheChooserAndLeavesTheStageNormal) {
  buildDefault();
  owner.clickProp(PropManager::kBrush);
  touchDown(4, 3);
  touchUp(4, 3);
  // The chooser receives the colour of the touched piece, 5. The stage is back to normal although
  // no new colour has been picked yet.
  EXPECT_EQ(chosenColours, std::vector<int>{5});
  EXPECT_TRUE(inNormal());
  EXPECT_FALSE(mask->isVisible());
}

class StageMaskPetTest : public StageMaskLayerTest {
 protected:
  void SetUp() override {
    StageMaskLayerTest::SetUp();
    buildDefault();
    // The places are given before the monkey is clicked, since that click is what brings up the
    // copies. The monkey must also be charged first, or it would have no skill to use.
    PetManager::petMgr()->setCurPets({9, 2, 3});
    mask->initPetViewsInfo({{2, engine::Vec2(150, 720)}, {9, engine::Vec2(50, 720)}});
    below = addTouchCatcher(-30);  // where the top bar's own pet nodes take taps
    monkey = chargedPet(9);
    owner.clickPet(9);  // the monkey charges another pet: the ox (2) and the tiger (3, no place on screen)
  }
  CatchAllTouches* below = nullptr;
  PetEntity* monkey = nullptr;
};

TEST_F(StageMaskPetTest, CopiesOfThePetsThatMayBeChosenStandAboveTheMaskAtTheirPlaces) {
  ASSERT_TRUE(mask->isVisible());
  const auto& copies = mask->getHighlightNode()->getChildren();
  ASSERT_EQ(copies.size(), 1u);  // the tiger has no place on screen
  auto* copy = dynamic_cast<StagePetNode*>(copies[0]);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getPetId(), 2);
  // The catcher in SetUp sits at -30. The lower number -41 puts the copy ahead of it, so a tap on
  // the copy is not taken by the node underneath.
  EXPECT_EQ(copy->getTouchPriority(), -41);
  EXPECT_TRUE(near(copy->convertToWorldSpaceAR(engine::Vec2()), engine::Vec2(150, 720)));
}

TEST_F(StageMaskPetTest, TappingACopyChoosesThatPetAndEndsTheMask) {
  PetEntity* ox = PetManager::petMgr()->getPetById(2);
  host.tap(150, 720);
  EXPECT_EQ(monkey->getEnergy(), 0);
  // The monkey gives up all its energy, but the ox gains the amount of the monkey's skillPower and
  // not what the monkey had stored.
  EXPECT_EQ(ox->getEnergy(), monkey->getPetData().skillPower);
  EXPECT_TRUE(inNormal());
  EXPECT_FALSE(mask->isVisible());
  EXPECT_EQ(below->began, 0);
  // The mask is hidden at once, but the copies are checked for removal only after two more steps.
  step(2);
  EXPECT_EQ(mask->getHighlightNode()->getChildrenCount(), 0u);
}

TEST_F(StageMaskPetTest, ATapBesideTheCopiesCancels) {
  host.tap(400, 720);
  // Cancelling leaves the monkey fully charged, so the skill can be tried again.
  EXPECT_EQ(monkey->getEnergy(), monkey->getPetData().maxEnergy);
  EXPECT_TRUE(inNormal());
  EXPECT_FALSE(mask->isVisible());
  // The cancelling tap is swallowed too and does not act on anything below the mask.
  EXPECT_EQ(below->began, 0);
}

}  // namespace
