// The backend-independent half of the renderer: clip stack, view size, counters.
#include "engine/render/renderer.h"

#include <algorithm>

namespace engine {

// Holds the part of a frame that does not depend on the backend and hands the device work to
// applyClip and the do... hooks. A frame is beginFrame, then draws and clip changes, then
// endFrame. Entries on the clip stack are already cut to the one below, so the top alone is the
// clip in force. drawTriangles, which drawQuad also goes through, checks it before counting and
// forwarding a draw.
ViewRect ViewRect::intersect(const ViewRect& o) const {
  float x0 = std::max(x, o.x);
  float y0 = std::max(y, o.y);
  float x1 = std::min(x + w, o.x + o.w);
  float y1 = std::min(y + h, o.y + o.h);
  // Rectangles that do not meet would get a negative size; the clamp makes it 0 so that empty()
  // holds: x 0, w 10 against x 20, w 5 gives 10 - 20, stored as 0.
  return ViewRect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void Renderer::beginFrame() {
  clips_.clear();
  triangles_ = 0;
  drawCalls_ = 0;
  applyClip(nullptr);
  doBeginFrame(clear_[0], clear_[1], clear_[2]);
}

void Renderer::endFrame() {
  if (!clips_.empty()) {
    clips_.clear();
    applyClip(nullptr);
  }
  doEndFrame();
}

void Renderer::drawTriangles(const Image* image, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  if (!clips_.empty() && clips_.back().empty()) return;
  triangles_ += indexCount / 3;
  ++drawCalls_;
  doDrawTriangles(image, vertices, vertexCount, indices, indexCount);
}

void Renderer::drawQuad(const Image* image, const Vertex quad[4]) {
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  drawTriangles(image, quad, 4, kIndices, 6);
}

void Renderer::pushClip(const ViewRect& worldRect) {
  clips_.push_back(worldRect.intersect(currentClip()));
  reapplyClip();
}

void Renderer::popClip() {
  if (clips_.empty()) return;
  clips_.pop_back();
  reapplyClip();
}

ViewRect Renderer::currentClip() const {
  if (!clips_.empty()) return clips_.back();
  return ViewRect{0, 0, viewWidth(), viewHeight()};
}

void Renderer::reapplyClip() {
  if (clips_.empty()) {
    applyClip(nullptr);
  } else if (!clips_.back().empty()) {
    applyClip(&clips_.back());
  }
  // An empty clip is not handed to the backend (SDL reads an empty rectangle as "no clipping");
  // drawTriangles refuses to draw instead.
}

void Renderer::setDesignWidth(float width) {
  if (width > 0) designWidth_ = width;
}

float Renderer::pixelScale() const { return pixelWidth() > 0 ? static_cast<float>(pixelWidth()) / designWidth_ : 1.f; }

float Renderer::viewHeight() const {
  // At a design width of 480, an output of 960 x 1600 pixels shows 1600 * 480 / 960 = 800 points.
  return pixelWidth() > 0 ? static_cast<float>(pixelHeight()) * designWidth_ / static_cast<float>(pixelWidth()) : 0.f;
}

}  // namespace engine
