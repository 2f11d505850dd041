// Frame-driven sequencer for game logic (delays, frame waits, calls) and the FunctionAction engine action.
#pragma once

#include <deque>
#include <functional>

#include "engine/actions/action.h"
#include "engine/core/ref.h"

// One step of work for an ActionRunner.
class IAction : public engine::Ref {
 public:
  // True when the action has nothing left to do.
  virtual bool isDone() = 0;
  // Advances by at most dt seconds; answers the time actually consumed (0 ≤ result ≤ dt).
  virtual float step(float dt) = 0;
  // Back to the initial state, so the action can run again.
  virtual void reset() = 0;
  virtual void stop() { stopped = true; }
  bool isStopped() const { return stopped; }

 protected:
  bool stopped = false;
};

// Waits a time. A delay that ends inside a frame hands the rest of that frame to the next action.
class DelayAction : public IAction {
 public:
  // A negative delay counts as 0 (logged).
  static DelayAction* withDelay(float d);
  bool isDone() override;
  float step(float dt) override;
  void reset() override;
  float getLeft() const { return left; }

 private:
  float left = 0.0f;
  float total = 0.0f;
};

// Waits whole frames: each step consumes the entire frame.
class DelayNFrames : public IAction {
 public:
  // n below 1 still waits one frame (the runner always steps an action before asking isDone).
  static DelayNFrames* delay(int n);
  bool isDone() override;
  float step(float dt) override;
  void reset() override;
  int getFramesLeft() const { return framesLeft; }

 private:
  int framesLeft = 0;
  int total = 0;
};

// Calls a function once, consuming no time.
class CallFuncAction : public IAction {
 public:
  // An empty function is refused: answers nullptr and logs an error.
  static CallFuncAction* withFunctor(std::function<void()> func);
  bool isDone() override;
  float step(float dt) override;
  void reset() override;

 private:
  bool done = false;
  std::function<void()> func;
};

// A first-in, first-out queue of IActions, advanced by the engine's per-frame update (priority 0)
// only while it holds work. Owners retain the runner, and call clear() before releasing it.
//
// Each frame: while more than 0.001 s of the frame is left and the queue is not empty, the front
// action steps with what is left and the time it consumed is taken off; when the front is then
// done it is dropped. The runner unschedules itself in the frame that empties the queue.
// Consequences: consecutive calls run in one frame; delays add up exactly over frames; a
// DelayNFrames pushes what follows into a later frame; a frame of 0.001 s or less does nothing.
class ActionRunner : public engine::Ref {
 public:
  static ActionRunner* create();
  ~ActionRunner() override;

  // Retains the action and appends it; schedules the runner when it was idle. nullptr is ignored
  // (logged), so a refused CallFuncAction cannot break the queue.
  void queueAction(IAction* action);
  void update(float dt);
  // Drops every pending action without running it and stops the per-frame update.
  void clear();

  bool isScheduled() const { return scheduled; }
  std::size_t pendingCount() const { return queue.size(); }

 private:
  ActionRunner() = default;
  void unscheduleSelf();

  std::deque<IAction*> queue;  // each retained while queued
  bool scheduled = false;
};

// Engine instant action that calls a stored function when it runs (typically last in a sequence).
class FunctionAction : public engine::ActionInstant {
 public:
  // An empty function is refused: answers nullptr and logs an error.
  static FunctionAction* create(std::function<void()> func);
  FunctionAction* clone() const override;
  void update(float t) override;

 private:
  FunctionAction() = default;
  std::function<void()> func;
};
