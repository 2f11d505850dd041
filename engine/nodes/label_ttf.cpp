// TrueType labels: re-rendered when text, font, size or box change; tinted when drawn.
#include "engine/nodes/label_ttf.h"

#include <cmath>

#include "engine/render/quad.h"
#include "engine/render/renderer.h"

namespace engine {

// Renders a string into an image once and then draws that image as a single tinted quad each time
// the node is drawn. Every setter defined here stores its value and ends in rerender, which
// replaces the image and the content size together, so the two stay in step. The draw step only
// reads them, places the image inside the content box and applies colour and opacity, so a colour
// change needs no new rendering.
LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
  return create(text, fontName, fontSize, Size(), TextHAlignment::Center);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment alignment) {
  return createAndInit<LabelTTF>(text, fontName, fontSize, dimensions, alignment);
}

bool LabelTTF::init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                    TextHAlignment alignment) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  text_ = text;
  fontName_ = fontName;
  fontPath_ = text::resolveFontPath(fontName);
  fontSize_ = fontSize;
  dimensions_ = dimensions;
  alignment_ = alignment;
  rerender();
  return true;
}

// Setting the text already shown costs nothing, so callers may set it every frame.
void LabelTTF::setString(const std::string& text) {
  if (text == text_ && image_) return;
  text_ = text;
  rerender();
}

void LabelTTF::setFontName(const std::string& fontName) {
  fontName_ = fontName;
  // Rendering reads the path, not the name, so the path must be resolved before rerender.
  fontPath_ = text::resolveFontPath(fontName);
  rerender();
}

void LabelTTF::setFontSize(float size) {
  fontSize_ = size;
  rerender();
}

void LabelTTF::setDimensions(const Size& dimensions) {
  dimensions_ = dimensions;
  rerender();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
  alignment_ = alignment;
  rerender();
}

void LabelTTF::rerender() {
  text::Align align = alignment_ == TextHAlignment::Left     ? text::Align::Left
                      : alignment_ == TextHAlignment::Center ? text::Align::Center
                                                             : text::Align::Right;
  // Zero means no wrapping. A box 200 wide and 0 high still wraps at 200, but the content size
  // then comes from the rendered image.
  int wrap = dimensions_.width > 0 ? static_cast<int>(dimensions_.width) : 0;
  image_ = text::render(text_, fontPath_, static_cast<int>(std::lround(fontSize_)), align, wrap);
  bool boxed = dimensions_.width > 0 && dimensions_.height > 0;
  setContentSize(boxed ? dimensions_ : Size(float(image_->width()), float(image_->height())));
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
  if (!image_ || image_->width() == 0 || displayedOpacity <= 0.f) return;
  const Size& box = getContentSize();
  float w = float(image_->width());
  float h = float(image_->height());
  float x = 0;
  if (box.width != w) {
    // Offset of the image in the box: 120 pixels of text in a box of 200 starts at 40 when centred
    // and at 80 when right-aligned.
    x = alignment_ == TextHAlignment::Left ? 0 : alignment_ == TextHAlignment::Center ? (box.width - w) / 2 : box.width - w;
  }
  float y = (box.height - h) / 2;
  Vertex quad[4];
  // Offsets are rounded to whole units, so a centring offset of 5.5 becomes 6.
  makeQuad(quad, nodeToWorld, Rect(std::round(x), std::round(y), w, h), UvRect{}, withOpacity(color_, displayedOpacity));
  renderer.drawQuad(image_.get(), quad);
}

}  // namespace engine
