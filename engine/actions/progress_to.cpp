// ProgressTo and ProgressFromTo.
#include "engine/actions/progress_to.h"

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace engine {

// Moves a target's percentage in a straight line from a start value to an end value. The end value
// is fixed at creation, while startWithTarget looks up the target's percentage interface and reads
// the start value, so it has to run before update. The variant with a given start reuses this path
// and replaces only the start value.
ProgressTo* ProgressTo::create(float duration, float percentage) {
  return createWith<ProgressTo>(&ProgressTo::initWithDuration, duration, percentage);
}

bool ProgressTo::initWithDuration(float duration, float percentage) {
  ActionInterval::initWithDuration(duration);
  to_ = percentage;
  return true;
}

ProgressTo* ProgressTo::clone() const { return create(duration_, to_); }

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  progressTarget_ = dynamic_cast<ProgressTarget*>(target);
  if (!progressTarget_) {
    ZS_LOG_ERROR("ProgressTo: the target node shows no percentage");
    return;
  }
  from_ = progressTarget_->getPercentage();
}

void ProgressTo::update(float t) {
  // From 20 to 80, t = 0.5 sets 20 + 60 * 0.5 = 50.
  if (target_ && progressTarget_) progressTarget_->setPercentage(from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
  ProgressFromTo* action = createWith<ProgressFromTo>(&ProgressFromTo::initWithDuration, duration, toPercentage);
  action->fixedFrom_ = fromPercentage;
  return action;
}

ProgressFromTo* ProgressFromTo::clone() const { return create(duration_, fixedFrom_, to_); }

void ProgressFromTo::startWithTarget(Node* target) {
  ProgressTo::startWithTarget(target);
  // Has to follow the base call, which writes the target's current percentage into from_.
  from_ = fixedFrom_;
}

}  // namespace engine
