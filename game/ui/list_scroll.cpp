// The arithmetic of the scrolling lists (see list_scroll.h).
#include "ui/list_scroll.h"

#include <algorithm>
#include <cmath>

namespace list_scroll {

Range scrollRange(float viewHeight, float contentHeight) {
  float lo = viewHeight - contentHeight;
  return {lo, contentHeight > viewHeight ? 0.f : lo};
}

float springBack(float y, float viewHeight, float contentHeight) {
  Range r = scrollRange(viewHeight, contentHeight);
  return std::min(std::max(y, r.lo), r.hi);
}

bool outOfRange(float y, float viewHeight, float contentHeight) {
  if (contentHeight <= viewHeight) return true;
  return y < viewHeight - contentHeight || y > 0.f;
}

float releaseVelocity(float dy, float heldTime) {
  // A touch that began and ended within one frame has held for no time: a real move is a flick at
  // full speed, no move at all is no speed (rather than 0 / 0).
  float v;
  if (heldTime > 0.f) {
    v = dy / heldTime;
  } else {
    v = dy == 0.f ? 0.f : std::copysign(kMaxReleaseSpeed, dy);
  }
  if (std::fabs(v) > kMaxReleaseSpeed) v = std::copysign(kMaxReleaseSpeed, v);
  if (std::fabs(v) < kMinCoastSpeed) v = 0.f;
  return v;
}

float coastVelocity(float velocity, float dt) { return velocity - 2.f * dt * velocity; }

bool isTap(float dy) { return std::fabs(dy) <= kTapDistance; }

int pageTarget(float dy, int currentIndex) {
  if (std::fabs(dy) < kPageDistance) return currentIndex;
  return dy > 0.f ? currentIndex + 1 : currentIndex - 1;
}

float toNodeDuration(int itemCount, int index) {
  return static_cast<float>(itemCount - index) * kToNodeSecondsPerItem;
}

}  // namespace list_scroll
