// Interval actions on node properties.
#include "engine/actions/interval_actions.h"

#include <cmath>

#include "engine/core/node.h"

namespace engine {

namespace {
// Moves node properties from a start value to an end value as progress goes from 0 to 1. The
// create() functions store the goal or the change, startWithTarget() records the node's current
// value, and update() computes the new value from that start, not from the previous frame. One
// action can thus be started again and again, and clone() copies only its parameters.
uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
  const float v = from + (static_cast<float>(to) - from) * t;
  // Clamped before the cast because an easing can push t outside 0 to 1: from 0 to 255 at t = -0.1
  // gives -25.5, which becomes 0. Rounding takes 191.25 to 191.
  return static_cast<uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, v))));
}
}  // namespace

// ---- MoveTo / MoveBy

MoveTo* MoveTo::create(float duration, const Vec2& position) { return createWith<MoveTo>(&MoveTo::initWithDuration, duration, position); }

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
  ActionInterval::initWithDuration(duration);
  end_ = position;
  return true;
}

MoveTo* MoveTo::clone() const { return create(duration_, end_); }

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Taken at start and not at creation, so the move begins wherever earlier actions left the node.
  start_ = target->getPosition();
}

void MoveTo::update(float t) {
  if (target_) target_->setPosition(start_ + (end_ - start_) * t);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createWith<MoveBy>(&MoveBy::initWithDuration, duration, delta); }

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
  ActionInterval::initWithDuration(duration);
  delta_ = delta;
  return true;
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void MoveBy::update(float t) {
  // The position is written whole, not added to. Two moves on one node at the same time do not add
  // up: the one updated last wins.
  if (target_) target_->setPosition(start_ + delta_ * t);
}

// ---- ScaleTo / ScaleBy

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return createWith<ScaleTo>(&ScaleTo::initWithDuration, duration, scaleX, scaleY);
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
  ActionInterval::initWithDuration(duration);
  endX_ = scaleX;
  endY_ = scaleY;
  return true;
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

void ScaleTo::startWithTarget(Node* target) {
  // The base call comes first and sets target_; the start scales are then read for each axis on
  // its own.
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!target_) return;
  target_->setScaleX(startX_ + (endX_ - startX_) * t);
  target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
  ScaleBy* action = createWith<ScaleBy>(&ScaleBy::initWithDuration, duration, scaleX, scaleY);
  // The factors are kept apart from endX_ and endY_, which are replaced by absolute scales on each
  // start.
  action->byX_ = scaleX;
  action->byY_ = scaleY;
  return action;
}

ScaleBy* ScaleBy::clone() const { return create(duration_, byX_, byY_); }

void ScaleBy::startWithTarget(Node* target) {
  // Must run first, as it records the start scales used below. A node at scale 2 with factor 1.5
  // ends at 3, and a second run takes it to 4.5.
  ScaleTo::startWithTarget(target);
  endX_ = startX_ * byX_;
  endY_ = startY_ * byY_;
}

// ---- RotateTo / RotateBy

RotateTo* RotateTo::create(float duration, float degrees) { return createWith<RotateTo>(&RotateTo::initWithDuration, duration, degrees); }

bool RotateTo::initWithDuration(float duration, float degrees) {
  ActionInterval::initWithDuration(duration);
  destination_ = degrees;
  return true;
}

RotateTo* RotateTo::clone() const { return create(duration_, destination_); }

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Drops full turns, so a node at 730 degrees continues from 10, which looks the same.
  start_ = std::fmod(target->getRotation(), 360.0f);
  diff_ = std::fmod(destination_ - start_, 360.0f);
  // Picks the shorter way round. From 350 to 10 the difference is -340, which becomes 20, so the
  // node ends at 370, the same direction as 10. Exactly 180 is left as it is.
  if (diff_ > 180.0f) diff_ -= 360.0f;
  if (diff_ < -180.0f) diff_ += 360.0f;
}

void RotateTo::update(float t) {
  if (target_) target_->setRotation(start_ + diff_ * t);
}

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
  return createWith<RotateBy>(&RotateBy::initWithDuration, duration, deltaDegrees);
}

bool RotateBy::initWithDuration(float duration, float deltaDegrees) {
  ActionInterval::initWithDuration(duration);
  delta_ = deltaDegrees;
  return true;
}

RotateBy* RotateBy::clone() const { return create(duration_, delta_); }

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Not reduced to one turn, and the delta is not shortened either: 720 degrees makes two full
  // turns.
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  if (target_) target_->setRotation(start_ + delta_ * t);
}

// ---- fades

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createWith<FadeTo>(&FadeTo::initWithDuration, duration, opacity); }

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
  ActionInterval::initWithDuration(duration);
  to_ = opacity;
  return true;
}

FadeTo* FadeTo::clone() const { return create(duration_, to_); }

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // A fade starts from the current opacity, so one that begins half way causes no jump.
  from_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

FadeIn* FadeIn::create(float duration) { return createWith<FadeIn>(&FadeIn::initWithDuration, duration, uint8_t{255}); }

FadeIn* FadeIn::clone() const { return create(duration_); }

void FadeIn::startWithTarget(Node* target) {
  FadeTo::startWithTarget(target);
  // Overrides the opacity the base has just read, so the order matters: a fade-in always starts
  // from fully transparent.
  from_ = 0;
}

// Has no start override, so unlike FadeIn it begins at the node's current opacity.
FadeOut* FadeOut::create(float duration) { return createWith<FadeOut>(&FadeOut::initWithDuration, duration, uint8_t{0}); }

FadeOut* FadeOut::clone() const { return create(duration_); }

// ---- Blink

Blink* Blink::create(float duration, int times) { return createWith<Blink>(&Blink::initWithDuration, duration, times); }

bool Blink::initWithDuration(float duration, int times) {
  ActionInterval::initWithDuration(duration);
  // At least one blink, because update() divides by this count.
  times_ = times > 0 ? times : 1;
  return true;
}

Blink* Blink::clone() const { return create(duration_, times_); }

void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Remembered so that the node ends as it began, even when it was hidden.
  originalVisible_ = target->isVisible();
}

void Blink::stop() {
  // Stopping in a hidden phase would otherwise leave the node invisible. Comes before the base
  // stop(), while target_ is still set.
  if (target_) target_->setVisible(originalVisible_);
  ActionInterval::stop();
}

void Blink::update(float t) {
  if (!target_) return;
  // Handled apart, as the fmod below could count the very end as the start of another, hidden
  // blink.
  if (t >= 1.0f) {
    target_->setVisible(originalVisible_);
    return;
  }
  // Each blink: the first half hidden, the second half shown.
  const float slice = 1.0f / static_cast<float>(times_);
  // With 2 blinks the slice is 0.5: t = 0.6 gives m = 0.1 and the node is hidden, t = 0.8 gives
  // about 0.3 and it is shown.
  const float m = std::fmod(t, slice);
  target_->setVisible(m > slice / 2.0f);
}

// ---- DelayTime

DelayTime* DelayTime::create(float duration) { return createWith<DelayTime>(&DelayTime::initWithDuration, duration); }

DelayTime* DelayTime::clone() const { return create(duration_); }

// Only the duration counts: in a Sequence it holds back the actions that follow.
void DelayTime::update(float) {}

}  // namespace engine
