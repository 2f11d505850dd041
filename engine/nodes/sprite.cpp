// Sprites: picture, texture rectangle, colour, and one quad per draw.
#include "engine/nodes/sprite.h"

#include <utility>

#include "engine/render/quad.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

namespace engine {

// Holds an image with the pixel rectangle of it to show, and turns them into one textured quad per
// draw. Both ways of changing the picture end in setTextureRect, which resets the rectangle to the
// whole image and makes the content size match. A partial rectangle must therefore be set after
// the picture, not before.
Sprite* Sprite::create() { return createAndInit<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
  Sprite* s = create();
  if (s) s->initWithFile(file);
  return s;
}

Sprite* Sprite::createWithImage(std::shared_ptr<Image> image) {
  Sprite* s = create();
  if (s) s->setImage(std::move(image));
  return s;
}

bool Sprite::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

bool Sprite::initWithFile(const std::string& file) {
  file_ = file;
  image_ = TextureCache::instance().addImage(file);
  // The image is dereferenced at once, so this relies on the cache returning one even when the
  // file is missing.
  setTextureRect(Rect(0, 0, float(image_->width()), float(image_->height())));
  return true;
}

void Sprite::setImage(std::shared_ptr<Image> image) {
  // Clearing the name stops displayFrameFile from reporting a file that is no longer shown.
  file_.clear();
  image_ = std::move(image);
  setTextureRect(image_ ? Rect(0, 0, float(image_->width()), float(image_->height())) : Rect());
}

void Sprite::setTextureRect(const Rect& pixels) {
  textureRect_ = pixels;
  setContentSize(pixels.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
  if (!image_ || displayedOpacity <= 0.f) return;
  const Size& size = getContentSize();
  if (size.width <= 0 || size.height <= 0) return;
  UvRect uv = uvFor(*image_, textureRect_);
  // Flipping swaps picture coordinates only; the quad, and with it the node's box, stays where it
  // was.
  if (flipX_) std::swap(uv.u0, uv.u1);
  if (flipY_) std::swap(uv.v0, uv.v1);
  Vertex quad[4];
  makeQuad(quad, nodeToWorld, Rect(0, 0, size.width, size.height), uv, withOpacity(color_, displayedOpacity));
  renderer.drawQuad(image_.get(), quad);
}

}  // namespace engine
