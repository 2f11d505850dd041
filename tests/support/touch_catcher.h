// A touch target at priority 0 that claims and counts every touch reaching it, where a panel would sit.
#pragma once

#include "engine/core/director.h"
#include "engine/core/touch.h"

namespace test_support {

class TouchCatcher : public engine::TouchDelegate {
 public:
  TouchCatcher() { engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true); }
  ~TouchCatcher() override { engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this); }
  TouchCatcher(const TouchCatcher&) = delete;
  TouchCatcher& operator=(const TouchCatcher&) = delete;

  bool onTouchBegan(engine::Touch*, engine::Event*) override {
    ++touches;
    return true;
  }

  int touches = 0;
};

}  // namespace test_support
