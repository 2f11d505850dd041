// Node: tree upkeep, transforms, lifecycle propagation and the hooks to actions and schedules.
#include "engine/core/node.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/actions/action_manager.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/touch.h"

namespace engine {

namespace {
// Implements the scene tree: nodes own their children by reference count, keep them sorted for
// drawing, and pass enter, exit and cleanup down the tree. Position, scale, rotation and anchor
// are combined into matrices on demand, so no cached transform can go stale. Timers and actions
// live in the director's scheduler and action manager, keyed by the node, and are paused whenever
// the node is not running. Handlers may change the tree during a lifecycle walk, so those walks
// use a retained copy of the child list and recheck each child.
Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actionManager() { return Director::getInstance()->getActionManager(); }

}  // namespace

Node::Node() = default;

Node* Node::create() { return createAndInit<Node>(); }

Node::~Node() {
  // Normally cleanup already did this; a node dropped without it must not leave callbacks behind.
  scheduler()->unscheduleAllForTarget(this);
  actionManager()->removeAllActionsFromTarget(this);
  for (Node* child : children_) {
    // Someone else may still hold the child, so its link to this dying node is cut before the
    // reference is dropped.
    child->parent_ = nullptr;
    child->release();
  }
  children_.clear();
  if (userObject_) userObject_->release();
}

bool Node::init() { return true; }

// ---------------------------------------------------------------- tree

void Node::insertChild(Node* child) {
  // Children are sorted by z-order, then by arrival. With z-orders 0, 0 and 5 present, a new child
  // at 0 goes to index 2, after its equals and before the 5.
  auto pos = std::upper_bound(children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
    return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->orderOfArrival_ < b->orderOfArrival_;
  });
  children_.insert(pos, child);
}

void Node::addChild(Node* child, int zOrder, int tag) {
  if (!child) {
    ZS_LOG_ERROR("Node::addChild: null child");
    return;
  }
  if (child->parent_) {
    ZS_LOG_ERROR("Node::addChild: the child already has a parent");
    return;
  }
  if (child == this) {
    ZS_LOG_ERROR("Node::addChild: a node cannot be its own child");
    return;
  }
  // This is the parent's reference; detachChild or the destructor gives it back.
  child->retain();
  child->parent_ = this;
  child->zOrder_ = zOrder;
  // A tag of -1 means no tag was given, so the child keeps the one it has.
  if (tag != -1) child->tag_ = tag;
  child->orderOfArrival_ = arrivalCounter_++;
  insertChild(child);
  if (running_) {
    child->onEnter();
    // The child's onEnter may have removed it again or stopped this node; the second notice is
    // then left out.
    if (child->parent_ == this && running_) child->onEnterTransitionDidFinish();
  }
}

void Node::detachChild(Node* child, bool cleanup) {
  // Keep the child alive through its exit handlers.
  child->retain();
  if (child->running_) {  // not the parent's flag: a child can still be waiting to enter
    child->onExitTransitionDidStart();
    child->onExit();
  }
  // Without cleanup, timers and actions stay registered but paused by onExit, so a node that is
  // added again carries on where it stopped.
  if (cleanup) child->cleanup();
  // Looked up only now, because an exit handler may already have removed the child. The parent's
  // reference must be released just once.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) {
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();  // the parent's reference
  }
  child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child || child->parent_ != this) return;
  detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) {
    removeChild(child, cleanup);
  } else {
    ZS_LOG_WARN("Node::removeChildByTag: no child with tag %d", tag);
  }
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  for (Node* child : retainedChildren()) {
    // Detaching an earlier child can run handlers that remove this one, hence the parent check.
    // The release below matches the retain made by the snapshot.
    if (child->parent_ == this) detachChild(child, cleanup);
    child->release();
  }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

// Searches direct children only. When several share a tag, the first in drawing order wins.
Node* Node::getChildByTag(int tag) const {
  for (Node* child : children_) {
    if (child->tag_ == tag) return child;
  }
  return nullptr;
}

void Node::reorderChild(Node* child, int zOrder) {
  if (!child || child->parent_ != this) return;
  // The child leaves the list before its z-order changes, since the search for the insert position
  // needs a sorted list. Its arrival number stays, so among equals it returns to its original
  // place and not to the end.
  children_.erase(std::find(children_.begin(), children_.end(), child));
  child->zOrder_ = zOrder;
  insertChild(child);
}

void Node::setZOrder(int zOrder) {
  if (parent_) {
    // The parent has to move the node; setting the field alone would leave the child list
    // unsorted.
    parent_->reorderChild(this, zOrder);
  } else {
    zOrder_ = zOrder;
  }
}

// Each child in the copy carries an extra reference, and the caller must release every one,
// including those it skips.
std::vector<Node*> Node::retainedChildren() const {
  std::vector<Node*> copy = children_;
  for (Node* child : copy) child->retain();
  return copy;
}

void Node::setUserObject(Ref* object) {
  // Retaining before releasing matters when the same object is set again: the other order could
  // destroy it in between.
  if (object) object->retain();
  if (userObject_) userObject_->release();
  userObject_ = object;
}

// ---------------------------------------------------------------- geometry

void Node::setPosition(const Vec2& position) { position_ = position; }
void Node::setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }
// The anchor is stored as a fraction of the size: (0.5, 0.5) on a 200 by 100 node gives (100, 50).
Vec2 Node::getAnchorPointInPoints() const {
  return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}
void Node::setContentSize(const Size& size) { contentSize_ = size; }
void Node::ignoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }
void Node::setScale(float scale) {
  scaleX_ = scale;
  scaleY_ = scale;
}
void Node::setScaleX(float scale) { scaleX_ = scale; }
void Node::setScaleY(float scale) { scaleY_ = scale; }
void Node::setRotation(float degrees) { rotation_ = degrees; }
void Node::setOpacity(uint8_t opacity) { opacity_ = opacity; }
void Node::setVisible(bool visible) { visible_ = visible; }

// Multiplies the opacities of the node and all its ancestors: 128 on the node and 128 on its
// parent give about 0.25. Visibility plays no part.
float Node::getDisplayedOpacity() const {
  float value = opacity_ / 255.0f;
  for (const Node* p = parent_; p; p = p->parent_) value *= p->opacity_ / 255.0f;
  return value;
}

AffineTransform Node::nodeToParentTransform() const {
  const Vec2 anchor = getAnchorPointInPoints();
  // Rotation and scale turn about the anchor; the anchor lands on `position` (or, when the anchor
  // is ignored for positioning, the content box's corner does).
  AffineTransform t = AffineTransform::rotation(rotation_);
  // Scaling a and b by X, and c and d by Y, stretches along the node's own axes before the turn,
  // so a rotated node is not skewed by uneven scale.
  t.a *= scaleX_;
  t.b *= scaleX_;
  t.c *= scaleY_;
  t.d *= scaleY_;
  Vec2 pivot = position_;
  if (ignoreAnchorPointForPosition_) pivot += anchor;
  // Picks the translation that sends the anchor to the pivot. With position 100, anchor 50, scale
  // 2 and no rotation, tx = 100 - 2 * 50 = 0, and the anchor maps to 2 * 50 + 0 = 100.
  t.tx = pivot.x - (t.a * anchor.x + t.c * anchor.y);
  t.ty = pivot.y - (t.b * anchor.x + t.d * anchor.y);
  return t;
}

// With a zero scale on either axis there is no inverse, and the identity comes back.
AffineTransform Node::parentToNodeTransform() const { return nodeToParentTransform().inverted(); }

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  // Goes from the node up to the root, applying each parent's transform after those below it;
  // swapping the arguments would misplace every nested node.
  for (const Node* p = parent_; p; p = p->parent_) t = concat(t, p->nodeToParentTransform());
  return t;
}

AffineTransform Node::worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

// The AR pair measures node points from the anchor instead of the corner, so (0, 0) here gives the
// world position of the anchor.
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

// A null touch yields (0, 0), which cannot be told apart from a real touch at the node's corner.
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
  return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Rect Node::getBoundingBox() const {
  return nodeToParentTransform().apply(Rect(0.0f, 0.0f, contentSize_.width, contentSize_.height));
}

Rect Node::getWorldBoundingBox() const {
  // The corners go through the combined matrix once. Boxing at each level would make the result
  // grow with every rotated ancestor.
  return nodeToWorldTransform().apply(Rect(0.0f, 0.0f, contentSize_.width, contentSize_.height));
}

// ---------------------------------------------------------------- lifecycle

void Node::onEnter() {
  // Set before the children enter, because the loop below stops entering them once this flag is
  // false, and so that actions their handlers start on this node are not paused.
  running_ = true;
  resumeSchedulerAndActions();
  for (Node* child : retainedChildren()) {
    // A sibling's handler may have removed this child, or this node may have left meanwhile.
    if (child->parent_ == this && running_ && !child->running_) child->onEnter();
    child->release();
  }
}

void Node::onEnterTransitionDidFinish() {
  for (Node* child : retainedChildren()) {
    // Only children that did enter get the notice; one added or removed by a sibling's handler is
    // judged by its state now.
    if (child->parent_ == this && child->running_) child->onEnterTransitionDidFinish();
    child->release();
  }
}

void Node::onExitTransitionDidStart() {
  for (Node* child : retainedChildren()) {
    if (child->parent_ == this && child->running_) child->onExitTransitionDidStart();
    child->release();
  }
}

void Node::onExit() {
  // Children exit first, while this node still counts as running; its own timers pause and its
  // flag drops last.
  for (Node* child : retainedChildren()) {
    if (child->parent_ == this && child->running_) child->onExit();
    child->release();
  }
  pauseSchedulerAndActions();
  running_ = false;
}

// Drops actions and timers for the whole subtree, whether or not it is running. Unlike pausing,
// this cannot be resumed.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  for (Node* child : retainedChildren()) {
    child->cleanup();
    child->release();
  }
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action) {
  if (!action) {
    ZS_LOG_ERROR("Node::runAction: null action");
    return nullptr;
  }
  // The last argument starts the action paused on a node that is not running; onEnter resumes it.
  actionManager()->addAction(action, this, !running_);
  return action;
}

void Node::stopAction(Action* action) { actionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }
void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }
Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const {
  return actionManager()->getNumberOfRunningActionsInTarget(this);
}

// ---------------------------------------------------------------- schedules

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
  // The callback holds a plain pointer to this node, so it has to be unscheduled before the node
  // dies; cleanup and the destructor both see to that.
  scheduler()->scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval) {
  scheduler()->schedule(this, key, std::move(callback), interval, !running_);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval, unsigned repeat) {
  scheduler()->schedule(this, key, std::move(callback), interval, repeat, !running_);
}

void Node::scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay) {
  // A single call is expressed as a repeat count of 0, with the delay passed as the interval.
  scheduler()->schedule(this, key, std::move(callback), delay, 0, !running_);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const {
  return scheduler()->isScheduled(const_cast<Node*>(this), key);
}
void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
  scheduler()->pauseTarget(this);
  actionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
  scheduler()->resumeTarget(this);
  actionManager()->resumeTarget(this);
}

// ---------------------------------------------------------------- drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
  // Returning here hides the whole subtree, since children are drawn only from this method.
  if (!visible_) return;
  const AffineTransform world = concat(nodeToParentTransform(), parentToWorld);
  const float displayed = parentOpacity * (opacity_ / 255.0f);
  std::size_t i = 0;
  // Relies on the sorted list: with children at -1, 0 and 2, the order is -1, this node, 0, 2. The
  // walk uses the live list by index and takes no references, so drawing code must not add, remove
  // or reorder children.
  for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, world, displayed);
  draw(renderer, world, displayed);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, world, displayed);
}

void Node::draw(Renderer&, const AffineTransform&, float) {}

}  // namespace engine
