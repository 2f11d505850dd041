// ProgressTo: drives anything that shows a percentage (the progress timer node) to a value.
#pragma once

#include "engine/actions/action.h"

namespace engine {

// Implemented by nodes that show a percentage 0…100.
class ProgressTarget {
 public:
  virtual ~ProgressTarget() = default;
  virtual void setPercentage(float percentage) = 0;
  virtual float getPercentage() const = 0;
};

// From the target's percentage when the action starts (or `from` for ProgressFromTo) to `to`.
// A target node that is not a ProgressTarget is left alone (logged once per start).
class ProgressTo : public ActionInterval {
 public:
  static ProgressTo* create(float duration, float percentage);
  bool initWithDuration(float duration, float percentage);
  ProgressTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  ProgressTarget* progressTarget_ = nullptr;
  float from_ = 0.0f;
  float to_ = 0.0f;
};

class ProgressFromTo : public ProgressTo {
 public:
  static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
  ProgressFromTo* clone() const override;
  void startWithTarget(Node* target) override;

 private:
  float fixedFrom_ = 0.0f;
};

}  // namespace engine
