// Building the vertices of a picture or colour rectangle under a node's transform.
#pragma once

#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/renderer.h"

namespace engine {

// Picture coordinates of a sub-rectangle, 0…1 from the picture's top-left corner.
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// The four corners of `local` (node space) mapped to world space by `toWorld`, counter-clockwise from
// the lower left, with `uv` spread over them (the rectangle's top edge takes v0) and one colour.
void makeQuad(Vertex out[4], const AffineTransform& toWorld, const Rect& local, const UvRect& uv, const Color4B& color);

// The quads a node draws in one call, two triangles each (corners 0-1-2 and 0-2-3). A node keeps one
// between frames so each draw reuses the storage.
struct QuadBatch {
  std::vector<Vertex> vertices;
  std::vector<int> indices;

  void clear();
  void add(const Vertex quad[4]);
  // Draws what was added; an empty batch draws nothing.
  void draw(Renderer& renderer, const Image* image) const;
};

// `color` with its alpha multiplied by `opacity` (0…1), the usual way displayed opacity reaches a vertex.
Color4B withOpacity(const Color3B& color, float alpha01);

// The picture coordinates of `pixels` (a rectangle in the picture's pixels, top-left origin).
UvRect uvFor(const Image& image, const Rect& pixels);

}  // namespace engine
