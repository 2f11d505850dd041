// Building the vertices of a picture or colour rectangle under a node's transform.
#pragma once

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

// `color` with its alpha multiplied by `opacity` (0…1), the usual way displayed opacity reaches a vertex.
Color4B withOpacity(const Color3B& color, float alpha01);

// The picture coordinates of `pixels` (a rectangle in the picture's pixels, top-left origin).
UvRect uvFor(const Image& image, const Rect& pixels);

}  // namespace engine
