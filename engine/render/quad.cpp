// Quad vertices.
#include "engine/render/quad.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Turns rectangles into coloured, textured vertices and gathers quads into indexed triangle
// batches. The corner order set here is what the batch's index pattern depends on: starting at the
// lower left and going round, so 0-1-2 and 0-2-3 cover the quad. The lower corners take v1,
// because picture rows run downwards while node y runs upwards.
void makeQuad(Vertex out[4], const AffineTransform& t, const Rect& local, const UvRect& uv, const Color4B& color) {
  const Vec2 corners[4] = {{local.getMinX(), local.getMinY()},
                           {local.getMaxX(), local.getMinY()},
                           {local.getMaxX(), local.getMaxY()},
                           {local.getMinX(), local.getMaxY()}};
  const float us[4] = {uv.u0, uv.u1, uv.u1, uv.u0};
  const float vs[4] = {uv.v1, uv.v1, uv.v0, uv.v0};
  for (int i = 0; i < 4; ++i) {
    Vec2 p = t.apply(corners[i]);
    out[i] = Vertex{p.x, p.y, color.r, color.g, color.b, color.a, us[i], vs[i]};
  }
}

void QuadBatch::clear() {
  vertices.clear();
  indices.clear();
}

void QuadBatch::add(const Vertex quad[4]) {
  // Read before the insert, so it is the new quad's first vertex: a second quad gets indices 4, 5,
  // 6, 4, 6, 7.
  const int base = int(vertices.size());
  vertices.insert(vertices.end(), quad, quad + 4);
  for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
}

void QuadBatch::draw(Renderer& renderer, const Image* image) const {
  if (vertices.empty()) return;
  renderer.drawTriangles(image, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
}

Color4B withOpacity(const Color3B& color, float alpha01) {
  float a = std::clamp(alpha01, 0.f, 1.f) * 255.f;
  // Rounds to nearest instead of truncating: 0.5 becomes 127.5 and then 128.
  return Color4B(color, static_cast<uint8_t>(std::lround(a)));
}

UvRect uvFor(const Image& image, const Rect& px) {
  // An empty image would divide by zero; the default rectangle, 0…1 on both axes, is returned
  // instead.
  if (image.width() <= 0 || image.height() <= 0) return {};
  float w = static_cast<float>(image.width());
  float h = static_cast<float>(image.height());
  return UvRect{px.getMinX() / w, px.getMinY() / h, px.getMaxX() / w, px.getMaxY() / h};
}

}  // namespace engine
