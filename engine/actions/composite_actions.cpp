// Composite actions: the children are driven by progress so that time carries over between them.
#include "engine/actions/composite_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {
// Drives child actions by handing each one its own progress, worked out from the parent's.
// Sequence, Spawn and Repeat are intervals whose length comes from their children, and their
// update() starts, advances and stops the children; RepeatForever has no length and works in
// step() instead. A child may stop its parent from within its own update, so target_ is tested
// again after such calls. Sequence and Spawn hold raw pointers that are retained on init and
// released in the destructor.
std::vector<FiniteTimeAction*> retainAll(const std::vector<FiniteTimeAction*>& actions, const char* who) {
  std::vector<FiniteTimeAction*> kept;
  for (FiniteTimeAction* a : actions) {
    if (!a) {
      ZS_LOG_ERROR("%s: null action skipped", who);
      continue;
    }
    a->retain();
    kept.push_back(a);
  }
  return kept;
}

// The copies are not retained here; the create() that receives them does so through retainAll.
std::vector<FiniteTimeAction*> cloneAll(const std::vector<FiniteTimeAction*>& actions) {
  std::vector<FiniteTimeAction*> copies;
  copies.reserve(actions.size());
  for (FiniteTimeAction* a : actions) copies.push_back(a->clone());
  return copies;
}

// Clearing the list makes a second call harmless, so init can use this as well as the destructors.
void releaseAll(std::vector<FiniteTimeAction*>& actions) {
  for (FiniteTimeAction* a : actions) a->release();
  actions.clear();
}

// A child without duration counts as complete, which also avoids dividing by zero. The clamp keeps
// small rounding errors from giving progress below 0 or above 1.
float fraction(double time, double duration) {
  if (duration <= 0.0) return 1.0f;
  return static_cast<float>(std::clamp(time / duration, 0.0, 1.0));
}
}  // namespace

// ---------------------------------------------------------------- Sequence

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return createWith<Sequence>(&Sequence::initWithActions, actions);
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
  return create(std::vector<FiniteTimeAction*>{one, two});
}

Sequence::~Sequence() { releaseAll(actions_); }

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
  releaseAll(actions_);
  actions_ = retainAll(actions, "Sequence");
  starts_.clear();
  // Start times are summed in double so that long sequences gather little rounding error.
  // Durations 0.5, 0 and 1 give starts 0, 0.5 and 0.5 and a total of 1.5.
  double total = 0.0;
  for (FiniteTimeAction* a : actions_) {
    starts_.push_back(total);
    total += a->getDuration();
  }
  ActionInterval::initWithDuration(static_cast<float>(total));
  return true;
}

Sequence* Sequence::clone() const { return create(cloneAll(actions_)); }

// No child is started yet. Each is started in update() when its turn comes, so it reads the node's
// state as the earlier ones left it.
void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::stop() {
  // At most one child is running at a time: those before it were stopped when they finished, those
  // after it were never started.
  if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
  currentStarted_ = false;
  ActionInterval::stop();
}

void Sequence::update(float t) {
  // At full progress every remaining child is completed, whatever the rounding of the times says.
  const bool finishAll = t >= 1.0f;
  const double time = static_cast<double>(t) * duration_;
  while (current_ < actions_.size()) {
    Node* target = target_;
    if (!target) return;  // stopped by one of its own actions
    FiniteTimeAction* action = actions_[current_];
    if (!currentStarted_) {
      action->startWithTarget(target);
      currentStarted_ = true;
    }
    const double start = starts_[current_];
    const double end = start + action->getDuration();
    // The epsilon lets a child end in the frame where its end is reached but for rounding.
    if (finishAll || time + kTimeEpsilon >= end) {
      // The update may lead to this action being released by its owner; the extra reference keeps
      // it valid until the checks below are done.
      action->retain();
      action->update(1.0f);
      // The child's update may have stopped or restarted the sequence. Then the position is no
      // longer this child's, and stopping it or moving on would disturb the new state.
      if (target_ && currentStarted_ && actions_[current_] == action) {
        action->stop();
        ++current_;
        currentStarted_ = false;
      }
      action->release();
      // The next child is handled in the same call and gets the time left over. With durations 0.1
      // and 0.4 and t = 0.5, time is 0.25: the first finishes and the second gets 0.15 / 0.4 =
      // 0.375.
      continue;
    }
    action->update(fraction(time - start, action->getDuration()));
    return;
  }
}

// ---------------------------------------------------------------- Spawn

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  return createWith<Spawn>(&Spawn::initWithActions, actions);
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn::~Spawn() { releaseAll(actions_); }

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
  releaseAll(actions_);
  actions_ = retainAll(actions, "Spawn");
  // An empty spawn keeps the length 0.
  float longest = 0.0f;
  for (FiniteTimeAction* a : actions_) longest = std::max(longest, a->getDuration());
  ActionInterval::initWithDuration(longest);
  return true;
}

Spawn* Spawn::clone() const { return create(cloneAll(actions_)); }

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // The flags must match the children before update() reads them, and a restarted spawn must run
  // all of them again.
  finished_.assign(actions_.size(), false);
  for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    // finished_ is empty until the first start, so stopping a spawn that never ran touches no
    // child. Children that ended early are not stopped twice.
    if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
  }
  finished_.assign(actions_.size(), true);
  ActionInterval::stop();
}

void Spawn::update(float t) {
  const bool finishAll = t >= 1.0f;
  const double time = static_cast<double>(t) * duration_;
  // target_ is tested each round because a child may stop the whole spawn, after which the others
  // must not be updated.
  for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
    if (finished_[i]) continue;
    FiniteTimeAction* a = actions_[i];
    const double d = a->getDuration();
    // Shorter children end on their own time. With durations 1 and 2 and t = 0.5, the first is
    // completed and stopped while the second gets 0.5.
    if (finishAll || time + kTimeEpsilon >= d) {
      a->update(1.0f);
      // If the child's update stopped the spawn, stop() has already stopped this child and set its
      // flag.
      if (target_ && !finished_[i]) {
        a->stop();
        finished_[i] = true;
      }
    } else {
      a->update(fraction(time, d));
    }
  }
}

// ---------------------------------------------------------------- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  return createWith<Repeat>(&Repeat::initWithAction, action, times);
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
  if (!action) {
    ZS_LOG_ERROR("Repeat::create: null action");
    return false;
  }
  inner_.reset(action);
  times_ = times;
  ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
  return true;
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  completed_ = 0;
  // With zero times the inner action is never started, and update() has nothing to do.
  if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
  if (completed_ < times_) inner_->stop();
  // Marks all runs as done, so a second stop() leaves the inner action alone.
  completed_ = times_;
  ActionInterval::stop();
}

void Repeat::update(float t) {
  const bool finishAll = t >= 1.0f;
  const double d = inner_->getDuration();
  const double time = static_cast<double>(t) * duration_;
  while (completed_ < times_ && target_) {
    // For an inner duration of 0.5, 3 times and t = 0.5, time is 0.75: the first run ends at 0.5
    // and the second gets 0.25 / 0.5 = 0.5.
    const double loopEnd = (completed_ + 1) * d;
    if (!(finishAll || time + kTimeEpsilon >= loopEnd)) {
      inner_->update(fraction(time - completed_ * d, d));
      return;
    }
    Node* target = target_;
    inner_->update(1.0f);
    // The inner update stopped this repeat, and stop() has already stopped the inner action.
    if (!target_) return;
    inner_->stop();
    ++completed_;
    // Not restarted after the last run, so the node keeps the state that run ended with.
    if (completed_ < times_) inner_->startWithTarget(target);
  }
}

// ---------------------------------------------------------------- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
  return createWith<RepeatForever>(&RepeatForever::initWithAction, action);
}

bool RepeatForever::initWithAction(ActionInterval* action) {
  if (!action) {
    ZS_LOG_ERROR("RepeatForever::create: null action");
    return false;
  }
  inner_.reset(action);
  return true;
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  // target_ is set only while running, so the inner action is stopped just when it was started.
  if (target_) inner_->stop();
  Action::stop();
}

// Passes frame time straight to the inner action, since there is no overall progress to derive it
// from. At most 1000 restarts are made in one call, so a very short inner action cannot hold up
// the frame.
void RepeatForever::step(float dt) {
  Node* target = target_;
  if (!target) return;
  inner_->step(dt);
  // Start over as often as the frame's time allows (a run of zero duration starts over once a frame).
  for (int guard = 0; guard < 1000 && target_ && inner_->isDone(); ++guard) {
    // Read before the restart, which begins a new count of elapsed time. An inner duration of 0.5
    // with 0.7 elapsed leaves 0.2 for the next run.
    const double left = inner_->getElapsed() - inner_->getDuration();
    inner_->startWithTarget(target);
    // Without a duration each run would be done at once and the loop would spin, so the next run
    // waits for the next frame.
    if (inner_->getDuration() <= 0.0f || left <= ActionInterval::kTimeEpsilon) break;
    inner_->step(static_cast<float>(left));
  }
}

}  // namespace engine
