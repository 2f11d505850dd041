// Slides pet views across the pet screen: the shown one leaves to a side, the new one comes in from the other.
#pragma once

#include "engine/core/geometry.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"

class PetSceneMoveHelper {
 public:
  static constexpr float kLeaveTime = 0.2f;
  static constexpr float kEnterTime = 0.5f;

  // Points in the space of the nodes' parent.
  void init(const engine::Vec2& left, const engine::Vec2& center, const engine::Vec2& right);
  // The node stands in the middle at once.
  void setCenterNode(engine::Node* node);
  // Takes the middle node off the screen (with cleanup) and forgets it.
  void clearNodes();
  // The middle node leaves to the left; `node` (already added) comes in from the right.
  void moveLeft(engine::Node* node);
  // The middle node leaves to the right; `node` comes in from the left.
  void moveRight(engine::Node* node);

  engine::Node* getCenterNode() const { return centerNode.get(); }
  const engine::Vec2& getLeftPos() const { return leftPos; }
  const engine::Vec2& getCenterPos() const { return centerPos; }
  const engine::Vec2& getRightPos() const { return rightPos; }

 private:
  void slide(engine::Node* node, const engine::Vec2& leaveTo, const engine::Vec2& enterFrom);

  engine::RefPtr<engine::Node> centerNode;
  engine::Vec2 leftPos;
  engine::Vec2 centerPos;
  engine::Vec2 rightPos;
};
