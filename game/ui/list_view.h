// A clipped vertical list: items stack upwards in a container that the player drags and that springs back.
#pragma once

#include <vector>

#include "engine/core/node.h"
#include "engine/core/touch.h"

namespace engine {
class ClippingNode;
}

class ListView : public engine::Node, public engine::TouchDelegate {
 public:
  ListView() = default;
  static constexpr int kTouchPriority = 0;

  static ListView* create(const engine::Size& viewSize);
  ~ListView() override;
  virtual bool init(const engine::Size& size);

  // Removes every item; the container keeps its position.
  virtual void clear();
  // Puts `node` above the items already there (`spacing` apart); the window then shows the top of
  // the content. Answers the new item's index.
  virtual int addNode(engine::Node* node);
  // The item at `index`, or nullptr outside [0, item count).
  engine::Node* getNode(int index) const;
  int getItemCount() const { return static_cast<int>(items.size()); }

  const engine::Size& getViewSize() const { return viewSize; }
  engine::Node* getContainer() const { return container; }
  bool isTouching() const { return touching; }

  void onEnter() override;
  void onExit() override;

  // Hooks for subclasses, called after the list has handled the touch; empty here.
  virtual void onTouchBegan(engine::Touch* touch);
  virtual void onTouchMoved(engine::Touch* touch);
  virtual void onTouchEnded(engine::Touch* touch);

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  float spacing = 0.f;  // vertical gap between consecutive items

 protected:
  // Puts the container back inside its range at once (no animation).
  void springBack();

  engine::Size viewSize;
  engine::ClippingNode* clipper = nullptr;
  engine::Node* container = nullptr;
  std::vector<engine::Node*> items;  // children of the container, in the order added
  bool touching = false;
};
