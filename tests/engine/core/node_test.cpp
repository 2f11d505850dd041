// Node: child order, tags, enter/exit order, cleanup on removal, transforms, bounding box, drawing order.
#include "engine/core/node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/core/touch.h"
#include "engine/render/null/null_renderer.h"

namespace {

using engine::Node;
using engine::Vec2;

constexpr float kFrame = 1.0f / 60.0f;

// Records lifecycle calls and draws into a shared log.
class Probe : public Node {
 public:
  static Probe* make(std::vector<std::string>* log, const std::string& name) {
    Probe* p = engine::createAndInit<Probe>();
    // Set after init; log_ is null until then, so it must be filled in before the node enters or
    // is drawn.
    p->log_ = log;
    p->name_ = name;
    return p;
  }
  void onEnter() override {
    // Logged before the base call, so the lines show the order in which nodes are reached, from
    // the parent down.
    log_->push_back("enter " + name_);
    Node::onEnter();
  }
  void onExit() override {
    log_->push_back("exit " + name_);
    Node::onExit();
  }
  // Keeps the last transform and opacity that visit() handed over, so a test can check what was
  // passed down the tree.
  void draw(engine::Renderer&, const engine::AffineTransform& world, float opacity) override {
    log_->push_back("draw " + name_);
    lastWorld = world;
    lastOpacity = opacity;
  }
  engine::AffineTransform lastWorld;
  // Lies outside the valid range of 0 to 1, so it marks a node that was not drawn.
  float lastOpacity = -1.0f;

 private:
  std::vector<std::string>* log_ = nullptr;
  std::string name_;
};

struct NodeTest : ::testing::Test {
  // ctest runs each test in a fresh process; when the whole binary runs at once, later tests
  // reuse the first running scene.
  void SetUp() override {
    engine::Director* director = engine::Director::getInstance();
    scene = director->getRunningScene();
    if (!scene) {
      scene = engine::Scene::create();
      director->runWithScene(scene);
    }
  }
  // The scene outlives the test, so its children are taken out here. The fixture's `log` still
  // exists at this point, which Probe nodes need as they write their exit lines.
  void TearDown() override { scene->removeAllChildren(); }
  std::vector<std::string> names(const Node* parent) const {
    std::vector<std::string> out;
    for (Node* child : parent->getChildren()) out.push_back(child->getName());
    return out;
  }
  Node* named(const std::string& name) {
    Node* n = Node::create();
    n->setName(name);
    return n;
  }
  engine::Scene* scene = nullptr;
  std::vector<std::string> log;
};

TEST_F(NodeTest, ChildrenAreOrderedByZThenByInsertion) {
  Node* parent = Node::create();
  parent->addChild(named("a0"), 0);
  parent->addChild(named("b-1"), -1);
  parent->addChild(named("c2"), 2);
  parent->addChild(named("d0"), 0);
  parent->addChild(named("e-1"), -1);
  // Equal z values keep the order of adding: b before e at -1, and a before d at 0.
  EXPECT_EQ(names(parent), (std::vector<std::string>{"b-1", "e-1", "a0", "d0", "c2"}));

  // A child moved to another z keeps its first arrival among equals.
  parent->getChildren()[0]->setZOrder(0);
  // "b-1" was added second, so it lands between a0, the first, and d0, the fourth, and not at the
  // end of its new group.
  EXPECT_EQ(names(parent), (std::vector<std::string>{"e-1", "a0", "b-1", "d0", "c2"}));
}

TEST_F(NodeTest, TagLookupAndParentRules) {
  Node* parent = Node::create();
  Node* child = named("c");
  // The second argument is the z order and the third is the tag.
  parent->addChild(child, 0, 7);
  EXPECT_EQ(parent->getChildByTag(7), child);
  EXPECT_EQ(parent->getChildByTag(8), nullptr);
  EXPECT_EQ(child->getParent(), parent);

  Node* other = Node::create();
  other->addChild(child);  // refused: already has a parent
  EXPECT_EQ(child->getParent(), parent);
  EXPECT_TRUE(other->getChildren().empty());

  // Removal has to clear both sides of the link: the child's parent and the parent's list.
  parent->removeChildByTag(7);
  EXPECT_EQ(child->getParent(), nullptr);
  EXPECT_TRUE(parent->getChildren().empty());
}

TEST_F(NodeTest, ParentRetainsChildrenAndRemovalReleases) {
  Node* parent = Node::create();
  parent->retain();
  Node* child = Node::create();
  // The test holds its own reference, so the child survives removeChild and its count can still be
  // read.
  child->retain();
  // Counts are compared with this starting value, so references held elsewhere do not matter.
  const unsigned before = child->getReferenceCount();
  parent->addChild(child);
  EXPECT_EQ(child->getReferenceCount(), before + 1);
  parent->removeChild(child);
  EXPECT_EQ(child->getReferenceCount(), before);
  child->release();
  parent->release();
}

TEST_F(NodeTest, EnterRunsParentFirstAndExitRunsChildrenFirst) {
  Probe* parent = Probe::make(&log, "parent");
  Probe* child = Probe::make(&log, "child");
  Probe* grandchild = Probe::make(&log, "grandchild");
  child->addChild(grandchild);
  parent->addChild(child);
  EXPECT_TRUE(log.empty());  // nothing is running yet

  scene->addChild(parent);  // a node added to a running scene enters at once
  EXPECT_EQ(log, (std::vector<std::string>{"enter parent", "enter child", "enter grandchild"}));
  EXPECT_TRUE(grandchild->isRunning());

  log.clear();
  parent->removeFromParent();
  // Probe writes its line before passing the call on to Node, so the parent's line comes first
  // here too.
  EXPECT_EQ(log, (std::vector<std::string>{"exit parent", "exit child", "exit grandchild"}));
  EXPECT_FALSE(parent->isRunning());
  EXPECT_FALSE(grandchild->isRunning());
}

TEST_F(NodeTest, ChildRemovedBySiblingDuringEnterIsNotEntered) {
  // Takes a later sibling out of the tree while the parent is still entering its children, so the
  // list of children changes during the walk.
  struct Remover : Node {
    Node* victim = nullptr;
    void onEnter() override {
      // The base call comes first, so this node has finished entering before it changes the tree.
      Node::onEnter();
      victim->removeFromParent();
    }
  };
  Node* parent = Node::create();
  auto* remover = engine::createAndInit<Remover>();
  Probe* victim = Probe::make(&log, "victim");
  remover->victim = victim;
  parent->addChild(remover);
  parent->addChild(victim);
  // Without this reference the removal could destroy the victim before isRunning() is read below.
  victim->retain();
  scene->addChild(parent);
  // The victim was never entered, so its removal must not log an exit either.
  EXPECT_EQ(log, std::vector<std::string>{});
  EXPECT_FALSE(victim->isRunning());
  victim->release();
}

TEST_F(NodeTest, RemoveWithCleanupStopsActionsAndSchedulesOfTheSubtree) {
  Node* parent = Node::create();
  Node* child = Node::create();
  parent->addChild(child);
  scene->addChild(parent);
  int ticks = 0;
  child->schedule([&](float) { ++ticks; }, "tick");
  child->runAction(engine::MoveBy::create(1.0f, Vec2(100, 0)));
  engine::Director::getInstance()->step(kFrame);
  // Shows that the schedule really ran before the removal; otherwise the checks below would prove
  // nothing.
  EXPECT_EQ(ticks, 1);

  // Keeps the parent alive after it leaves the scene, and through it the child that the checks
  // look at.
  parent->retain();
  // Called on the parent, but the checks are on the child: the cleanup has to reach the whole
  // subtree.
  parent->removeFromParentAndCleanup(true);
  EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(child->isScheduled("tick"));
  parent->release();
}

TEST_F(NodeTest, RemoveWithoutCleanupPausesAndReaddingResumes) {
  Node* node = Node::create();
  // Each step drains the autorelease pool, and the node has no parent while it is outside the
  // scene, so the test must hold it.
  node->retain();
  scene->addChild(node);
  int ticks = 0;
  node->schedule([&](float) { ++ticks; }, "tick");
  // 60 points in one second is one point per frame of 1/60 second, so the position counts the
  // frames the action has run.
  node->runAction(engine::MoveBy::create(1.0f, Vec2(60, 0)));
  engine::Director::getInstance()->step(kFrame);
  // Without cleanup the action and the schedule are kept but paused, so the ten steps that follow
  // must not advance them.
  node->removeFromParentAndCleanup(false);
  for (int i = 0; i < 10; ++i) engine::Director::getInstance()->step(kFrame);
  EXPECT_EQ(ticks, 1);
  EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-4f);
  scene->addChild(node);
  engine::Director::getInstance()->step(kFrame);
  EXPECT_EQ(ticks, 2);
  // One frame before the removal and one after the return make 2; the ten frames in between are
  // not caught up.
  EXPECT_NEAR(node->getPositionX(), 2.0f, 1e-4f);
  node->release();
}

TEST_F(NodeTest, NodeOutsideTheRunningSceneKeepsItsActionsPaused) {
  Node* node = Node::create();
  node->retain();
  // The action lasts 0.1 second, or six frames. It would be over within the ten steps below if it
  // ran outside the scene.
  node->runAction(engine::MoveBy::create(0.1f, Vec2(10, 0)));
  for (int i = 0; i < 10; ++i) engine::Director::getInstance()->step(kFrame);
  EXPECT_EQ(node->getPositionX(), 0.0f);
  scene->addChild(node);
  // Exactly six frames are enough for the whole move, so the action must start from its beginning
  // once the node enters.
  for (int i = 0; i < 6; ++i) engine::Director::getInstance()->step(kFrame);
  EXPECT_NEAR(node->getPositionX(), 10.0f, 1e-4f);
  node->release();
}

TEST_F(NodeTest, UpdateIsCalledEveryFrameUntilUnscheduled) {
  struct Counter : Node {
    int calls = 0;
    float total = 0;
    void update(float dt) override {
      ++calls;
      total += dt;
    }
  };
  auto* counter = engine::createAndInit<Counter>();
  scene->addChild(counter);
  counter->scheduleUpdate();
  for (int i = 0; i < 3; ++i) engine::Director::getInstance()->step(kFrame);
  counter->unscheduleUpdate();
  // A fourth frame after unscheduling; the call count must stay at 3.
  engine::Director::getInstance()->step(kFrame);
  EXPECT_EQ(counter->calls, 3);
  EXPECT_NEAR(counter->total, 3 * kFrame, 1e-6f);
}

// ---- transforms

struct TransformCase {
  const char* name;
  Vec2 position;
  Vec2 anchor;
  bool ignoreAnchor;
  float scaleX, scaleY, rotation;
  Vec2 local;     // a point in node space
  Vec2 expected;  // where it lands in the parent
};

class NodeTransformTest : public ::testing::TestWithParam<TransformCase> {};

TEST_P(NodeTransformTest, NodeToParentPlacesPointsAsAnchorScaleAndRotationSay) {
  const TransformCase& c = GetParam();
  Node* node = Node::create();
  // The anchor is a fraction of this size, so {0.5, 0.5} means the local point (50, 25) in every
  // case.
  node->setContentSize(engine::Size(100, 50));
  node->setPosition(c.position);
  node->setAnchorPoint(c.anchor);
  node->ignoreAnchorPointForPosition(c.ignoreAnchor);
  node->setScaleX(c.scaleX);
  node->setScaleY(c.scaleY);
  node->setRotation(c.rotation);
  const Vec2 got = node->nodeToParentTransform().apply(c.local);
  EXPECT_NEAR(got.x, c.expected.x, 1e-3f);
  EXPECT_NEAR(got.y, c.expected.y, 1e-3f);
  // Sends the result back through the opposite transform, which must give the starting point
  // again.
  const Vec2 back = node->parentToNodeTransform().apply(got);
  EXPECT_NEAR(back.x, c.local.x, 1e-3f);
  EXPECT_NEAR(back.y, c.local.y, 1e-3f);
}

// Points are measured from the anchor, then scaled, rotated and moved. In RotationAboutCentre,
// (100, 25) is (50, 0) from the anchor; a clockwise quarter turn gives (0, -50), and the position
// makes it (200, 250). In ScaledAndRotated, (10, 5) is scaled to (20, 5) and turned the other way
// to (-5, 20).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransformTest,
    ::testing::Values(
        TransformCase{"AnchorAtOriginIsPosition", {10, 20}, {0, 0}, false, 1, 1, 0, {0, 0}, {10, 20}},
        TransformCase{"CentreAnchorSitsOnPosition", {10, 20}, {0.5f, 0.5f}, false, 1, 1, 0, {50, 25}, {10, 20}},
        TransformCase{"CentreAnchorCorner", {10, 20}, {0.5f, 0.5f}, false, 1, 1, 0, {0, 0}, {-40, -5}},
        TransformCase{"IgnoredAnchorPutsCornerOnPosition", {10, 20}, {0.5f, 0.5f}, true, 1, 1, 0, {0, 0}, {10, 20}},
        TransformCase{"ScaleAboutAnchor", {0, 0}, {0.5f, 0.5f}, false, 2, 3, 0, {100, 50}, {100, 75}},
        TransformCase{"RotationIsClockwise", {0, 0}, {0, 0}, false, 1, 1, 90, {10, 0}, {0, -10}},
        TransformCase{"RotationAboutCentre", {200, 300}, {0.5f, 0.5f}, false, 1, 1, 90, {100, 25}, {200, 250}},
        TransformCase{"ScaledAndRotated", {0, 0}, {0, 0}, false, 2, 1, -90, {10, 5}, {-5, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeTest, WorldAndNodeSpaceConversionsRoundTripThroughNestedNodes) {
  Node* outer = Node::create();
  outer->setPosition(100, 200);
  outer->setScale(2.0f);
  Node* inner = Node::create();
  inner->setContentSize(engine::Size(10, 10));
  inner->setAnchorPoint(Vec2(0.5f, 0.5f));
  inner->setPosition(10, 10);
  inner->setRotation(180);
  outer->addChild(inner);

  const Vec2 world = inner->convertToWorldSpace(Vec2(0, 0));
  // inner's (0,0) is 5,5 left-below its centre; a half turn puts it at +5,+5 from the centre (10,10)
  // in outer, which outer scales by 2 and moves by (100,200).
  EXPECT_NEAR(world.x, 130.0f, 1e-3f);
  EXPECT_NEAR(world.y, 230.0f, 1e-3f);
  const Vec2 back = inner->convertToNodeSpace(world);
  EXPECT_NEAR(back.x, 0.0f, 1e-3f);
  EXPECT_NEAR(back.y, 0.0f, 1e-3f);
  // The AR calls measure from the anchor point instead of the lower-left corner, and the pair must
  // undo each other as well.
  EXPECT_NEAR(inner->convertToNodeSpaceAR(inner->convertToWorldSpaceAR(Vec2(1, 2))).y, 2.0f, 1e-3f);

  // (120, 220) less the outer position, halved, is (10, 10): the centre of `inner`, which is (5,
  // 5) in its own space whatever its rotation.
  engine::Touch touch(0, Vec2(120, 220));
  const Vec2 local = inner->convertTouchToNodeSpace(&touch);
  EXPECT_NEAR(local.x, 5.0f, 1e-3f);
  EXPECT_NEAR(local.y, 5.0f, 1e-3f);
}

TEST_F(NodeTest, BoundingBoxHonoursAnchorScaleAndRotation) {
  Node* node = Node::create();
  node->setContentSize(engine::Size(100, 50));
  node->setAnchorPoint(Vec2(0.5f, 0.5f));
  node->setPosition(200, 100);
  // The anchor is the centre, so the corner is half the size away from the position: 200 - 50 and
  // 100 - 25.
  EXPECT_EQ(node->getBoundingBox(), engine::Rect(150, 75, 100, 50));
  node->setScale(2.0f);
  // Scaling grows the box about the anchor: 200 - 100 and 100 - 50, with both sides doubled.
  EXPECT_EQ(node->getBoundingBox(), engine::Rect(100, 50, 200, 100));
  node->setScale(1.0f);
  node->setRotation(90);
  const engine::Rect r = node->getBoundingBox();
  // A quarter turn swaps the sides to 50 by 100, so the corner is at 200 - 25 and 100 - 50.
  EXPECT_NEAR(r.origin.x, 175.0f, 1e-3f);
  EXPECT_NEAR(r.origin.y, 50.0f, 1e-3f);
  EXPECT_NEAR(r.size.width, 50.0f, 1e-3f);
  EXPECT_NEAR(r.size.height, 100.0f, 1e-3f);
}

// ---- drawing

TEST_F(NodeTest, VisitDrawsNegativeZChildrenFirstSkipsInvisibleAndCascadesOpacity) {
  Probe* root = Probe::make(&log, "root");
  Probe* back = Probe::make(&log, "back");
  Probe* front = Probe::make(&log, "front");
  Probe* hidden = Probe::make(&log, "hidden");
  Probe* hiddenChild = Probe::make(&log, "hiddenChild");
  hidden->addChild(hiddenChild);
  // hiddenChild is itself visible, but an invisible parent must keep its whole subtree from being
  // drawn.
  hidden->setVisible(false);
  // The children are added out of z order, so the drawing order below can only come from z.
  root->addChild(front, 1);
  root->addChild(hidden, 0);
  root->addChild(back, -1);
  root->setOpacity(128);
  front->setOpacity(128);
  root->setPosition(10, 0);
  front->setPosition(0, 5);

  engine::NullRenderer renderer;
  // Visited directly, without a scene, so the log holds draw lines only and no enter lines.
  root->visit(renderer, engine::AffineTransform::identity(), 1.0f);
  // Children with a negative z are drawn before the node itself, and the others after it.
  EXPECT_EQ(log, (std::vector<std::string>{"draw back", "draw root", "draw front"}));
  // Opacities multiply down the tree: 128 of 255 twice gives about 0.252.
  EXPECT_NEAR(front->lastOpacity, (128 / 255.0f) * (128 / 255.0f), 1e-6f);
  EXPECT_NEAR(front->getDisplayedOpacity(), front->lastOpacity, 1e-6f);
  // The root's x of 10 and the child's own y of 5 add up in the world transform.
  EXPECT_NEAR(front->lastWorld.tx, 10.0f, 1e-6f);
  EXPECT_NEAR(front->lastWorld.ty, 5.0f, 1e-6f);
}

TEST_F(NodeTest, UserObjectIsRetainedWhileSet) {
  Node* node = Node::create();
  Node* object = Node::create();
  const unsigned before = object->getReferenceCount();
  node->setUserObject(object);
  EXPECT_EQ(object->getReferenceCount(), before + 1);
  // Setting null must give back the reference taken above, so the count returns to its starting
  // value.
  node->setUserObject(nullptr);
  EXPECT_EQ(object->getReferenceCount(), before);
}

}  // namespace
