// Layer: a full-screen node that can take targeted touches and keypad keys while it is running.
#pragma once

#include "engine/core/keypad.h"
#include "engine/core/node.h"
#include "engine/core/touch.h"

namespace engine {

// Touch and keypad registration follow the running state: a layer with touch (or keypad) enabled
// registers with the director's dispatcher on enter and unregisters on exit. By default a touch
// layer has priority 0 and swallows what it claims.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
 public:
  static Layer* create();
  ~Layer() override;
  bool init() override;

  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  // Lower numbers are asked first. Changing it while registered moves the layer at once.
  void setTouchPriority(int priority);
  int getTouchPriority() const { return touchPriority_; }
  void setSwallowsTouches(bool swallows);
  bool isSwallowsTouches() const { return swallowsTouches_; }
  void setKeypadEnabled(bool enabled);
  bool isKeypadEnabled() const { return keypadEnabled_; }

  // Registers this layer with the touch dispatcher; override to register differently.
  virtual void registerWithTouchDispatcher();

  void onEnter() override;
  void onExit() override;

  bool onTouchBegan(Touch* touch, Event* event) override;


 private:
  bool touchEnabled_ = false;
  bool keypadEnabled_ = false;
  bool swallowsTouches_ = true;
  int touchPriority_ = 0;
};

}  // namespace engine
