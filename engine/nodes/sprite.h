// A picture on screen: a node showing an image file (or part of one), tinted and faded, re-initialisable.
#pragma once

#include <memory>
#include <string>

#include "engine/actions/animate.h"
#include "engine/core/node.h"
#include "engine/render/image.h"

namespace engine {

// The content size is the size of the picture (or of the part shown); the anchor starts at the centre.
// A missing file shows the magenta placeholder (logged once by the picture cache).
class Sprite : public Node, public FrameTarget {
 public:
  Sprite() = default;
  static Sprite* create();
  static Sprite* create(const std::string& file);
  // Shows a picture made in memory.
  static Sprite* createWithImage(std::shared_ptr<Image> image);

  bool init() override;
  // Shows `file` from now on, in place: position, anchor, scale, colour and children are kept and the
  // content size becomes the new picture's. Always succeeds (a missing file gives the placeholder).
  virtual bool initWithFile(const std::string& file);
  void setImage(std::shared_ptr<Image> image);

  const std::shared_ptr<Image>& getImage() const { return image_; }
  // The file last given to initWithFile (empty for in-memory pictures).
  const std::string& getFile() const { return file_; }
  bool isPlaceholder() const { return image_ && image_->isPlaceholder(); }

  // The part of the picture shown, in its pixels from the top-left corner; the content size follows.
  void setTextureRect(const Rect& pixels);
  const Rect& getTextureRect() const { return textureRect_; }

  void setColor(const Color3B& color) { color_ = color; }
  const Color3B& getColor() const { return color_; }
  void setFlipX(bool flip) { flipX_ = flip; }
  void setFlipY(bool flip) { flipY_ = flip; }
  bool isFlipX() const { return flipX_; }
  bool isFlipY() const { return flipY_; }

  // Frame animations change the picture by file name.
  void setDisplayFrameFile(const std::string& file) override { initWithFile(file); }
  std::string displayFrameFile() const override { return file_; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) override;

 private:
  std::shared_ptr<Image> image_;
  std::string file_;
  Rect textureRect_;
  Color3B color_ = Color3B::white();
  bool flipX_ = false;
  bool flipY_ = false;
};

}  // namespace engine
