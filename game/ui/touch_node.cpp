// A node that takes targeted touches at its own priority (see touch_node.h).
#include "ui/touch_node.h"

#include "engine/core/director.h"

namespace {
// Registers a node with the touch dispatcher while it is in the scene. Each new touch is reduced
// to a world position and an inside flag, and the hook's answer becomes the claim.
engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }
}  // namespace

TouchNode* TouchNode::create(int touchPriority) {
  auto* node = new TouchNode(touchPriority);
  if (!node->init()) {
    delete node;
    return nullptr;
  }
  // The pool now owns the node, so a caller that keeps it must add it to a parent or retain it.
  node->autorelease();
  return node;
}

TouchNode::~TouchNode() { touches()->removeDelegate(this); }

void TouchNode::onEnter() {
  touches()->addTargetedDelegate(this, touchPriority, true);
  engine::Node::onEnter();
}

void TouchNode::onExit() {
  touches()->removeDelegate(this);
  engine::Node::onExit();
}

bool TouchNode::onTouchBegan(engine::Touch* touch, engine::Event*) {
  const engine::Vec2 world = touch->getLocation();
  const engine::Vec2 local = convertToNodeSpace(world);
  const engine::Size& size = getContentSize();
  const bool inside = engine::Rect(0, 0, size.width, size.height).containsPoint(local);
  return onTouchBegan(world, inside);
}

bool TouchNode::onTouchBegan(const engine::Vec2&, bool) { return true; }
