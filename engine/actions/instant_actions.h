// Instant actions: show, hide, toggle visibility, place, call a function, remove the node.
#pragma once

#include <functional>

#include "engine/actions/action.h"
#include "engine/core/geometry.h"

namespace engine {

class Show : public ActionInstant {
 public:
  static Show* create();
  Show* clone() const override;
  void update(float t) override;
};

class Hide : public ActionInstant {
 public:
  static Hide* create();
  Hide* clone() const override;
  void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
 public:
  static ToggleVisibility* create();
  ToggleVisibility* clone() const override;
  void update(float t) override;
};

class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  Place* clone() const override;
  void update(float t) override;

 private:
  Vec2 position_;
};

// Calls a function once. An empty function is refused: create answers nullptr and logs an error
// (a sequence built with that nullptr skips it, logged as well).
class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> func);
  bool initWithFunction(std::function<void()> func);
  CallFunc* clone() const override;
  void update(float t) override;

 protected:
  std::function<void()> func_;
};

// Removes the target from its parent (with cleanup by default: its actions and schedules stop).
class RemoveSelf : public ActionInstant {
 public:
  static RemoveSelf* create(bool cleanup = true);
  RemoveSelf* clone() const override;
  void update(float t) override;

 private:
  bool cleanup_ = true;
};

}  // namespace engine
