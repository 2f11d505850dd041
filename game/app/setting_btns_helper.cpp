// Settings fan: positions recorded once, moves with a back-in-out ease, hidden when folded.
#include "app/setting_btns_helper.h"

#include <algorithm>

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/node.h"
#include "ui/action_runner.h"

// Call this while the node stands at its open position: before init folds it, or while the fan is
// open.
void SettingBtnsHelper::addPopupNodes(engine::Node* node) {
  if (!node || hasPopupNode(node)) return;
  nodes.emplace_back(node, node->getPosition());
}

// The recorded position goes too, so adding the node again records its position at that time.
void SettingBtnsHelper::removePopupNodes(engine::Node* node) {
  nodes.erase(std::remove_if(nodes.begin(), nodes.end(), [node](const auto& entry) { return entry.first == node; }),
              nodes.end());
}

bool SettingBtnsHelper::hasPopupNode(const engine::Node* node) const {
  return std::any_of(nodes.begin(), nodes.end(), [node](const auto& entry) { return entry.first == node; });
}

void SettingBtnsHelper::init(const engine::Vec2& fanOrigin) {
  origin = fanOrigin;
  for (auto& [node, openPosition] : nodes) {
    node->setPosition(origin);
    node->setVisible(false);
  }
}

void SettingBtnsHelper::toggle() {
  // Stopping the old actions also drops a pending hide: a tap 0.1 seconds into a fold would
  // otherwise reopen a button that then vanishes.
  for (auto& [node, openPosition] : nodes) {
    // A second tap before the fan has settled starts from wherever the buttons are.
    node->stopAllActions();
    if (!open) {
      node->setVisible(true);
      node->runAction(engine::EaseBackInOut::create(engine::MoveTo::create(kMoveSeconds, openPosition)));
    } else {
      // The lambda runs after this loop has ended, so it takes its own copy of the pointer instead
      // of the loop's reference into the vector.
      engine::Node* folded = node;
      node->runAction(engine::Sequence::create(
          engine::EaseBackInOut::create(engine::MoveTo::create(kMoveSeconds, origin)),
          FunctionAction::create([folded] { folded->setVisible(false); })));
    }
  }
  // Flipped once after the loop so that all buttons move the same way; it tells where the fan is
  // heading, even during the move.
  open = !open;
}
