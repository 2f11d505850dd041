// Scene-graph node: children by z-order, transform, opacity, visibility, enter/exit, actions and schedules.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace engine {

class Action;
class Renderer;
class Touch;

// Coordinates: origin lower left, y up, design points. A node's content box goes from (0,0) to its
// content size in its own space; `position` is where the anchor point (relative, 0…1) sits in the
// parent, unless ignoreAnchorPointForPosition is set, in which case position is where the content
// box's (0,0) corner sits (rotation and scale still turn about the anchor).
//
// Lifecycle: a node is "running" while it is in the running scene. The base onEnter marks the node
// running, resumes its actions and schedules and then enters its children in draw order; the base
// onExit exits the children first, then pauses its actions and schedules and clears running. An
// override that does its own work after calling the base onEnter therefore runs after the children
// entered; one that works before calling the base onExit runs before the children exit.
//
// Actions and schedules of a node that is not running are kept but paused: they start to advance
// when the node enters the running scene.
class Node : public Ref {
 public:
  static Node* create();
  // Public so that createAndInit works for subclasses; use create() to get an autoreleased node.
  Node();
  ~Node() override;

  virtual bool init();

  // ---- tree ----
  // The child is retained. A node that already has a parent is refused (logged). A child added to
  // a running node enters at once.
  virtual void addChild(Node* child, int zOrder = 0, int tag = -1);
  // cleanup: also stop the child's (and its descendants') actions and schedules.
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeAllChildren();
  void removeAllChildrenWithCleanup(bool cleanup);
  void removeFromParent();  // with cleanup
  void removeFromParentAndCleanup(bool cleanup);
  // First child with the tag in draw order, or nullptr.
  Node* getChildByTag(int tag) const;
  // In draw order: ascending z, equal z by the order they were added.
  const std::vector<Node*>& getChildren() const { return children_; }
  std::size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  // Moves a child to a new z (it keeps its place among equal z by the order it was first added).
  void reorderChild(Node* child, int zOrder);

  // ---- identity ----
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }
  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }
  // Retained while set.
  void setUserObject(Ref* object);
  Ref* getUserObject() const { return userObject_; }

  // ---- geometry ----
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return anchorPoint_; }
  Vec2 getAnchorPointInPoints() const;
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return contentSize_; }
  void ignoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
  virtual void setScale(float scale);
  virtual void setScaleX(float scale);
  virtual void setScaleY(float scale);
  // The x scale (use getScaleX/Y when they differ).
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Degrees, positive turns clockwise on screen.
  virtual void setRotation(float degrees);
  float getRotation() const { return rotation_; }

  // ---- appearance ----
  // 0…255. What is drawn is the displayed opacity: own × parent's displayed (see visit).
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return opacity_; }
  // Own opacity times every ancestor's, 0…1.
  float getDisplayedOpacity() const;
  virtual void setVisible(bool visible);
  bool isVisible() const { return visible_; }
  // Changes the z within the parent (re-sorting it) or just the stored value when parentless.
  void setZOrder(int zOrder);
  int getZOrder() const { return zOrder_; }

  // ---- transforms ----
  AffineTransform nodeToParentTransform() const;
  AffineTransform parentToNodeTransform() const;
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  // Same, with the anchor point as the origin of node space.
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  // The content box in the parent's space (axis-aligned around scale and rotation).
  Rect getBoundingBox() const;
  // The content box in world space.
  Rect getWorldBoundingBox() const;

  // ---- lifecycle ----
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  bool isRunning() const { return running_; }
  // Stops actions and schedules of this node and all its descendants.
  virtual void cleanup();

  // ---- actions (through the director's action manager) ----
  // Starts the action on this node (the action is retained until it ends or is stopped); answers it.
  // Its first step comes with the next frame.
  Action* runAction(Action* action);
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActions();
  Action* getActionByTag(int tag) const;
  std::size_t getNumberOfRunningActions() const;

  // ---- schedules (through the director's scheduler; this node is the target) ----
  // Calls update(dt) every frame, priority 0.
  void scheduleUpdate();
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  virtual void update(float dt);
  // Keyed timer (interval 0: every frame). Re-arming an armed key only changes its interval.
  void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0.0f);
  // Fires once, then `repeat` more times.
  void schedule(std::function<void(float)> callback, const std::string& key, float interval, unsigned repeat);
  void scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  void pauseSchedulerAndActions();
  void resumeSchedulerAndActions();

  // ---- drawing ----
  // Skips invisible nodes. Otherwise: this node's world transform = its node-to-parent transform
  // followed by parentToWorld, displayed opacity = parentOpacity × own opacity ÷ 255 (both 0…1);
  // visits the children with z < 0, draws itself, then visits the other children (draw order).
  virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity);
  // Draws only this node (no children). The base node draws nothing. Must not change state.
  virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity);

 private:
  void insertChild(Node* child);
  void detachChild(Node* child, bool cleanup);
  // A retained copy of the children, for walks that may change the tree.
  std::vector<Node*> retainedChildren() const;

  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  unsigned arrivalCounter_ = 0;  // hands out orderOfArrival_ to children
  unsigned orderOfArrival_ = 0;
  int zOrder_ = 0;
  int tag_ = -1;
  std::string name_;
  void* userData_ = nullptr;
  Ref* userObject_ = nullptr;

  Vec2 position_;
  Vec2 anchorPoint_;
  Size contentSize_;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  float rotation_ = 0.0f;
  bool ignoreAnchorPointForPosition_ = false;
  uint8_t opacity_ = 255;
  bool visible_ = true;
  bool running_ = false;
};

}  // namespace engine
