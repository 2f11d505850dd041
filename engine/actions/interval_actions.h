// Interval actions on a node's own properties: move, scale, rotate, fade, blink, delay.
#pragma once

#include <cstdint>

#include "engine/actions/action.h"
#include "engine/core/geometry.h"

namespace engine {

class MoveTo : public ActionInterval {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  bool initWithDuration(float duration, const Vec2& position);
  MoveTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 start_;
  Vec2 end_;
};

class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  bool initWithDuration(float duration, const Vec2& delta);
  MoveBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 start_;
  Vec2 delta_;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  bool initWithDuration(float duration, float scaleX, float scaleY);
  ScaleTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  float startX_ = 1.0f, startY_ = 1.0f;
  float endX_ = 1.0f, endY_ = 1.0f;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
 public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  ScaleBy* clone() const override;
  void startWithTarget(Node* target) override;

 private:
  float byX_ = 1.0f, byY_ = 1.0f;
};

// Turns the shorter way to the angle (degrees, clockwise).
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees);
  bool initWithDuration(float duration, float degrees);
  RotateTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float destination_ = 0.0f;
  float start_ = 0.0f;
  float diff_ = 0.0f;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float deltaDegrees);
  bool initWithDuration(float duration, float deltaDegrees);
  RotateBy* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float delta_ = 0.0f;
  float start_ = 0.0f;
};

// Fades from the node's current opacity to a target opacity.
class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  bool initWithDuration(float duration, uint8_t opacity);
  FadeTo* clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  uint8_t from_ = 255;
  uint8_t to_ = 255;
};

// From fully transparent to opaque.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  FadeIn* clone() const override;
  void startWithTarget(Node* target) override;
};

// From the current opacity to fully transparent.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  FadeOut* clone() const override;
};

// Toggles visibility `times` times over the duration; the original visibility comes back at the end.
class Blink : public ActionInterval {
 public:
  static Blink* create(float duration, int times);
  bool initWithDuration(float duration, int times);
  Blink* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  int times_ = 1;
  bool originalVisible_ = true;
};

// Waits.
class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration);
  DelayTime* clone() const override;
  void update(float t) override;
};

}  // namespace engine
