// The arithmetic of the scrolling lists: scroll range, spring-back, release speed, coasting, taps and paging.
#pragma once

namespace list_scroll {

// The container's allowed y range: content taller than the window may scroll from its bottom edge
// (lo) to its top edge (hi = 0); shorter content has exactly one place, its top at the window's top.
struct Range {
  float lo;
  float hi;
};
Range scrollRange(float viewHeight, float contentHeight);
float springBack(float y, float viewHeight, float contentHeight);

// Coasting stops outside the range; content no taller than its window always counts as outside.
bool outOfRange(float y, float viewHeight, float contentHeight);

constexpr float kMaxReleaseSpeed = 1000.f;  // points per second
constexpr float kMinCoastSpeed = 100.f;     // slower releases do not coast
constexpr float kCoastStopSpeed = 1.f;
constexpr float kTapDistance = 10.f;        // a release this close to the start is a tap
constexpr float kPageDistance = 100.f;      // a pet list drag this long turns the page
constexpr float kToNodeSecondsPerItem = 0.01f;

// The speed a release leaves behind: drag distance over the time held, clamped, and dropped when slow.
float releaseVelocity(float dy, float heldTime);
// One frame of coasting: the speed after friction (the container then moves by the result × dt).
float coastVelocity(float velocity, float dt);
bool isTap(float dy);
// The pet list's target index after a drag of dy points from the current item.
int pageTarget(float dy, int currentIndex);
float toNodeDuration(int itemCount, int index);

}  // namespace list_scroll
