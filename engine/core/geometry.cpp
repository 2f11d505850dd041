// Geometry helpers: transforms, rectangle tests and colour conversion.
#include "engine/core/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// Implements the out-of-line parts of the value types: rectangle tests, building and combining
// affine transforms, and colour rounding. Points are treated as row vectors, so a product reads
// from left to right in order of application. The rectangle version of apply runs the point
// version on the corners and boxes the results. Nothing here keeps state; each function works from
// its arguments and its object and returns a new value.
float Vec2::length() const { return std::sqrt(x * x + y * y); }

bool Vec2::fuzzyEquals(const Vec2& o, float eps) const {
  return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps;
}

bool Rect::containsPoint(const Vec2& p) const {
  return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

// Looks for a gap on either axis and negates the answer, so rectangles that share only an edge or
// a corner do intersect: x spans 0 to 10 and 10 to 20 have no gap.
bool Rect::intersectsRect(const Rect& o) const {
  return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
           o.getMaxY() < getMinY());
}

Rect Rect::unionWithRect(const Rect& o) const {
  const float minX = std::min(getMinX(), o.getMinX());
  const float minY = std::min(getMinY(), o.getMinY());
  const float maxX = std::max(getMaxX(), o.getMaxX());
  const float maxY = std::max(getMaxY(), o.getMaxY());
  return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::translation(float x, float y) {
  AffineTransform t;
  t.tx = x;
  t.ty = y;
  return t;
}

AffineTransform AffineTransform::scaling(float sx, float sy) {
  AffineTransform t;
  t.a = sx;
  t.d = sy;
  return t;
}

AffineTransform AffineTransform::rotation(float degrees) {
  // The angle is worked out in double and narrowed only at the end, so quarter turns leave tiny
  // residues instead of exact zeros; compare such results with fuzzyEquals.
  const double rad = degrees * std::numbers::pi / 180.0;
  const float cs = static_cast<float>(std::cos(rad));
  const float sn = static_cast<float>(std::sin(rad));
  // Clockwise with y up: (1,0) goes to (cos, -sin).
  AffineTransform t;
  t.a = cs;
  t.b = -sn;
  t.c = sn;
  t.d = cs;
  return t;
}

Vec2 AffineTransform::apply(const Vec2& p) const {
  return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Rect AffineTransform::apply(const Rect& r) const {
  const Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                           apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
  // Seeded from a real corner, not from zero, so a box lying wholly away from the origin is not
  // stretched to reach it. All four corners count, since a turn can make any of them the extreme.
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverted() const {
  const double det = static_cast<double>(a) * d - static_cast<double>(b) * c;
  if (det == 0.0) return identity();  // a collapsed (zero-scale) node has no inverse; answer a harmless one
  const double inv = 1.0 / det;
  AffineTransform t;
  t.a = static_cast<float>(inv * d);
  t.b = static_cast<float>(-inv * b);
  t.c = static_cast<float>(-inv * c);
  t.d = static_cast<float>(inv * a);
  // The translation is undone through the inverted matrix: scale 2 with tx 10 gives a = 0.5 and tx
  // = 0.25 * (0 - 2 * 10) = -5, so 10 maps back to 0.
  t.tx = static_cast<float>(inv * (static_cast<double>(c) * ty - static_cast<double>(d) * tx));
  t.ty = static_cast<float>(inv * (static_cast<double>(b) * tx - static_cast<double>(a) * ty));
  return t;
}

bool AffineTransform::isIdentity() const {
  return a == 1.0f && b == 0.0f && c == 0.0f && d == 1.0f && tx == 0.0f && ty == 0.0f;
}

bool AffineTransform::fuzzyEquals(const AffineTransform& o, float eps) const {
  return std::fabs(a - o.a) <= eps && std::fabs(b - o.b) <= eps && std::fabs(c - o.c) <= eps &&
         std::fabs(d - o.d) <= eps && std::fabs(tx - o.tx) <= eps && std::fabs(ty - o.ty) <= eps;
}

// Order matters: moving by 10 and then scaling by 2 gives tx = 10 * 2 = 20, while scaling first
// and then moving gives tx = 10.
AffineTransform concat(const AffineTransform& t1, const AffineTransform& t2) {
  AffineTransform r;
  r.a = t1.a * t2.a + t1.b * t2.c;
  r.b = t1.a * t2.b + t1.b * t2.d;
  r.c = t1.c * t2.a + t1.d * t2.c;
  r.d = t1.c * t2.b + t1.d * t2.d;
  r.tx = t1.tx * t2.a + t1.ty * t2.c + t2.tx;
  r.ty = t1.tx * t2.b + t1.ty * t2.d + t2.ty;
  return r;
}

Color4B Color4F::toColor4B() const {
  auto byte = [](float v) {
    // Clamping comes first because a value outside 0 to 255 would wrap in the byte cast. For
    // example, 0.5 becomes 127.5 and rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return {byte(r), byte(g), byte(b), byte(a)};
}

}  // namespace engine
