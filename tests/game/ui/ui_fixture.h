// Screen-test fixture: a headless host with a running scene, plus small touch-recording nodes.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/host/headless_host.h"
#include "ui/touch_node.h"

namespace ui_test {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
  }

  engine::HeadlessHost host;
  engine::Scene* scene = nullptr;
};

// A TouchNode that counts what reaches it and claims according to `claims` and `insideOnly`.
class RecordingTouchNode : public TouchNode {
 public:
  explicit RecordingTouchNode(int priority) : TouchNode(priority) {}
  static RecordingTouchNode* create(int priority, const engine::Size& size = engine::Size(480, 800)) {
    auto* node = new RecordingTouchNode(priority);
    node->init();
    node->setContentSize(size);
    node->autorelease();
    return node;
  }
  using TouchNode::onTouchBegan;
  bool onTouchBegan(const engine::Vec2& world, bool inside) override {
    ++began;
    lastWorld = world;
    lastInside = inside;
    return claims && (inside || !insideOnly);
  }

  int began = 0;
  engine::Vec2 lastWorld;
  bool lastInside = false;
  bool claims = true;
  bool insideOnly = false;  // claim only touches inside the content rectangle, like a button
};

// A plain node of a given size, standing in for a list item or a placed picture.
inline engine::Node* sizedNode(float w, float h, engine::Vec2 anchor = engine::Vec2(0, 0)) {
  engine::Node* n = engine::Node::create();
  n->setContentSize(engine::Size(w, h));
  n->setAnchorPoint(anchor);
  return n;
}

}  // namespace ui_test
