// A solid colour rectangle: a layer of a size and colour whose opacity fades it.
#pragma once

#include "engine/core/layer.h"

namespace engine {

// The colour's alpha becomes the node's opacity, so fades and cascaded opacity act on it like on any
// node. Like every layer it ignores its anchor for positioning until told otherwise.
class LayerColor : public Layer {
 public:
  LayerColor() = default;
  // Transparent black of the visible window's size.
  static LayerColor* create();
  // Of the visible window's size.
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);

  bool init() override;
  bool init(const Color4B& color, float width, float height);

  void setColor(const Color3B& color) { color_ = color; }
  const Color3B& getColor() const { return color_; }
  void changeWidth(float width);
  void changeHeight(float height);
  void changeWidthAndHeight(float width, float height);

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) override;

 private:
  Color3B color_ = Color3B::black();
};

}  // namespace engine
