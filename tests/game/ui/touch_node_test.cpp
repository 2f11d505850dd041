// TouchNode: priority order, swallowing, the inside flag and registration tied to the scene.
#include "ui/touch_node.h"

#include "ui_fixture.h"

namespace {

using ui_test::RecordingTouchNode;

class TouchNodeTest : public ui_test::UiTest {};

TEST_F(TouchNodeTest, LowerPriorityNumberIsAskedFirstAndSwallowsWhatItClaims) {
  RecordingTouchNode* back = RecordingTouchNode::create(-10);
  RecordingTouchNode* front = RecordingTouchNode::create(-20);
  scene->addChild(back);
  scene->addChild(front);

  host.tap(100, 100);
  EXPECT_EQ(front->began, 1);
  EXPECT_EQ(back->began, 0);

  front->claims = false;  // a node that declines lets the touch go on
  host.tap(100, 100);
  EXPECT_EQ(front->began, 2);
  EXPECT_EQ(back->began, 1);
}

TEST_F(TouchNodeTest, InsideFollowsTheContentRectangleAndTheLocationStaysInWorldSpace) {
  RecordingTouchNode* node = RecordingTouchNode::create(-10, engine::Size(50, 40));
  node->setPosition(100, 200);
  scene->addChild(node);

  struct Case {
    float x, y;
    bool inside;
  };
  for (const Case& c : {Case{120, 220, true}, {100, 200, true}, {150, 240, true}, {99, 220, false},
                        {120, 241, false}}) {
    host.tap(c.x, c.y);
    EXPECT_EQ(node->lastInside, c.inside) << c.x << "," << c.y;
    EXPECT_EQ(node->lastWorld, engine::Vec2(c.x, c.y));
  }
}

TEST_F(TouchNodeTest, ARemovedNodeStopsReceivingTouchesAtOnce) {
  RecordingTouchNode* node = RecordingTouchNode::create(-10);
  node->retain();
  scene->addChild(node);
  host.tap(10, 10);
  node->removeFromParent();
  host.tap(10, 10);
  EXPECT_EQ(node->began, 1);
  scene->addChild(node);  // back in the scene, back in the dispatch
  host.tap(10, 10);
  EXPECT_EQ(node->began, 2);
  node->release();
}

}  // namespace
