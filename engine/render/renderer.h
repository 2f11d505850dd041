// The drawing interface nodes draw through: coloured, textured triangles in design points, and clip rectangles.
//
// Coordinates are world (design) points: origin at the lower left, y up, the design width (480) spanning
// the output's width (the fixed-width policy), so a taller output shows more design height. Backends map
// that to pixels. Nodes never see a backend type.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace engine {

// One corner of a triangle: position in world points, colour (multiplies the picture), picture
// coordinates 0…1 from the picture's top-left corner.
struct Vertex {
  float x = 0, y = 0;
  uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};

// An axis-aligned rectangle in world points (lower-left corner and size).
struct ViewRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  ViewRect intersect(const ViewRect& o) const;
  bool operator==(const ViewRect&) const = default;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Starts a frame: clears to the clear colour and forgets any clip left from the last frame.
  void beginFrame();
  // Ends the frame: shows it (window backends) and frees device copies of pictures nobody holds.
  void endFrame();

  // Draws indexed triangles with `image` (nullptr: flat colour). Nothing is drawn while the current
  // clip is empty.
  void drawTriangles(const Image* image, const Vertex* vertices, int vertexCount, const int* indices, int indexCount);
  // Two triangles over corners given counter-clockwise from the lower left.
  void drawQuad(const Image* image, const Vertex quad[4]);

  // Clips every later draw to `worldRect` intersected with the clip already in force, until the
  // matching popClip. Clips nest; an unbalanced pop is ignored.
  void pushClip(const ViewRect& worldRect);
  void popClip();
  // The clip in force: the whole view when nothing is pushed.
  ViewRect currentClip() const;
  int clipDepth() const { return static_cast<int>(clips_.size()); }

  // The design width that spans the output (480 unless the host says otherwise).
  void setDesignWidth(float width);
  float designWidth() const { return designWidth_; }
  // Design points visible: designWidth × (pixel height × designWidth ÷ pixel width).
  float viewWidth() const { return designWidth_; }
  float viewHeight() const;
  // Output pixels per design point.
  float pixelScale() const;

  virtual int pixelWidth() const = 0;
  virtual int pixelHeight() const = 0;

  void setClearColor(uint8_t r, uint8_t g, uint8_t b) { clear_[0] = r, clear_[1] = g, clear_[2] = b; }

  // Writes what has been drawn so far in this frame as a PNG file; false (logged) on failure.
  // Call it before endFrame: a window backend's picture is gone once shown.
  virtual bool screenshot(const std::string& path) = 0;
  // The output so far as a picture (nullptr when the backend has no pixels, as the null one).
  virtual std::shared_ptr<Image> readPixels() = 0;

  // Counters of the current frame, for benchmarks and tests.
  int trianglesThisFrame() const { return triangles_; }
  int drawCallsThisFrame() const { return drawCalls_; }

  // "sdl" or "null".
  virtual const char* backendName() const = 0;

 protected:
  virtual void doBeginFrame(uint8_t r, uint8_t g, uint8_t b) = 0;
  virtual void doEndFrame() = 0;
  virtual void doDrawTriangles(const Image* image, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) = 0;
  // `clip` is null when nothing clips.
  virtual void applyClip(const ViewRect* clip) = 0;

 private:
  void reapplyClip();

  float designWidth_ = 480.f;
  std::vector<ViewRect> clips_;
  uint8_t clear_[3] = {0, 0, 0};
  int triangles_ = 0;
  int drawCalls_ = 0;
};

}  // namespace engine
