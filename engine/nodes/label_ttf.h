// A line (or lines) of TrueType text: text, font name, size, colour, optional box with alignment.
#pragma once

#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/render/image.h"
#include "engine/render/text_rasterizer.h"

namespace engine {

enum class TextHAlignment { Left, Center, Right };

// The font name is looked up by text::resolveFontPath: "Arial" and every name without a bundled
// "fonts/<name>.ttf" draw in Liberation Sans. The size is in design points. Without a box the content
// size is the size of the rendered text; with one it is the box, the text wrapped to its width,
// aligned horizontally as asked and centred vertically. The anchor starts at the centre.
class LabelTTF : public Node {
 public:
  LabelTTF() = default;
  static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
  static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                          const Size& dimensions, TextHAlignment alignment);

  bool init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
            TextHAlignment alignment);

  virtual void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setFontName(const std::string& fontName);
  const std::string& getFontName() const { return fontName_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  void setDimensions(const Size& dimensions);
  const Size& getDimensions() const { return dimensions_; }
  void setHorizontalAlignment(TextHAlignment alignment);
  TextHAlignment getHorizontalAlignment() const { return alignment_; }
  void setColor(const Color3B& color) { color_ = color; }
  const Color3B& getColor() const { return color_; }

  // The rendered text (white on transparent; the colour is applied when drawing).
  const std::shared_ptr<Image>& getTextImage() const { return image_; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) override;

 private:
  void rerender();

  std::string text_;
  std::string fontName_;
  std::string fontPath_;
  float fontSize_ = 12;
  Size dimensions_;
  TextHAlignment alignment_ = TextHAlignment::Center;
  Color3B color_ = Color3B::white();
  std::shared_ptr<Image> image_;
};

}  // namespace engine
