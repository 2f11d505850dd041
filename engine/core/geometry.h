// Plain 2-D value types: points, sizes, rectangles, affine transforms and colours.
#pragma once

#include <cstdint>

namespace engine {

// Supplies the small copyable values that the engine passes around for positions, boxes,
// transforms and colours. Points and sizes combine into rectangles, and transforms map points or
// rectangles from one space to another with y pointing up. Colours come as bytes or as floats,
// with conversions between the two. Equality operators compare exactly, while the fuzzy
// comparisons take a tolerance. The types own no resources, so copies are independent.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float px, float py) : x(px), y(py) {}

  constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // The divisor must not be zero; no check is made here.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison: results that went through rotation or division should use fuzzyEquals
  // instead.
  constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

  float length() const;
  float distance(const Vec2& o) const { return (*this - o).length(); }
  constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
  // True when both coordinates differ by at most eps.
  bool fuzzyEquals(const Vec2& o, float eps) const;
};

// Width and height are stored as given, negative values included; the rectangle code expects them
// to be zero or more.
struct Size {
  float width = 0.0f;
  float height = 0.0f;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  constexpr bool operator!=(const Size& o) const { return !(*this == o); }
  constexpr Size operator*(float s) const { return {width * s, height * s}; }
};

// Axis-aligned rectangle: origin is the lower-left corner (y up).
struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

  constexpr float getMinX() const { return origin.x; }
  // The far edge is derived from origin and size, so a negative width puts it below getMinX: x 10
  // with width -4 gives 10 and 6, and then no point is contained.
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMaxY() const { return origin.y + size.height; }
  constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
  constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }

  // Edges count as inside.
  bool containsPoint(const Vec2& p) const;
  // Touching edges are enough, in line with containsPoint.
  bool intersectsRect(const Rect& o) const;
  // The smallest rectangle holding both.
  Rect unionWithRect(const Rect& o) const;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct AffineTransform {
  // The defaults form the identity matrix. The factory functions rely on this and set only the
  // fields that differ.
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
  float tx = 0.0f, ty = 0.0f;

  static constexpr AffineTransform identity() { return {}; }
  static AffineTransform translation(float x, float y);
  static AffineTransform scaling(float sx, float sy);
  // Degrees, positive turns clockwise on screen (y up).
  static AffineTransform rotation(float degrees);

  // Maps a position, so the translation is included. To map a direction or an offset, subtract the
  // mapped origin from the result.
  Vec2 apply(const Vec2& p) const;
  // The axis-aligned box around the transformed rectangle.
  Rect apply(const Rect& r) const;
  // When the determinant is zero the answer is the identity, so a caller that must notice a
  // collapsed transform has to test for it separately.
  AffineTransform inverted() const;
  // Exact test with no tolerance: a full turn built by rotation(360) may fail it through rounding.
  bool isIdentity() const;
  bool fuzzyEquals(const AffineTransform& o, float eps) const;
};

// The transform that applies `first`, then `then`.
AffineTransform concat(const AffineTransform& first, const AffineTransform& then);

// Opaque colour without alpha, white by default; the wider colour types take the alpha as a
// separate argument.
struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr Color3B() = default;
  constexpr Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
  constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

  static constexpr Color3B white() { return {255, 255, 255}; }
  static constexpr Color3B black() { return {0, 0, 0}; }
};

// Byte colour with alpha, where 255 is fully opaque; the default is opaque white.
struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color4B() = default;
  constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
  constexpr Color4B(const Color3B& c, uint8_t pa) : r(c.r), g(c.g), b(c.b), a(pa) {}
  constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }
};

// Float colour with 1.0 as full strength. Components are not clamped on construction, so sums and
// products may leave the range 0 to 1 until toColor4B brings them back.
struct Color4F {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  constexpr Color4F() = default;
  constexpr Color4F(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
  // Explicit, so bytes never turn into floats unnoticed. Byte 51 becomes 0.2, and toColor4B turns
  // that back into 51.
  explicit constexpr Color4F(const Color4B& c)
      : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
  // Only the colour bytes are divided by 255; the alpha is already a fraction and is taken as it
  // is.
  constexpr Color4F(const Color3B& c, float pa) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(pa) {}
  constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  // Rounded to the nearest byte, clamped to 0…255.
  Color4B toColor4B() const;
};

}  // namespace engine
