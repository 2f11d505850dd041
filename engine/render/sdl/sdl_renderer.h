// The SDL2 renderer backend: triangles through SDL_RenderGeometry on a window or on an offscreen surface.
//
// Supports: rectangles (sprites, labels, particles, colour layers) drawn as rectangle copies, the
// fast path of every SDL renderer, other shapes (radial fans, sheared quads) as triangles; textured and flat triangles with per-vertex colour and alpha (straight alpha blending),
// rotation/scale through the vertices, nested clip rectangles (a scissor rectangle), screenshots as PNG,
// an offscreen software renderer that needs no display (tests, CI, --headless).
// Does not: blend modes other than normal alpha, clip to non-rectangular shapes (a rotated clip node
// clips to the box around it), keep device textures of pictures nobody holds past the end of a frame.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlRenderer final : public Renderer {
 public:
  // A software renderer drawing into a memory surface of `width` × `height` pixels; needs no video driver.
  static std::unique_ptr<SdlRenderer> createOffscreen(int width, int height);
  // A renderer for `window` (not owned; it must outlive the renderer). Falls back to software when no
  // accelerated renderer is available. Answers nullptr (logged) on failure.
  static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window);
  ~SdlRenderer() override;

  int pixelWidth() const override { return width_; }
  int pixelHeight() const override { return height_; }
  bool screenshot(const std::string& path) override;
  std::shared_ptr<Image> readPixels() override;
  const char* backendName() const override { return "sdl"; }

  // Device textures currently held (tests of the freeing rule).
  size_t textureCount() const { return textures_.size(); }
  bool isOffscreen() const { return surface_ != nullptr; }

 protected:
  void doBeginFrame(uint8_t r, uint8_t g, uint8_t b) override;
  void doEndFrame() override;
  void doDrawTriangles(const Image* image, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
  void applyClip(const ViewRect* clip) override;

 private:
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface);
  void refreshOutputSize();
  SDL_Texture* textureFor(const Image& image);
  void releaseDeadTextures();
  // Draws the quad at vertices[base…base+3] as a (possibly rotated) rectangle copy; false when it is
  // not such a rectangle and must go through the triangle path.
  bool copyQuad(const Image* image, SDL_Texture* texture, const Vertex* v);
  void geometry(SDL_Texture* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount);

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;  // owned; null for a window
  int width_ = 0;
  int height_ = 0;
  struct DeviceTexture {
    std::weak_ptr<const Image> image;
    SDL_Texture* texture = nullptr;
  };
  std::unordered_map<uint64_t, DeviceTexture> textures_;
  uint32_t textureFormat_ = 0;  // the renderer's own format: uploads convert once, draws never do
  std::vector<SDL_Vertex> scratch_;
};

}  // namespace engine
