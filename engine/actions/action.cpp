// Base action classes: target binding and the frame-time bookkeeping of interval and instant actions.
#include "engine/actions/action.h"

#include <algorithm>

namespace engine {

// An action is bound to a node by startWithTarget and advanced by step, which turns time into
// progress and passes it to update. Starting again resets the elapsed time or done flag, so an
// action can be rerun.
bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target) {
  target_ = target;
  originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
  duration_ = std::max(0.0f, duration);
  elapsed_ = 0.0;
  return true;
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeEpsilon >= duration_; }

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0.0;
}

void ActionInterval::step(float dt) {
  elapsed_ += dt;
  double t = 1.0;
  // With duration 0.5 and elapsed 0.25, t is 0.5. A zero duration skips the division, and the
  // epsilon matches isDone, so the finishing step passes exactly 1.
  if (duration_ > 0.0f && elapsed_ + kTimeEpsilon < duration_) t = std::clamp(elapsed_ / duration_, 0.0, 1.0);
  update(static_cast<float>(t));
}

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

void ActionInstant::step(float) {
  done_ = true;
  update(1.0f);
}

}  // namespace engine
