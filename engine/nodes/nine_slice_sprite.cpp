// Nine-slice drawing: three columns by three rows of quads in one call.
#include "engine/nodes/nine_slice_sprite.h"

#include <algorithm>

#include "engine/render/quad.h"
#include "engine/render/texture_cache.h"

namespace engine {

// Stretches an image to the content size by cutting it into a grid of nine quads. The cap insets
// give the cuts in image pixels, and draw pairs them with cuts in node space, then sends the quads
// in one batch. Corners keep their pixel size unless the content is too small for them. The image
// must be loaded before the insets are set, since they are limited to its size.
NineSliceSprite* NineSliceSprite::create(const std::string& file) { return create(file, Rect()); }

NineSliceSprite* NineSliceSprite::create(const std::string& file, const Rect& capInsets) {
  return createAndInit<NineSliceSprite>(file, capInsets);
}

bool NineSliceSprite::init(const std::string& file, const Rect& capInsets) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  image_ = TextureCache::instance().addImage(file);
  setCapInsets(capInsets);
  setContentSize(Size(float(image_->width()), float(image_->height())));
  return true;
}

void NineSliceSprite::setCapInsets(const Rect& insets) {
  const float w = float(image_->width()), h = float(image_->height());
  // An empty rectangle selects the default: an image 90 wide is cut at 30 and 60.
  if (insets.size.width <= 0 || insets.size.height <= 0) {
    insets_ = Rect(w / 3, h / 3, w / 3, h / 3);
    return;
  }
  // The far edge is clamped no lower than the near one, so the centre never gets a negative size.
  // In an image 60 wide, insets from 40 to 70 become 40 to 60, leaving no right border.
  float x0 = std::clamp(insets.getMinX(), 0.f, w), x1 = std::clamp(insets.getMaxX(), x0, w);
  float y0 = std::clamp(insets.getMinY(), 0.f, h), y1 = std::clamp(insets.getMaxY(), y0, h);
  insets_ = Rect(x0, y0, x1 - x0, y1 - y0);
}

void NineSliceSprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
  const Size& size = getContentSize();
  if (!image_ || displayedOpacity <= 0.f || size.width <= 0 || size.height <= 0) return;
  const float iw = float(image_->width()), ih = float(image_->height());
  // Source columns and rows in picture pixels (rows from the top).
  const float sx[4] = {0, insets_.getMinX(), insets_.getMaxX(), iw};
  const float sy[4] = {0, insets_.getMinY(), insets_.getMaxY(), ih};
  // Destination columns and rows in node space (rows from the bottom, so the picture's top row is on top).
  float left = sx[1], right = iw - sx[2], bottom = ih - sy[2], top = sy[1];
  // Both borders shrink by the same factor: 30 and 30 in a width of 45 become 22.5 each. The
  // centre column is then empty and is skipped below. Height is handled separately.
  if (left + right > size.width) {
    float k = size.width / (left + right);
    left *= k, right *= k;
  }
  if (top + bottom > size.height) {
    float k = size.height / (top + bottom);
    top *= k, bottom *= k;
  }
  const float dx[4] = {0, left, size.width - right, size.width};
  const float dy[4] = {size.height, size.height - top, bottom, 0};
  const Color4B color = withOpacity(color_, displayedOpacity);
  batch_.clear();
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // dy runs from the top down, so the height is the upper cut minus the lower one.
      float w = dx[col + 1] - dx[col], h = dy[row] - dy[row + 1];
      if (w <= 0 || h <= 0) continue;
      Vertex quad[4];
      makeQuad(quad, nodeToWorld, Rect(dx[col], dy[row + 1], w, h),
               UvRect{sx[col] / iw, sy[row] / ih, sx[col + 1] / iw, sy[row + 1] / ih}, color);
      batch_.add(quad);
    }
  }
  batch_.draw(renderer, image_.get());
}

}  // namespace engine
