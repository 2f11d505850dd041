// Character-map labels: one quad per glyph, all in one draw call.
#include "engine/nodes/label_atlas.h"

#include "engine/core/log.h"
#include "engine/render/quad.h"
#include "engine/render/texture_cache.h"

namespace engine {

// Draws text from a picture divided into equal cells, one cell per byte. init settles the cell
// size before calling setString, which needs it for the content size; draw then maps each byte to
// a cell and submits the collected quads together. Because bytes are counted, a multi-byte UTF-8
// character takes several places.
LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                               unsigned itemHeight, unsigned startChar) {
  return createAndInit<LabelAtlas>(text, charMapFile, itemWidth, itemHeight, startChar);
}

bool LabelAtlas::init(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                      unsigned itemHeight, unsigned startChar) {
  if (!Node::init()) return false;
  image_ = TextureCache::instance().addImage(charMapFile);
  if (itemWidth == 0 || itemHeight == 0) {
    // A zero cell would divide by zero and show nothing; the whole picture as one glyph is visible instead.
    ZS_LOG_WARN("label: \"%s\" has a %u x %u glyph cell; using the whole picture", charMapFile.c_str(), itemWidth,
                itemHeight);
    itemWidth = unsigned(image_->width());
    itemHeight = unsigned(image_->height());
  }
  itemWidth_ = itemWidth;
  itemHeight_ = itemHeight;
  startChar_ = startChar;
  setString(text);
  return true;
}

void LabelAtlas::setString(const std::string& text) {
  text_ = text;
  setContentSize(Size(float(text_.size() * itemWidth_), float(itemHeight_)));
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
  if (!image_ || text_.empty() || displayedOpacity <= 0.f || itemWidth_ == 0) return;
  // Only whole cells count: a picture 105 wide with cells of 10 has 10 per row.
  const unsigned perRow = unsigned(image_->width()) / itemWidth_;
  const unsigned rows = unsigned(image_->height()) / itemHeight_;
  if (perRow == 0 || rows == 0) return;
  const Color4B color = withOpacity(color_, displayedOpacity);
  batch_.clear();
  for (size_t i = 0; i < text_.size(); ++i) {
    // Without the cast, bytes from 128 up could turn negative and become huge codes.
    unsigned code = static_cast<unsigned char>(text_[i]);
    // Tested before subtracting, which would wrap around. A skipped byte still keeps its place in
    // the line, leaving a gap.
    if (code < startChar_) continue;
    unsigned index = code - startChar_;
    if (index >= perRow * rows) continue;
    // With start 32 and 16 cells per row, "A" (65) has index 33: column 1, row 2.
    Rect src(float(index % perRow * itemWidth_), float(index / perRow * itemHeight_), float(itemWidth_),
             float(itemHeight_));
    Vertex quad[4];
    makeQuad(quad, nodeToWorld, Rect(float(i * itemWidth_), 0, float(itemWidth_), float(itemHeight_)),
             uvFor(*image_, src), color);
    batch_.add(quad);
  }
  batch_.draw(renderer, image_.get());
}

}  // namespace engine
