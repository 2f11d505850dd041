// A placeholder node that takes the size of whatever node is put into it.
#include "ui/empty_box.h"

#include "engine/core/log.h"

EmptyBox* EmptyBox::create() { return engine::createAndInit<EmptyBox>(); }

void EmptyBox::setNode(engine::Node* node) {
  if (!node) {
    removeNode();
    return;
  }
  if (node != node_) {
    removeNode();
    if (node->getParent()) {
      // The engine would refuse it anyway; keep the box empty rather than remember a stranger's child.
      ZS_LOG_ERROR("EmptyBox: the node to place already has a parent");
      return;
    }
    addChild(node);
    node_ = node;
  }
  const engine::Size size = node_->getContentSize();
  setContentSize(size);
  const engine::Vec2& anchor = node_->getAnchorPoint();
  node_->setPosition(size.width * anchor.x, size.height * anchor.y);
}

void EmptyBox::removeNode() {
  if (!node_) return;
  setContentSize(engine::Size(0, 0));
  engine::Node* node = node_;
  node_ = nullptr;
  node->removeFromParent();
}
