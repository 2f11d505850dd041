// Read-only questions about a node tree: where a node sits on screen, whether it shows, nodes of a type.
#pragma once

#include <vector>

#include "engine/core/node.h"

namespace engine {

// The world-space centre of a node's box: where a finger would tap it.
inline Vec2 centreOf(const Node* node) {
  const Rect box = node->getBoundingBox();
  const Vec2 mid(box.getMidX(), box.getMidY());
  return node->getParent() ? node->getParent()->convertToWorldSpace(mid) : mid;
}

// Drawn at all: the node and every ancestor are visible.
inline bool shownOnScreen(const Node* node) {
  for (const Node* n = node; n != nullptr; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return node != nullptr;
}

// Every node of type T under root (root included), in tree order.
template <class T>
void collect(Node* root, std::vector<T*>& out) {
  if (root == nullptr) return;
  if (T* hit = dynamic_cast<T*>(root)) out.push_back(hit);
  for (Node* child : root->getChildren()) collect(child, out);
}

template <class T>
T* findFirst(Node* root) {
  std::vector<T*> all;
  collect(root, all);
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
