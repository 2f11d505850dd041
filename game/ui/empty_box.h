// A placeholder node that takes the size of whatever node is put into it.
#pragma once

#include "engine/core/node.h"

class EmptyBox : public engine::Node {
 public:
  EmptyBox() = default;
  static EmptyBox* create();

  // Puts `node` in, replacing (and removing) any node held before; the box takes the node's content
  // size and the node is placed so that its lower-left corner lies on the box's origin.
  void setNode(engine::Node* node);
  // Takes the held node out (with cleanup); the box shrinks to (0, 0).
  void removeNode();
  engine::Node* getNode() const { return node_; }

 private:
  engine::Node* node_ = nullptr;  // a child of this box while set
};
