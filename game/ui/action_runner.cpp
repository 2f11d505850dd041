// Action runner: the game's own frame-driven queue of delays, frame waits and calls.
#include "ui/action_runner.h"

#include <utility>

#include "engine/core/director.h"
#include "engine/core/log.h"

// ---------------------------------------------------------------- DelayAction

DelayAction* DelayAction::withDelay(float d) {
  // A negative delay would make step() answer a negative time, which the runner would add to the
  // frame instead of taking off.
  if (d < 0.0f) {
    ZS_LOG_WARN("DelayAction::withDelay: negative delay %g counts as 0", d);
    d = 0.0f;
  }
  auto* action = new DelayAction();
  action->left = d;
  action->total = d;
  action->autorelease();
  return action;
}

// Testing for exactly 0 works because step() assigns 0 at the end of the wait and never relies on
// the subtraction landing there.
bool DelayAction::isDone() { return stopped || left == 0.0f; }

// When left equals dt the wait ends in this frame. With 0.1 s left and a frame of 0.25 s it
// answers 0.1, so the next action gets the other 0.15 s.
float DelayAction::step(float dt) {
  if (left > dt) {
    left -= dt;
    return dt;
  }
  const float consumed = left;
  left = 0.0f;
  return consumed;
}

void DelayAction::reset() {
  stopped = false;
  left = total;
}

// ---------------------------------------------------------------- DelayNFrames

DelayNFrames* DelayNFrames::delay(int n) {
  auto* action = new DelayNFrames();
  action->framesLeft = n;
  action->total = n;
  action->autorelease();
  return action;
}

// framesLeft may start at 0 or below; counting past 0 would never end, so anything ≤ 0 is done.
bool DelayNFrames::isDone() { return stopped || framesLeft <= 0; }

// Answering all of dt ends the runner's loop for this frame. With delay(2) the count goes 2, 1, 0
// over two frames, and the next action starts in the third.
float DelayNFrames::step(float dt) {
  if (framesLeft > 0) --framesLeft;
  return dt;
}

void DelayNFrames::reset() { framesLeft = total; }

// ---------------------------------------------------------------- CallFuncAction

CallFuncAction* CallFuncAction::withFunctor(std::function<void()> f) {
  // Calling an empty std::function throws, so it is stopped here, before step() could meet it in
  // the middle of a frame.
  if (!f) {
    ZS_LOG_ERROR("CallFuncAction::withFunctor: empty callable refused");
    return nullptr;
  }
  auto* action = new CallFuncAction();
  action->func = std::move(f);
  action->autorelease();
  return action;
}

bool CallFuncAction::isDone() { return done; }

// Answering 0 leaves the runner's dt untouched, so the action behind this one can still run in the
// same frame.
float CallFuncAction::step(float) {
  done = true;
  func();
  return 0.0f;
}

void CallFuncAction::reset() { done = false; }

// ---------------------------------------------------------------- ActionRunner

ActionRunner* ActionRunner::create() {
  auto* runner = new ActionRunner();
  runner->autorelease();
  return runner;
}

ActionRunner::~ActionRunner() {
  // The scheduled callback captures this, so it must be gone before the runner is.
  if (scheduled) unscheduleSelf();
  for (IAction* action : queue) action->release();
  queue.clear();
}

void ActionRunner::queueAction(IAction* action) {
  if (!action) {
    ZS_LOG_ERROR("ActionRunner::queueAction: null action ignored");
    return;
  }
  if (queue.empty() && !scheduled) {
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false,
                                                                    [this](float dt) { update(dt); });
    scheduled = true;
  }
  // The factories answer autoreleased actions; this reference keeps one alive until its turn
  // comes.
  action->retain();
  queue.push_back(action);
}

void ActionRunner::update(float dt) {
  // A callable may release the runner's owner (and so the runner) or clear the queue mid-step.
  retain();
  // An action needs frame time left even if it consumes none. After a 0.5 s delay fed by two 0.25
  // s frames dt is 0, so a call queued behind it runs in the third frame.
  while (static_cast<double>(dt) > 0.001 && !queue.empty()) {
    IAction* front = queue.front();
    // If step() leads to clear(), the queue's reference is dropped while the action is still
    // running; this one keeps it alive.
    front->retain();
    const float consumed = front->step(dt);
    dt = dt - consumed;
    // The front is looked up again because step() may have emptied the queue, and clear() has then
    // already released the action.
    if (!queue.empty() && queue.front()->isDone()) {
      queue.front()->release();
      queue.pop_front();
    }
    front->release();
  }
  if (queue.empty() && scheduled) unscheduleSelf();
  // This may destroy the runner, so no member may be touched after it.
  release();
}

void ActionRunner::clear() {
  // The queue is emptied before the releases, so code run by an action's destructor finds no
  // half-released entries in it.
  std::deque<IAction*> dropped;
  dropped.swap(queue);
  for (IAction* action : dropped) action->release();
  if (scheduled) unscheduleSelf();
}

void ActionRunner::unscheduleSelf() {
  engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
  scheduled = false;
}

// ---------------------------------------------------------------- FunctionAction

FunctionAction* FunctionAction::create(std::function<void()> f) {
  if (!f) {
    ZS_LOG_ERROR("FunctionAction::create: empty callable refused");
    return nullptr;
  }
  auto* action = new FunctionAction();
  action->func = std::move(f);
  action->autorelease();
  return action;
}

FunctionAction* FunctionAction::clone() const { return create(func); }

void FunctionAction::update(float) {
  // A copy: the function may stop the action that holds it.
  std::function<void()> f = func;
  f();
}
