// A picture stretched to any size by its nine slices: corners kept, edges stretched one way, centre both.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/image.h"
#include "engine/render/quad.h"
#include "engine/render/renderer.h"

namespace engine {

// The cap insets are the picture's centre slice in pixels (top-left origin); by default the middle
// third each way. The content size is the size drawn (the picture's size until set). When the content
// is smaller than the two fixed borders together, the borders shrink to fit. The anchor starts at the
// centre.
class NineSliceSprite : public Node {
 public:
  NineSliceSprite() = default;
  static NineSliceSprite* create(const std::string& file);
  static NineSliceSprite* create(const std::string& file, const Rect& capInsets);
  bool init(const std::string& file, const Rect& capInsets);

  void setCapInsets(const Rect& insets);
  const Rect& getCapInsets() const { return insets_; }
  void setPreferredSize(const Size& size) { setContentSize(size); }
  void setColor(const Color3B& color) { color_ = color; }
  const Color3B& getColor() const { return color_; }
  const std::shared_ptr<Image>& getImage() const { return image_; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) override;

 private:
  std::shared_ptr<Image> image_;
  Rect insets_;
  Color3B color_ = Color3B::white();
  QuadBatch batch_;  // scratch for draw
};

}  // namespace engine
