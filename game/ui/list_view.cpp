// A clipped vertical list that is dragged and springs back (see list_view.h).
#include "ui/list_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/director.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/layer_color.h"
#include "ui/list_scroll.h"

namespace {
engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }
}  // namespace

ListView* ListView::create(const engine::Size& viewSize) { return engine::createAndInit<ListView>(viewSize); }

ListView::~ListView() { touches()->removeDelegate(this); }

bool ListView::init(const engine::Size& size) {
  if (!engine::Node::init()) return false;
  viewSize = size;
  setContentSize(size);
  engine::LayerColor* stencil = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), size.width, size.height);
  clipper = engine::ClippingNode::create(stencil);
  clipper->setInverted(false);
  clipper->setAlphaThreshold(1.f);
  addChild(clipper);
  container = engine::Node::create();
  clipper->addChild(container);
  return true;
}

void ListView::onEnter() {
  touches()->addTargetedDelegate(this, kTouchPriority, true);
  engine::Node::onEnter();
}

void ListView::onExit() {
  touches()->removeDelegate(this);
  engine::Node::onExit();
}

void ListView::clear() {
  container->removeAllChildren();
  items.clear();
  // A refilled list starts from the bottom again; keeping the old height would leave it as empty
  // space below the new items.
  container->setContentSize(engine::Size(0, 0));
}

int ListView::addNode(engine::Node* node) {
  const engine::Size cs = container->getContentSize();
  container->addChild(node);
  float y = std::trunc(cs.height);
  if (!items.empty()) y = std::trunc(y + spacing);
  node->setPosition(0, y);
  items.push_back(node);
  const engine::Size ns = node->getContentSize();
  container->setContentSize(engine::Size(std::max(cs.width, ns.width), y + ns.height));
  container->setPosition(0, viewSize.height - container->getContentSize().height);
  return static_cast<int>(items.size()) - 1;
}

engine::Node* ListView::getNode(int index) const {
  if (index < 0 || index >= getItemCount()) return nullptr;
  return items[static_cast<std::size_t>(index)];
}

void ListView::springBack() {
  container->setPositionY(
      list_scroll::springBack(container->getPositionY(), viewSize.height, container->getContentSize().height));
}

void ListView::onTouchBegan(engine::Touch*) {}
void ListView::onTouchMoved(engine::Touch*) {}
void ListView::onTouchEnded(engine::Touch*) {}

bool ListView::onTouchBegan(engine::Touch* touch, engine::Event*) {
  const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
  if (!engine::Rect(0, 0, viewSize.width, viewSize.height).containsPoint(local)) return false;
  touching = true;
  onTouchBegan(touch);
  return true;
}

void ListView::onTouchMoved(engine::Touch* touch, engine::Event*) {
  if (viewSize.height > container->getContentSize().height) return;
  container->setPositionY(container->getPositionY() + touch->getLocation().y - touch->getPreviousLocation().y);
  onTouchMoved(touch);
}

void ListView::onTouchEnded(engine::Touch* touch, engine::Event*) {
  touching = false;
  springBack();
  onTouchEnded(touch);
}

// A cancelled touch (the game went to the background) must not leave the content dragged out of
// its range, nor count as a tap or a page turn.
void ListView::onTouchCancelled(engine::Touch*, engine::Event*) {
  touching = false;
  springBack();
}
