// The null renderer's frame record.
#include "engine/render/null/null_renderer.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

// Records draw calls instead of rasterising them, and refuses screenshots with a warning. Records
// gather until the next frame begins, so a finished frame can still be inspected.
bool NullRenderer::screenshot(const std::string& path) {
  ZS_LOG_WARN("render: the null renderer cannot write a screenshot to \"%s\"", path.c_str());
  return false;
}

void NullRenderer::doDrawTriangles(const Image* image, const Vertex* vertices, int vertexCount, const int*, int) {
  Draw d;
  d.hasImage = image != nullptr;
  if (image) d.imagePath = image->path();
  // The box grows from the first vertex, so at least one vertex is required. Indices are ignored,
  // which means a vertex no triangle uses still widens the box.
  float x0 = vertices[0].x, x1 = vertices[0].x, y0 = vertices[0].y, y1 = vertices[0].y;
  for (int i = 1; i < vertexCount; ++i) {
    x0 = std::min(x0, vertices[i].x);
    x1 = std::max(x1, vertices[i].x);
    y0 = std::min(y0, vertices[i].y);
    y1 = std::max(y1, vertices[i].y);
  }
  d.bounds = ViewRect{x0, y0, x1 - x0, y1 - y0};
  d.clip = currentClip();
  d.alpha = vertices[0].a;
  draws_.push_back(std::move(d));
}

}  // namespace engine
