// ListSlideView: release speed, coasting, tap selection and animated jumps to an item.
#include "ui/list_slide_view.h"

#include <vector>

#include "ui_fixture.h"

namespace {

using ui_test::sizedNode;

constexpr float kFrame = 1.0f / 60.0f;

class ListSlideViewTest : public ui_test::UiTest {
 protected:
  // A 100 × 100 window at the origin holding `items` items of 50 points.
  ListSlideView* makeList(int items) {
    ListSlideView* list = ListSlideView::create(engine::Size(100, 100));
    for (int i = 0; i < items; ++i) list->addNode(sizedNode(100, 50));
    scene->addChild(list);
    return list;
  }
  // Touch down, hold for `frames` frames, move by dy and release.
  void flick(float fromY, float dy, int frames) {
    host.touchBegan(50, fromY);
    host.stepFrames(frames);
    host.touchMoved(50, fromY + dy);
    host.touchEnded(50, fromY + dy);
  }
  float containerY(ListSlideView* list) { return list->getContainer()->getPositionY(); }
};

TEST_F(ListSlideViewTest, ReleaseSpeedIsDragOverHeldTimeClampedToAThousand) {
  ListSlideView* list = makeList(40);  // content 2000
  struct Case {
    float dy;
    int frames;
    float velocity;
  };
  // 200 points in 0.1 s is 2000/s, clamped; 40 points in 1 s is below 100, so no coasting.
  for (const Case& c : {Case{200, 6, 1000}, {-200, 6, -1000}, {40, 60, 0}, {60, 30, 120}}) {
    list->toNode(20, false);  // well inside the range in both directions
    flick(50, c.dy, c.frames);
    EXPECT_NEAR(list->getHeldTime(), c.frames * kFrame, 1e-5) << c.dy;
    EXPECT_NEAR(list->getVelocity(), c.velocity, 0.05f) << c.dy << " over " << c.frames << " frames";
  }
}

TEST_F(ListSlideViewTest, AFlickCoastsWithFrictionUntilItIsSlow) {
  ListSlideView* list = makeList(40);  // y ranges over [-1900, 0]
  list->toNode(20, false);
  flick(50, 200, 6);
  const float released = containerY(list);
  host.stepFrames(1);
  const float v1 = 1000.f - 2.f * kFrame * 1000.f;
  EXPECT_NEAR(list->getVelocity(), v1, 0.01f);
  EXPECT_NEAR(containerY(list), released + v1 * kFrame, 0.01f);

  // Each frame keeps (1 - 2 dt) of the speed, so the whole coast is a geometric sum of about
  // v1 / (2 dt) × dt = v1 / 2 points, ending once the speed is down to 1 point/s.
  host.stepSeconds(5);
  EXPECT_LE(list->getVelocity(), 1.f);
  const float stopped = containerY(list);
  EXPECT_NEAR(stopped - released, v1 / 2.f, 1.f);
  host.stepFrames(10);
  EXPECT_FLOAT_EQ(containerY(list), stopped);
}

TEST_F(ListSlideViewTest, CoastingStopsOnceTheContentLeavesItsRangeAndIsNotSprungBack) {
  ListSlideView* list = makeList(40);
  list->toNode(8, false);  // y = -350: a 200-point flick and its coast carry it past 0
  flick(50, 200, 6);
  host.stepSeconds(2);
  EXPECT_FLOAT_EQ(list->getVelocity(), 0.f);
  const float stopped = containerY(list);
  EXPECT_GT(stopped, 0.f);
  EXPECT_LT(stopped, 30.f);  // stopped within a frame of leaving
  host.stepFrames(10);
  EXPECT_FLOAT_EQ(containerY(list), stopped);
}

TEST_F(ListSlideViewTest, ATapSelectsTheItemUnderItAndNeedsAHandler) {
  ListSlideView* list = makeList(3);  // items 1 and 2 fill the window, item 0 is below it
  host.tap(50, 25);
  EXPECT_EQ(list->getSelectedIndex(), -1);  // no handler: nothing happens

  std::vector<int> selected;
  list->onSelect = [&](int index) { selected.push_back(index); };
  host.tap(50, 25);
  host.tap(50, 75);
  // A release up to 10 points from the start is still a tap; 11 is a drag.
  host.touchBegan(50, 20);
  host.touchMoved(50, 30);
  host.touchEnded(50, 30);
  host.touchBegan(50, 20);
  host.touchMoved(50, 31);
  host.touchEnded(50, 31);
  EXPECT_EQ(selected, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(list->getSelectedIndex(), 1);
}

TEST_F(ListSlideViewTest, ToNodeTakesOneHundredthOfASecondPerItemToTheEnd) {
  ListSlideView* list = makeList(20);  // y ranges over [-900, 0]
  const float dt = 0.005f;

  list->toNode(0, true);  // 20 items from index 0: 0.2 s, ending with item 0 at the bottom
  host.stepFrames(39, dt);
  EXPECT_LT(containerY(list), 0.f);
  host.stepFrames(1, dt);
  EXPECT_FLOAT_EQ(containerY(list), 0.f);

  list->toNode(19, true);  // one item: 0.01 s
  host.stepFrames(1, dt);
  EXPECT_GT(containerY(list), -900.f);
  host.stepFrames(1, dt);
  EXPECT_FLOAT_EQ(containerY(list), -900.f);

  list->toNode(20, true);  // no such item: nothing happens
  list->toNode(-1, false);
  host.stepFrames(5, dt);
  EXPECT_FLOAT_EQ(containerY(list), -900.f);

  list->toNode(10, false);  // at once: item 10's top at the window's top
  EXPECT_FLOAT_EQ(containerY(list), 100.f - 500.f - 50.f);
}

}  // namespace
