// A renderer that draws nothing, for logic tests and tools; it keeps a short record of each frame's draws.
//
// Supports: the whole Renderer interface, with a fixed output size (480 × 800 unless given).
// Does not: produce pixels (readPixels answers nullptr, screenshot fails with a log line).
#pragma once

#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
 public:
  NullRenderer(int pixelWidth = 480, int pixelHeight = 800) : width_(pixelWidth), height_(pixelHeight) {}

  // One draw call of the current frame: its picture, the box around its vertices, the clip in force.
  struct Draw {
    std::string imagePath;
    bool hasImage = false;
    ViewRect bounds;
    ViewRect clip;
    uint8_t alpha = 255;  // of the first vertex
  };
  const std::vector<Draw>& draws() const { return draws_; }

  int pixelWidth() const override { return width_; }
  int pixelHeight() const override { return height_; }
  void resize(int pixelWidth, int pixelHeight) { width_ = pixelWidth, height_ = pixelHeight; }
  bool screenshot(const std::string& path) override;
  std::shared_ptr<Image> readPixels() override { return nullptr; }
  const char* backendName() const override { return "null"; }

 protected:
  void doBeginFrame(uint8_t, uint8_t, uint8_t) override { draws_.clear(); }
  void doEndFrame() override {}
  void doDrawTriangles(const Image* image, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
  void applyClip(const ViewRect*) override {}

 private:
  int width_;
  int height_;
  std::vector<Draw> draws_;
};

}  // namespace engine
