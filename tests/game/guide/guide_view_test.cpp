// Tutorial overlays: target rectangle alignment, mask, finger, text placement, the touch filter, and the props animation.
#include "guide/guide_view.h"

#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/sprite.h"
#include "game/app/shell_fixture.h"
#include "guide/guide_mgr.h"
#include "guide/props_guide_view.h"
#include "stage_view/i_stage_layer.h"
#include "stage_view/stage_layers_mgr.h"
#include "support/touch_catcher.h"
#include "ui/ui_layout.h"

namespace {

// Catches whatever gets through, where a panel would.
using Catcher = test_support::TouchCatcher;

// Registered with StageLayersMgr to count how often the stage layers are told that an overlay has
// gone.
class OverlayRemovedListener : public IStageLayer {
 public:
  void onGuideViewRemoved() override { ++removed; }
  int removed = 0;
};

// Guide rows of the test's own (ids from 100, start event 99, so the game never starts them).
std::string row(int id, int endTrigger, int align, const char* rect, int mask, int finger, int text) {
  return "insert into guide values (" + std::to_string(id) + ", 0, 99, " + std::to_string(endTrigger) + ", 0, 1, " +
         std::to_string(align) + ", '" + rect + "', " + std::to_string(mask) + ", " + std::to_string(finger) + ", " +
         std::to_string(text) + ", 'guide/guide_text_1.png', 'test');";
}

// The tests either create a GuideView directly to inspect its parts, or put it on the scene's
// guide layer and tap through the host to see what gets past it.
class GuideViewTest : public shell_fixture::ShellTest {
 protected:
  void launchWithRows(const std::string& rows, int width = 480, int height = 800) {
    prepareData();
    // The rows have to be in config.db before launch() reads it, and the file has to be prepared
    // before rows can be added.
    shell_fixture::execOn("config.db", rows);
    useProbes();
    launch(width, height);
    // Launching starts the menu's own guide. Finishing it empties the guide layer, so shown() then
    // finds only the test's overlay.
    GuideMgr::theMgr()->finishGuide();  // the first tutorial step of the menu
    scene->closeDialog();
  }
  GuideView* shown() const {
    const auto& children = scene->getGuideLayer()->getChildren();
    return children.empty() ? nullptr : dynamic_cast<GuideView*>(children[0]);
  }
};

TEST_F(GuideViewTest, TheTargetRectangleFollowsItsAlignmentOnATallerScreen) {
  launchWithRows(row(100, 91, 0, "100,300,80,60", 1, 0, 0) + row(101, 91, 2, "100,300,80,60", 1, 0, 0) +
                     row(102, 91, 1, "100,300,80,60", 1, 0, 0),
                 480, 854);
  // The screen is 54 taller than the 800 the rectangles are laid out for. Alignment 0 moves the
  // target by half of that (300 + 27), 2 by all of it (300 + 54), and 1 leaves it in place.
  const struct {
    int id;
    float y;
  } cases[] = {{100, 327}, {101, 354}, {102, 300}};
  for (const auto& c : cases) {
    GuideView* view = GuideView::create(c.id);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getTargetRect(), engine::Rect(100, c.y, 80, 60)) << c.id;
    EXPECT_EQ(view->getContentSize(), engine::Size(480, 854));
  }
}

TEST_F(GuideViewTest, TheMaskDarkensAllButTheTargetRectangle) {
  launchWithRows(row(100, 91, 1, "100,300,80,60", 1, 0, 0) + row(101, 91, 1, "100,300,80,60", 0, 0, 0));
  GuideView* masked = GuideView::create(100);
  auto* clip = dynamic_cast<engine::ClippingNode*>(masked->getMask());
  ASSERT_NE(clip, nullptr);
  // The stencil is the target rectangle, and inverting the clip draws the dark layer everywhere
  // but there. Without the inversion the target itself would be darkened.
  EXPECT_TRUE(clip->isInverted());
  ASSERT_NE(clip->getStencil(), nullptr);
  EXPECT_EQ(clip->getStencil()->getBoundingBox(), engine::Rect(100, 300, 80, 60));
  EXPECT_EQ(GuideView::create(101)->getMask(), nullptr);
}

TEST_F(GuideViewTest, TouchesPassOnlyInsideTheTargetEvenWithoutAMask) {
  // End trigger 31 is not the one that a touch on the overlay fires, so the overlay stays up
  // through the taps. Row 101 has no mask, which shows that the filter works without one.
  launchWithRows(row(100, 31, 1, "100,300,80,60", 1, 0, 0) + row(101, 31, 1, "100,300,80,60", 0, 0, 0));
  for (int id : {100, 101}) {
    SCOPED_TRACE(id);
    Catcher below;
    scene->showGuideView(id);
    // The target covers x 100 to 180 and y 300 to 360.
    host->tap(140, 330);  // inside
    EXPECT_EQ(below.touches, 1);
    host->tap(300, 600);  // outside
    // One unit left of the target's edge, so the filter has to use the exact rectangle with no
    // margin.
    host->tap(99, 330);
    EXPECT_EQ(below.touches, 1);
    EXPECT_NE(shown(), nullptr);
    scene->removeGuideView();
  }
}

TEST_F(GuideViewTest, AnyTouchOnTheOverlayEndsAGuideWaitingForIt) {
  // End trigger 91 is the one that a touch on the overlay fires.
  launchWithRows(row(100, 91, 1, "100,300,80,60", 1, 1, 1));
  OverlayRemovedListener listener;
  StageLayersMgr::theMgr()->addLayer(&listener);
  Catcher below;
  // Started through the manager and not by showGuideView(), because the touch must end a running
  // guide and mark it finished.
  GuideMgr::theMgr()->startGuide(99);
  ASSERT_TRUE(GuideMgr::theMgr()->isRunning());
  ASSERT_NE(shown(), nullptr);

  // Outside the target, so the touch both ends the guide and is swallowed.
  host->tap(300, 600);
  EXPECT_FALSE(GuideMgr::theMgr()->isRunning());
  EXPECT_TRUE(GuideMgr::theMgr()->isFinished(100));
  EXPECT_EQ(shown(), nullptr);
  EXPECT_EQ(below.touches, 0);  // the touch that ended it went no further
  EXPECT_EQ(listener.removed, 1);
  StageLayersMgr::theMgr()->removeLayer(&listener);
}

// Uses launch() directly, since launchWithRows() would finish the very guide under test. The tap
// lies inside the target, so the overlay ends its guide and still lets the same touch through to
// the button.
TEST_F(GuideViewTest, TheFirstTutorialTapOnPlayBothEndsTheGuideAndStartsTheGame) {
  useProbes();
  launch();
  scene->closeDialog();
  ASSERT_NE(shown(), nullptr);
  host->tap(240, 195);  // the play button, inside the first guide's rectangle
  host->stepFrames(1);
  EXPECT_FALSE(GuideMgr::theMgr()->isRunning());
  // Stops the test before made[0] is read from an empty list.
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->kind, kPanelPreStage);
}

TEST_F(GuideViewTest, FingerModesPlaceTheFingerOrTheHand) {
  launchWithRows(row(100, 91, 1, "100,300,80,60", 1, 1, 0) + row(101, 91, 1, "100,300,80,60", 1, 2, 0) +
                 row(102, 91, 1, "100,300,80,60", 1, 0, 0));
  GuideView* finger = GuideView::create(100);
  engine::Node* f = finger->getLayout()->getChildById(GuideView::kFingerId);
  EXPECT_TRUE(f->isVisible());
  EXPECT_FALSE(finger->getLayout()->getChildById(GuideView::kHandId)->isVisible());
  EXPECT_EQ(f->getAnchorPoint(), engine::Vec2(0, 1));
  // The finger's upper left corner sits on the target's lower right corner: x is 100 + 80, y stays
  // 300.
  EXPECT_EQ(f->getPosition(), engine::Vec2(180, 300));
  EXPECT_EQ(f->getNumberOfRunningActions(), 1u);

  GuideView* hand = GuideView::create(101);
  engine::Node* h = hand->getLayout()->getChildById(GuideView::kHandId);
  EXPECT_FALSE(hand->getLayout()->getChildById(GuideView::kFingerId)->isVisible());
  EXPECT_TRUE(h->isVisible());
  const engine::Size s = h->getContentSize();
  // The hand is placed from the target's lower left corner by a share of its own size, so the
  // expected position follows the picture if that is replaced.
  EXPECT_NEAR(h->getPositionX(), 100 + 0.34f * s.width, 0.01f);
  EXPECT_NEAR(h->getPositionY(), 300 + 0.25f * s.height, 0.01f);

  GuideView* none = GuideView::create(102);
  EXPECT_FALSE(none->getLayout()->getChildById(GuideView::kFingerId)->isVisible());
  EXPECT_FALSE(none->getLayout()->getChildById(GuideView::kHandId)->isVisible());
}

// With the target at y 100 to 160 there is 640 free above and 100 below, so the text stands above
// it at 160 + 30 = 190. With the target at 600 to 660 only 140 is left above, so the text hangs
// from 600 - 30 = 570. The anchor changes with the side, which makes the box grow away from the
// target.
TEST_F(GuideViewTest, TheTextGoesOnTheRoomierSideOfTheTarget) {
  launchWithRows(row(100, 91, 1, "100,100,80,60", 1, 0, 1) + row(101, 91, 1, "100,600,80,60", 1, 0, 1) +
                 row(102, 91, 1, "100,600,80,60", 1, 0, 0));
  GuideView* low = GuideView::create(100);
  ASSERT_NE(low->getTextDialog(), nullptr);
  EXPECT_EQ(low->getTextDialog()->getAnchorPoint(), engine::Vec2(0, 0));
  EXPECT_EQ(low->getTextDialog()->getPosition(), engine::Vec2(0, 190));
  auto* text = dynamic_cast<engine::Sprite*>(low->getTextDialog()->getChildById(GuideView::kTextSpriteId));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getFile(), "guide/guide_text_1.png");

  GuideView* high = GuideView::create(101);
  EXPECT_EQ(high->getTextDialog()->getAnchorPoint(), engine::Vec2(0, 1));
  EXPECT_EQ(high->getTextDialog()->getPosition(), engine::Vec2(0, 570));

  EXPECT_EQ(GuideView::create(102)->getTextDialog(), nullptr);
}

TEST_F(GuideViewTest, AnUnknownGuideGivesAnEmptyOverlayThatStillBlocks) {
  launchWithRows("");
  Catcher below;
  // No row has this id, so there is no target for a touch to pass through, and the overlay blocks
  // the whole screen.
  scene->showGuideView(4242);
  ASSERT_NE(shown(), nullptr);
  host->tap(240, 400);
  EXPECT_EQ(below.touches, 0);
}

TEST_F(GuideViewTest, ThePropsAnimationFliesOneSignToEachPointThenFinishesOnce) {
  useProbes();
  launch();
  PropsGuideView* view = PropsGuideView::create();
  view->items = {{100, 100}, {240, 100}, {380, 100}};
  int finished = 0;
  view->onFinish = [&finished] { ++finished; };
  // The view leaves its parent when it finishes. This reference keeps it alive, so that
  // getParent() can still be asked afterwards.
  engine::RefPtr<PropsGuideView> keep(view);
  scene->addOverlay(view);

  // Counts only children that show the sign picture, so other sprites in the view do not disturb
  // the number.
  auto signs = [&] {
    int n = 0;
    for (engine::Node* child : view->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (sprite && sprite->getFile() == PropsGuideView::kPicture) ++n;
    }
    return n;
  };
  EXPECT_EQ(signs(), 1);
  host->stepSeconds(2.0f);
  EXPECT_EQ(signs(), 1);  // grown and waiting
  host->stepSeconds(0.2f);
  // The first sign waits alone for two seconds; shortly after that there is one for each of the
  // three points.
  EXPECT_EQ(signs(), 3);
  host->stepSeconds(0.5f);
  for (engine::Node* child : view->getChildren()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    if (!sprite) continue;
    // The signs have landed: shrunk to 0.3 and at the height shared by the three points. onFinish
    // must still wait at this time.
    EXPECT_NEAR(sprite->getScale(), 0.3f, 0.001f);
    EXPECT_NEAR(sprite->getPositionY(), 100.f, 0.01f);
  }
  EXPECT_EQ(finished, 0);
  host->stepSeconds(2.6f);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(view->getParent(), nullptr);
  // One more second shows that the callback does not run again once the view has been removed.
  host->stepSeconds(1.0f);
  EXPECT_EQ(finished, 1);
}

}  // namespace
