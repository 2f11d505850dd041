// Easings: wrap an interval action and reshape its progress curve.
#pragma once

#include "engine/actions/action.h"

namespace engine {

// Base of the easings: runs the inner action with eased progress.
class ActionEase : public ActionInterval {
 public:
  bool initWithAction(ActionInterval* action);
  // Starts the inner action on the same target, so it records its start values now.
  void startWithTarget(Node* target) override;
  void stop() override;
  // Shared by all easings here; a new curve needs only ease(), a create() and a clone().
  void update(float t) override;
  ActionInterval* getInnerAction() const { return inner_.get(); }
  // The easing curve: 0 → 0 and 1 → 1.
  virtual float ease(float t) const = 0;

 protected:
  // Held for the life of the easing. The easing drives it, so it should not be run on a node by
  // itself at the same time.
  RefPtr<ActionInterval> inner_;
};

// t^rate
class EaseIn : public ActionEase {
 public:
  static EaseIn* create(ActionInterval* action, float rate);
  EaseIn* clone() const override;
  float ease(float t) const override;

 private:
  // Above 1 starts slowly, 1 is linear, below 1 starts fast. Kept for clone().
  float rate_ = 2.0f;
};

// t^(1/rate)
class EaseOut : public ActionEase {
 public:
  static EaseOut* create(ActionInterval* action, float rate);
  EaseOut* clone() const override;
  float ease(float t) const override;

 private:
  // Used as a divisor, so it must not be 0.
  float rate_ = 2.0f;
};

// The EaseIn curve in the first half and its mirror image in the second, meeting at 0.5.
class EaseInOut : public ActionEase {
 public:
  static EaseInOut* create(ActionInterval* action, float rate);
  EaseInOut* clone() const override;
  float ease(float t) const override;

 private:
  float rate_ = 2.0f;
};

// Progress doubles with every tenth of the duration, so nearly all of the change comes at the end.
class EaseExponentialIn : public ActionEase {
 public:
  static EaseExponentialIn* create(ActionInterval* action);
  EaseExponentialIn* clone() const override;
  float ease(float t) const override;
};

// The distance left halves with every tenth of the duration, so most of the change comes at the
// start.
class EaseExponentialOut : public ActionEase {
 public:
  static EaseExponentialOut* create(ActionInterval* action);
  EaseExponentialOut* clone() const override;
  float ease(float t) const override;
};

// Slow at both ends with a steep middle; passes through 0.5 at half time.
class EaseExponentialInOut : public ActionEase {
 public:
  static EaseExponentialInOut* create(ActionInterval* action);
  EaseExponentialInOut* clone() const override;
  float ease(float t) const override;
};

// Pulls back a little before moving (overshoots below 0 at the start).
class EaseBackIn : public ActionEase {
 public:
  static EaseBackIn* create(ActionInterval* action);
  EaseBackIn* clone() const override;
  float ease(float t) const override;
};

// Overshoots past 1 and settles.
class EaseBackOut : public ActionEase {
 public:
  static EaseBackOut* create(ActionInterval* action);
  EaseBackOut* clone() const override;
  float ease(float t) const override;
};

// Dips below 0 in the first half and rises past 1 in the second, so the inner action leaves its
// range at both ends.
class EaseBackInOut : public ActionEase {
 public:
  static EaseBackInOut* create(ActionInterval* action);
  EaseBackInOut* clone() const override;
  float ease(float t) const override;
};

}  // namespace engine
