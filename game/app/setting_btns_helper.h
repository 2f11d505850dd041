// The settings fan of the main menu: buttons that spring out of the settings button and fold back into it.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {
class Node;
}

class SettingBtnsHelper final {
 public:
  static constexpr float kMoveSeconds = 0.2f;

  // Records the node with its current position as its open position; a recorded node keeps its first one.
  void addPopupNodes(engine::Node* node);
  void removePopupNodes(engine::Node* node);
  bool hasPopupNode(const engine::Node* node) const;
  // Stores the origin, folds every recorded node into it and hides it.
  void init(const engine::Vec2& origin);
  // Opens or closes the fan.
  void toggle();

  bool isOpen() const { return open; }
  const engine::Vec2& getOrigin() const { return origin; }
  // The recorded nodes with their open positions, in the order they were added.
  const std::vector<std::pair<engine::Node*, engine::Vec2>>& getPopupNodes() const { return nodes; }

 private:
  engine::Vec2 origin;
  std::vector<std::pair<engine::Node*, engine::Vec2>> nodes;  // not owned: they live in the menu's layout
  bool open = false;
};
