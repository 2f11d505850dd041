// A node that takes targeted touches at its own priority and tells its subclass whether they landed inside it.
#pragma once

#include "engine/core/node.h"
#include "engine/core/touch.h"

class TouchNode : public engine::Node, public engine::TouchDelegate {
 public:
  static TouchNode* create(int touchPriority);
  ~TouchNode() override;

  int getTouchPriority() const { return touchPriority; }

  void onEnter() override;
  void onExit() override;

  using engine::TouchDelegate::onTouchBegan;
  // Converts the touch and asks the hook; registered as swallowing, so a claimed touch goes no further.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  // The hook: `inside` is whether the touch lies in this node's content rectangle. The base claims
  // every touch that reaches its priority.
  virtual bool onTouchBegan(const engine::Vec2& worldLocation, bool inside);

 protected:
  explicit TouchNode(int priority) : touchPriority(priority) {}

  int touchPriority;
};
