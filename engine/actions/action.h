// Action base classes: Action, FiniteTimeAction, ActionInterval, ActionInstant.
#pragma once

#include "engine/core/ref.h"

namespace engine {

class Node;

// Something that changes a node over time. Run it with Node::runAction (the action manager retains
// it until it ends). An action runs on one node at a time; use clone() to run the same kind of
// action elsewhere or again.
//
// Timing: runAction calls startWithTarget at once; the first step comes with the next frame and
// adds that frame's dt. An interval action of duration D therefore finishes in the frame in which
// the accumulated frame time reaches D (1.0 s at 1/60 s frames: the 60th frame after runAction).
class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  // A fresh, not yet started copy with the same parameters (inner actions copied too), autoreleased.
  virtual Action* clone() const = 0;

  virtual bool isDone() const;
  // Binds the action to the node and takes the start values from it.
  virtual void startWithTarget(Node* target);
  // Called once the action ends or is stopped; the target is forgotten.
  virtual void stop();
  // Advances by dt seconds (called once per frame by the action manager).
  virtual void step(float dt);
  // t: progress 0…1 (easings may go slightly outside).
  virtual void update(float t);

  Node* getTarget() const { return target_; }
  void setTarget(Node* target) { target_ = target; }
  Node* getOriginalTarget() const { return originalTarget_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;

  Node* target_ = nullptr;
  Node* originalTarget_ = nullptr;
  int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void setDuration(float duration) { duration_ = duration; }
  FiniteTimeAction* clone() const override = 0;

 protected:
  float duration_ = 0.0f;
};

// Runs over a duration. Elapsed time is kept in double precision so that many frames of 1/60 s add
// up to the duration in the expected frame.
class ActionInterval : public FiniteTimeAction {
 public:
  // Differences below this count as reached (frame sums of float dt are not exact).
  static constexpr double kTimeEpsilon = 1e-6;

  bool initWithDuration(float duration);
  bool isDone() const override;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  double getElapsed() const { return elapsed_; }
  ActionInterval* clone() const override = 0;

 protected:
  double elapsed_ = 0.0;
};

// Happens at once: its first step calls update(1) and it is done.
class ActionInstant : public FiniteTimeAction {
 public:
  bool isDone() const override { return done_; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  ActionInstant* clone() const override = 0;

 private:
  bool done_ = false;
};

}  // namespace engine
