// Colour layers: one flat quad.
#include "engine/nodes/layer_color.h"

#include "engine/core/director.h"
#include "engine/render/quad.h"
#include "engine/render/renderer.h"

namespace engine {

// Draws one untextured rectangle covering the node's content size. The creators all end in the
// three-argument init, which splits the colour: red, green and blue stay in color_, while alpha
// becomes the node's opacity. Drawing joins them again through the displayed opacity, and the
// width and height changers only alter the content size that the next draw reads.
LayerColor* LayerColor::create() { return createAndInit<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
  Size win = Director::getInstance()->getWinSize();
  return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  return createAndInit<LayerColor>(color, width, height);
}

bool LayerColor::init() {
  Size win = Director::getInstance()->getWinSize();
  return init(Color4B(0, 0, 0, 0), win.width, win.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
  if (!Layer::init()) return false;
  color_ = Color3B(color.r, color.g, color.b);
  // Alpha is kept only as opacity, so a later setColor leaves the transparency as it is.
  setOpacity(color.a);
  setContentSize(Size(width, height));
  return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
void LayerColor::changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }
void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
  const Size& s = getContentSize();
  if (displayedOpacity <= 0.f || s.width <= 0 || s.height <= 0) return;
  Vertex quad[4];
  makeQuad(quad, nodeToWorld, Rect(0, 0, s.width, s.height), UvRect{}, withOpacity(color_, displayedOpacity));
  // No image is passed: the vertex colours alone fill the quad.
  renderer.drawQuad(nullptr, quad);
}

}  // namespace engine
