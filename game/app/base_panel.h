// Base of every full-screen panel the main scene shows: its touch priority and its back-key hook.
#pragma once

#include "engine/core/node.h"

class BasePanel : public engine::Node {
 public:
  // Panel menus and title bars sit here: after dialogs (ScaleDialog's -50/-49), before plain nodes.
  static constexpr int kTouchPriority = -10;

  ~BasePanel() override = default;
  bool init() override;

  // What the back key does while this panel is the current one; nothing by default.
  virtual void onBackKeyTouched() {}

  int getTouchPriority() const { return touchPriority; }

 protected:
  BasePanel() = default;

  int touchPriority = kTouchPriority;
};
