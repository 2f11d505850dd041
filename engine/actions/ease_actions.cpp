// Easing curves.
#include "engine/actions/ease_actions.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {
// Reshapes the progress of an interval action without changing its length. ActionEase takes over
// the inner action's duration, starts and stops it along with itself, and passes each progress
// value through the virtual ease() before handing it on. The concrete easings supply only the
// curve, a create() and a clone() that also clones the inner action.
constexpr float kBackOvershoot = 1.70158f;

// T supplies only the type to build; the init it runs is the one in ActionEase. The result is
// nullptr when the inner action is null.
template <class T>
T* makeEase(ActionInterval* action) {
  return createWith<T>(&T::initWithAction, action);
}
}  // namespace

bool ActionEase::initWithAction(ActionInterval* action) {
  if (!action) {
    ZS_LOG_ERROR("ease action: null inner action");
    return false;
  }
  inner_.reset(action);
  ActionInterval::initWithDuration(action->getDuration());
  return true;
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::stop() {
  // Tested before the base stop(), so an easing that is not running does not stop its inner
  // action.
  if (target_) inner_->stop();
  ActionInterval::stop();
}

// The inner action is driven through update() alone, never step(), so its own clock plays no part.
// Back curves can hand it values below 0 or above 1, and it must cope with them.
void ActionEase::update(float t) { inner_->update(ease(t)); }

// ---- power curves

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
  EaseIn* e = makeEase<EaseIn>(action);
  // A null inner action gives no easing to set the rate on.
  if (e) e->rate_ = rate;
  return e;
}
EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }
float EaseIn::ease(float t) const { return std::pow(t, rate_); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
  EaseOut* e = makeEase<EaseOut>(action);
  if (e) e->rate_ = rate;
  return e;
}
EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }
// With rate 2, t = 0.25 already gives 0.5: a fast start and a slow end for rates above 1.
float EaseOut::ease(float t) const { return std::pow(t, 1.0f / rate_); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
  EaseInOut* e = makeEase<EaseInOut>(action);
  if (e) e->rate_ = rate;
  return e;
}
EaseInOut* EaseInOut::clone() const { return create(inner_->clone(), rate_); }
float EaseInOut::ease(float t) const {
  // Doubling t lets each half run a full power curve at half height. With rate 2, t = 0.25 gives
  // 0.125 and t = 0.75 gives 0.875.
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * std::pow(t, rate_);
  return 1.0f - 0.5f * std::pow(2.0f - t, rate_);
}

// ---- exponential

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) { return makeEase<EaseExponentialIn>(action); }
EaseExponentialIn* EaseExponentialIn::clone() const { return create(inner_->clone()); }
float EaseExponentialIn::ease(float t) const {
  // The formula gives 2^-10, about 0.001, at t = 0, so the start is set to exactly 0.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return std::pow(2.0f, 10.0f * (t - 1.0f));
}

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
  return makeEase<EaseExponentialOut>(action);
}
EaseExponentialOut* EaseExponentialOut::clone() const { return create(inner_->clone()); }
float EaseExponentialOut::ease(float t) const {
  if (t <= 0.0f) return 0.0f;
  // The formula stops just short of 1, at about 0.999, so the end is pinned for the inner action
  // to reach its goal.
  if (t >= 1.0f) return 1.0f;
  return 1.0f - std::pow(2.0f, -10.0f * t);
}

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action) {
  return makeEase<EaseExponentialInOut>(action);
}
EaseExponentialInOut* EaseExponentialInOut::clone() const { return create(inner_->clone()); }
float EaseExponentialInOut::ease(float t) const {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  // Both halves meet at 0.5; t = 0.25 gives 0.5 × 2^-5, about 0.016.
  if (t < 0.5f) return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
  return 1.0f - 0.5f * std::pow(2.0f, -10.0f * (2.0f * t - 1.0f));
}

// ---- back

EaseBackIn* EaseBackIn::create(ActionInterval* action) { return makeEase<EaseBackIn>(action); }
EaseBackIn* EaseBackIn::clone() const { return create(inner_->clone()); }
float EaseBackIn::ease(float t) const {
  if (t >= 1.0f) return 1.0f;
  const float s = kBackOvershoot;
  // Negative while t is below s / (s + 1), about 0.63; t = 0.5 gives about -0.088.
  return t * t * ((s + 1.0f) * t - s);
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return makeEase<EaseBackOut>(action); }
EaseBackOut* EaseBackOut::clone() const { return create(inner_->clone()); }
float EaseBackOut::ease(float t) const {
  if (t >= 1.0f) return 1.0f;
  const float s = kBackOvershoot;
  // Shifts t to the range -1 to 0, which turns the EaseBackIn curve around: t = 0.5 gives about
  // 1.088.
  t -= 1.0f;
  return t * t * ((s + 1.0f) * t + s) + 1.0f;
}

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) { return makeEase<EaseBackInOut>(action); }
EaseBackInOut* EaseBackInOut::clone() const { return create(inner_->clone()); }
float EaseBackInOut::ease(float t) const {
  if (t >= 1.0f) return 1.0f;
  // The larger factor deepens the swing because each half is scaled by 0.5; t = 0.25 gives about
  // -0.1.
  const float s = kBackOvershoot * 1.525f;
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
  t -= 2.0f;
  return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

}  // namespace engine
