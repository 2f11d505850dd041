// The pet screen's slide animation (see pet_scene_move_helper.h).
#include "pet/pet_scene_move_helper.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"

// Keeps three fixed places and a counted reference to the node in the middle. init must come
// first, since setCenterNode and both moves use these places. Each slide sends the middle node
// away and at once makes the incoming one the new middle.
void PetSceneMoveHelper::init(const engine::Vec2& left, const engine::Vec2& center, const engine::Vec2& right) {
  leftPos = left;
  centerPos = center;
  rightPos = right;
}

void PetSceneMoveHelper::setCenterNode(engine::Node* node) {
  if (node) {
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(centerPos);
  }
  centerNode.reset(node);
}

void PetSceneMoveHelper::clearNodes() {
  if (centerNode && centerNode->getParent()) centerNode->removeFromParent();
  centerNode.reset();
}

void PetSceneMoveHelper::moveLeft(engine::Node* node) { slide(node, leftPos, rightPos); }

void PetSceneMoveHelper::moveRight(engine::Node* node) { slide(node, rightPos, leftPos); }

void PetSceneMoveHelper::slide(engine::Node* node, const engine::Vec2& leaveTo, const engine::Vec2& enterFrom) {
  if (centerNode) {
    // A view still sliding in from a quick earlier tap turns round at once.
    centerNode->stopAllActions();
    centerNode->runAction(
        engine::Sequence::create(engine::MoveTo::create(kLeaveTime, leaveTo), engine::RemoveSelf::create()));
  }
  if (node) {
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(enterFrom);
    node->runAction(engine::EaseBackInOut::create(engine::MoveTo::create(kEnterTime, centerPos)));
  }
  // From here the leaving node is no longer tracked, so its own RemoveSelf step has to take it off
  // the screen.
  centerNode.reset(node);
}
