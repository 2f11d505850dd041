// Clipping nodes on the renderer's clip rectangles.
#include "engine/nodes/clipping_node.h"

#include "engine/render/renderer.h"

namespace engine {

// Limits the drawing of a subtree by pushing clip rectangles around Node::visit. The stencil stays
// outside the child list, so this class holds its own reference and passes enter and exit on to
// it. Each visit works out the stencil's rectangle afresh, which lets a moving stencil move the
// clip.
ClippingNode::~ClippingNode() {
  if (stencil_) stencil_->release();
}

ClippingNode* ClippingNode::create() { return createAndInit<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) { return createAndInit<ClippingNode>(stencil); }

bool ClippingNode::init() { return Node::init(); }

bool ClippingNode::init(Node* stencil) {
  if (!Node::init()) return false;
  setStencil(stencil);
  return true;
}

// The new stencil is retained before the old one is released, in case the old one held the last
// other reference to it. Enter and exit are forwarded only while running, which keeps them paired.
void ClippingNode::setStencil(Node* stencil) {
  if (stencil == stencil_) return;
  if (stencil) stencil->retain();
  if (stencil_) {
    if (isRunning()) stencil_->onExit();
    stencil_->release();
  }
  stencil_ = stencil;
  if (stencil_ && isRunning()) stencil_->onEnter();
}

// The stencil runs with the clipping node, so actions on it (a moving or growing window) play.
void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
  if (stencil_) stencil_->onExit();
  Node::onExit();
}

Rect ClippingNode::stencilWorldRect(const AffineTransform& toWorld) const {
  if (!stencil_) return Rect();
  const Size& s = stencil_->getContentSize();
  AffineTransform t = concat(stencil_->nodeToParentTransform(), toWorld);
  return t.apply(Rect(0, 0, s.width, s.height));
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
  if (!isVisible()) return;
  if (!stencil_) {
    Node::visit(renderer, parentToWorld, parentOpacity);
    return;
  }
  const Rect hole = stencilWorldRect(concat(nodeToParentTransform(), parentToWorld));
  const ViewRect r{hole.getMinX(), hole.getMinY(), hole.size.width, hole.size.height};
  if (!inverted_) {
    renderer.pushClip(r);
    Node::visit(renderer, parentToWorld, parentOpacity);
    renderer.popClip();
    return;
  }
  // Inverted: the bands of the current clip above, below, left and right of the rectangle.
  const ViewRect c = renderer.currentClip();
  const ViewRect h = r.intersect(c);
  // The rectangle lies outside the current clip, so there is nothing to cut out and one plain
  // visit is enough.
  if (h.empty()) {
    Node::visit(renderer, parentToWorld, parentOpacity);
    return;
  }
  // The bands must not overlap, or translucent children would be blended twice there. For a clip
  // of 0,0,100,100 and a rectangle of 20,30,40,50 they are 0,80,100,20, then 0,0,100,30, then
  // 0,30,20,50 and 60,30,40,50.
  const ViewRect bands[4] = {
      {c.x, h.y + h.h, c.w, c.y + c.h - (h.y + h.h)},  // above
      {c.x, c.y, c.w, h.y - c.y},                      // below
      {c.x, h.y, h.x - c.x, h.h},                      // left
      {h.x + h.w, h.y, c.x + c.w - (h.x + h.w), h.h},  // right
  };
  for (const ViewRect& band : bands) {
    if (band.empty()) continue;
    renderer.pushClip(band);
    Node::visit(renderer, parentToWorld, parentOpacity);
    renderer.popClip();
  }
}

}  // namespace engine
