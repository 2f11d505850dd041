// Scrolling arithmetic: release speeds, spring-back range and pet paging thresholds.
#include "ui/list_scroll.h"

#include <gtest/gtest.h>

namespace {

// Checks the pure arithmetic behind list scrolling with tables of inputs and expected results:
// release speed, resting position and page choice.
TEST(ListScroll, ReleaseVelocityIsClampedAndSlowReleasesDoNotCoast) {
  struct Case {
    float dy, held, velocity;
  };
  // The cut-off of 100 applies to speed, not distance: -99 points in 0.5 s is -198 and still
  // coasts. With no held time, a drag gets full speed in its direction and no drag gives 0.
  for (const Case& c : {Case{200, 0.1f, 1000}, {-200, 0.1f, -1000}, {40, 1, 0}, {150, 1, 150},
                        {-99.f, 0.5f, -198.f}, {0, 0, 0}, {5, 0, 1000}, {-5, 0, -1000}}) {
    EXPECT_FLOAT_EQ(list_scroll::releaseVelocity(c.dy, c.held), c.velocity) << c.dy << " over " << c.held;
  }
}

TEST(ListScroll, SpringBackKeepsTallContentInsideItsRangeAndShortContentAtTheTop) {
  struct Case {
    float y, view, content, expected;
  };
  // Window 100 high: content 400 high may sit between -300 and 0; content 60 high only at 40.
  for (const Case& c : {Case{-600, 100, 400, -300}, {300, 100, 400, 0}, {-120, 100, 400, -120},
                        {0, 100, 60, 40}, {90, 100, 60, 40}, {0, 100, 100, 0}}) {
    EXPECT_FLOAT_EQ(list_scroll::springBack(c.y, c.view, c.content), c.expected) << c.y << " in " << c.content;
  }
  // Short content counts as out of range even at 40, where springBack puts it.
  EXPECT_TRUE(list_scroll::outOfRange(40, 100, 60));
  EXPECT_FALSE(list_scroll::outOfRange(-300, 100, 400));
  EXPECT_TRUE(list_scroll::outOfRange(-301, 100, 400));
  EXPECT_TRUE(list_scroll::outOfRange(0.5f, 100, 400));
}

TEST(ListScroll, PetPagingTurnsOnlyAtOneHundredPoints) {
  struct Case {
    float dy;
    int target;
  };
  // A drag of 400 still turns a single page.
  for (const Case& c : {Case{99, 3}, {-99, 3}, {100, 4}, {-100, 2}, {0, 3}, {400, 4}}) {
    EXPECT_EQ(list_scroll::pageTarget(c.dy, 3), c.target) << c.dy;
  }
}

}  // namespace
