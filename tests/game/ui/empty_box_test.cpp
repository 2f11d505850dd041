// EmptyBox: placing, replacing and removing the node it holds.
#include "ui/empty_box.h"

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "ui_fixture.h"

namespace {

using ui_test::sizedNode;

// Checks a box that holds at most one node. setNode takes the node as a child, shifts it so that
// its bounding box starts at the box's origin, and gives the box the node's size. A second node
// takes the first one's place, and removeNode or a refused node leaves the box empty with size
// zero.
class EmptyBoxTest : public ui_test::UiTest {};

TEST_F(EmptyBoxTest, PlacedNodeSitsWithItsCornerOnTheOriginAndLendsItsSize) {
  EmptyBox* box = EmptyBox::create();
  scene->addChild(box);
  EXPECT_EQ(box->getContentSize(), engine::Size(0, 0));

  engine::Node* node = sizedNode(40, 20, engine::Vec2(0.5f, 0.5f));
  box->setNode(node);
  EXPECT_EQ(node->getParent(), box);
  EXPECT_EQ(box->getNode(), node);
  // Position is anchor times size: 0.5 * 40 = 20 and 0.5 * 20 = 10.
  EXPECT_EQ(node->getPosition(), engine::Vec2(20, 10));
  EXPECT_EQ(box->getContentSize(), engine::Size(40, 20));
  EXPECT_EQ(node->getBoundingBox().origin, engine::Vec2(0, 0));
}

TEST_F(EmptyBoxTest, ASecondNodeReplacesTheFirstAndRemovingEmptiesTheBox) {
  EmptyBox* box = EmptyBox::create();
  scene->addChild(box);
  // The reference keeps the first node alive after the box drops it, so its parent can still be
  // read below.
  engine::RefPtr<engine::Node> first(sizedNode(40, 20));
  engine::Node* second = sizedNode(10, 30, engine::Vec2(1, 0));
  box->setNode(first.get());
  box->setNode(second);

  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_EQ(box->getChildrenCount(), 1u);
  EXPECT_EQ(box->getNode(), second);
  EXPECT_EQ(box->getContentSize(), engine::Size(10, 30));
  EXPECT_EQ(second->getPosition(), engine::Vec2(10, 0));

  // Setting the node it already holds keeps it (and keeps it alive).
  box->setNode(second);
  host.stepFrames(1);
  EXPECT_EQ(second->getParent(), box);
  EXPECT_EQ(box->getContentSize(), engine::Size(10, 30));

  box->removeNode();
  EXPECT_EQ(box->getNode(), nullptr);
  EXPECT_EQ(box->getChildrenCount(), 0u);
  EXPECT_EQ(box->getContentSize(), engine::Size(0, 0));
  box->removeNode();  // nothing held: nothing happens
  EXPECT_EQ(box->getContentSize(), engine::Size(0, 0));
}

TEST_F(EmptyBoxTest, ANodeThatBelongsElsewhereIsRefusedAndTheBoxStaysEmpty) {
  EmptyBox* box = EmptyBox::create();
  scene->addChild(box);
  // The box starts filled, so the checks below show that a refused setNode still removes the node
  // held before.
  box->setNode(sizedNode(5, 5));
  engine::Node* elsewhere = sizedNode(40, 20);
  scene->addChild(elsewhere);

  engine::LogCapture log;
  box->setNode(elsewhere);
  EXPECT_TRUE(log.contains("already has a parent"));
  EXPECT_EQ(elsewhere->getParent(), scene);
  EXPECT_EQ(box->getNode(), nullptr);
  EXPECT_EQ(box->getContentSize(), engine::Size(0, 0));
}

}  // namespace
