// A character-map label: glyphs of equal size side by side in one picture, picked by character code.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/image.h"
#include "engine/render/quad.h"
#include "engine/render/renderer.h"

namespace engine {

// The picture holds glyphs of itemWidth × itemHeight pixels in rows, left to right and top to bottom,
// the first one being `startChar`. Each character of the text takes one glyph cell; a character
// without a glyph in the picture leaves its cell empty. Content size = (length × itemWidth, itemHeight).
// The anchor starts at (0, 0).
class LabelAtlas : public Node {
 public:
  LabelAtlas() = default;
  static LabelAtlas* create(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
                            unsigned itemHeight, unsigned startChar);

  bool init(const std::string& text, const std::string& charMapFile, unsigned itemWidth, unsigned itemHeight,
            unsigned startChar);

  virtual void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setColor(const Color3B& color) { color_ = color; }
  const Color3B& getColor() const { return color_; }

  unsigned getItemWidth() const { return itemWidth_; }
  unsigned getItemHeight() const { return itemHeight_; }
  const std::shared_ptr<Image>& getImage() const { return image_; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) override;

 private:
  std::string text_;
  std::shared_ptr<Image> image_;
  unsigned itemWidth_ = 0;
  unsigned itemHeight_ = 0;
  unsigned startChar_ = 0;
  Color3B color_ = Color3B::white();
  QuadBatch batch_;  // scratch for draw
};

}  // namespace engine
