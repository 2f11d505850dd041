// Layer: touch and keypad registration tied to enter and exit.
#include "engine/core/layer.h"

#include "engine/core/director.h"

namespace engine {

namespace {
// Keeps a layer's touch and keypad registration in step with its running state. The setters record
// the wanted setting and contact a dispatcher only while the layer runs; otherwise onEnter applies
// the stored settings later, and onExit withdraws them. Both dispatchers are fetched from the
// director on each use.
TouchDispatcher* touches() { return Director::getInstance()->getTouchDispatcher(); }
KeypadDispatcher* keypad() { return Director::getInstance()->getKeypadDispatcher(); }
}  // namespace

Layer* Layer::create() { return createAndInit<Layer>(); }

Layer::~Layer() {
  // A running layer cannot die (its parent holds it); this guards layers dropped in odd ways.
  touches()->removeDelegate(this);
  // The keypad dispatcher holds a plain pointer, which must be gone before the layer's memory is.
  keypad()->removeDelegate(this);
}

bool Layer::init() {
  if (!Node::init()) return false;
  // The corner of the layer sits at its position, while scale and rotation still turn about the
  // centre set on the next line.
  ignoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

void Layer::registerWithTouchDispatcher() { touches()->addTargetedDelegate(this, touchPriority_, swallowsTouches_); }

void Layer::setTouchEnabled(bool enabled) {
  if (touchEnabled_ == enabled) return;
  touchEnabled_ = enabled;
  if (!isRunning()) return;
  if (enabled) {
    registerWithTouchDispatcher();
  } else {
    touches()->removeDelegate(this);
  }
}

void Layer::setTouchPriority(int priority) {
  if (touchPriority_ == priority) return;
  touchPriority_ = priority;
  if (touchEnabled_ && isRunning()) touches()->setPriority(this, priority);
}

void Layer::setSwallowsTouches(bool swallows) {
  if (swallowsTouches_ == swallows) return;
  swallowsTouches_ = swallows;
  if (touchEnabled_ && isRunning()) {
    // The swallow flag is handed over at registration, so a change needs a new one. Going through
    // the virtual method keeps a subclass's own way of registering.
    touches()->removeDelegate(this);
    registerWithTouchDispatcher();
  }
}

void Layer::setKeypadEnabled(bool enabled) {
  if (keypadEnabled_ == enabled) return;
  keypadEnabled_ = enabled;
  if (!isRunning()) return;
  if (enabled) {
    keypad()->addDelegate(this);
  } else {
    keypad()->removeDelegate(this);
  }
}

void Layer::onEnter() {
  // Registration precedes Node::onEnter, which enters the children, so a parent layer hears keypad
  // keys before layers below it that enter in the same pass.
  if (touchEnabled_) registerWithTouchDispatcher();
  if (keypadEnabled_) keypad()->addDelegate(this);
  Node::onEnter();
}

void Layer::onExit() {
  if (touchEnabled_) touches()->removeDelegate(this);
  if (keypadEnabled_) keypad()->removeDelegate(this);
  Node::onExit();
}

bool Layer::onTouchBegan(Touch*, Event*) { return false; }

}  // namespace engine
