// Instant actions.
#include "engine/actions/instant_actions.h"

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace engine {

namespace {
// Makes one change to the target, or one function call, in a single update whose progress value is
// ignored. Most of these actions need no checks and are built by this helper as autoreleased
// objects, with any parameter set afterwards; CallFunc goes through an init that can refuse.
// Actions that touch the node do nothing when target_ is null.
template <class T>
T* makeInstant() {
  T* action = new T();
  action->autorelease();
  return action;
}
}  // namespace

Show* Show::create() { return makeInstant<Show>(); }
Show* Show::clone() const { return create(); }
void Show::update(float) {
  if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return makeInstant<Hide>(); }
Hide* Hide::clone() const { return create(); }
void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return makeInstant<ToggleVisibility>(); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
void ToggleVisibility::update(float) {
  // Reads the state when it runs, not when it was created, so running it twice brings the node
  // back to where it was.
  if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::create(const Vec2& position) {
  Place* action = makeInstant<Place>();
  action->position_ = position;
  return action;
}
Place* Place::clone() const { return create(position_); }
void Place::update(float) {
  // Sets an absolute position in the parent's space, whatever the node's position was.
  if (target_) target_->setPosition(position_);
}

CallFunc* CallFunc::create(std::function<void()> func) {
  return createWith<CallFunc>(&CallFunc::initWithFunction, std::move(func));
}

bool CallFunc::initWithFunction(std::function<void()> func) {
  // Calling an empty std::function throws, so it is turned away here, before the action can be
  // run.
  if (!func) {
    ZS_LOG_ERROR("CallFunc::create: empty function refused");
    return false;
  }
  func_ = std::move(func);
  return true;
}

// The copy gets its own std::function, but pointers or references captured in it still lead to the
// same objects.
CallFunc* CallFunc::clone() const { return create(func_); }

void CallFunc::update(float) {
  // A copy: the function may stop (and so release) this very action.
  std::function<void()> func = func_;
  // After the call nothing of this action is used, as it may be gone by then.
  if (func) func();
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
  RemoveSelf* action = makeInstant<RemoveSelf>();
  action->cleanup_ = cleanup;
  return action;
}
RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }
void RemoveSelf::update(float) {
  // Must stay the last step: removing the node with cleanup can stop this action and drop the
  // references that keep it and the node alive.
  if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace engine
