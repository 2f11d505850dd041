// Progress timers: bar rectangle and radial fan, with picture coordinates following the positions.
#include "engine/nodes/progress_timer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/quad.h"

namespace engine {

namespace {

// Draws part of a sprite's picture in proportion to a percentage, as a stretched rectangle or as a
// triangle fan. The setters only store clamped state; the geometry is rebuilt in draw, which
// rejects the empty cases, works out one colour and hands over to the bar or the radial routine.
// Both routines work in the node's own space with y upwards, then map positions through the node's
// transform and derive picture coordinates from the same positions, so the picture is uncovered
// rather than squeezed. The sprite is held by a reference count and serves only as a source of
// image, texture rectangle, colour and opacity.
constexpr float kTwoPi = 6.28318530718f;

Vec2 clamp01(const Vec2& v) { return Vec2(std::clamp(v.x, 0.f, 1.f), std::clamp(v.y, 0.f, 1.f)); }

// Clockwise angle from 12 o'clock of the direction (dx, dy), in [0, 2π).
float clockAngle(float dx, float dy) {
  // The arguments are swapped from the usual atan2(y, x), which puts zero at +y and makes angles
  // grow towards +x. Direction (1, 0) gives π/2; (-1, 0) gives -π/2, which the next line turns
  // into 3π/2.
  float a = std::atan2(dx, dy);
  return a < 0 ? a + kTwoPi : a;
}

// Where the ray from `c` at clock angle `a` leaves the box (0, 0)–(w, h).
Vec2 edgePoint(const Vec2& c, float a, float w, float h) {
  // Each side the ray heads towards gives a distance t, and the smallest is the side hit first. In
  // a 100 × 100 box from (50, 50) at π/2, only the right side counts: t = 50, giving (100, 50).
  // The 1e-6 thresholds keep a nearly parallel ray from dividing by almost zero.
  float dx = std::sin(a), dy = std::cos(a);
  float t = 1e30f;
  if (dx > 1e-6f) t = std::min(t, (w - c.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -c.x / dx);
  if (dy > 1e-6f) t = std::min(t, (h - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -c.y / dy);
  if (t > 1e29f) t = 0;
  // The clamp removes rounding error, so the point never lies slightly outside the box.
  return Vec2(std::clamp(c.x + dx * t, 0.f, w), std::clamp(c.y + dy * t, 0.f, h));
}

}  // namespace

ProgressTimer::~ProgressTimer() {
  // Balances the retain made in setSprite.
  if (sprite_) sprite_->release();
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return createAndInit<ProgressTimer>(sprite); }

bool ProgressTimer::init(Sprite* sprite) {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setSprite(sprite);
  return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
  if (sprite == sprite_) return;
  // The new sprite is retained before the old one is released, so the old one's release cannot
  // destroy the new one if it held the last other reference. A null sprite leaves the timer with
  // an empty content size, and draw then does nothing.
  if (sprite) sprite->retain();
  if (sprite_) sprite_->release();
  sprite_ = sprite;
  setContentSize(sprite_ ? sprite_->getContentSize() : Size());
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) { midpoint_ = clamp01(midpoint); }
void ProgressTimer::setBarChangeRate(const Vec2& rate) { barChangeRate_ = clamp01(rate); }

// The drawing code relies on this range: it keeps the bar fraction within 0…1 and the radial sweep
// within one full turn.
void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.f, 100.f); }

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
  if (!sprite_ || !sprite_->getImage() || percentage_ <= 0.f) return;
  const Size& size = getContentSize();
  if (size.width <= 0 || size.height <= 0) return;
  // The sprite is not drawn as a node here, so its own opacity (0…255) has to be multiplied in by
  // hand.
  float opacity = displayedOpacity * float(sprite_->getOpacity()) / 255.f;
  if (opacity <= 0.f) return;
  Color4B color = withOpacity(sprite_->getColor(), opacity);
  if (type_ == Type::Bar) {
    drawBar(renderer, nodeToWorld, color);
  } else {
    drawRadial(renderer, nodeToWorld, color);
  }
}

void ProgressTimer::drawBar(Renderer& renderer, const AffineTransform& nodeToWorld, const Color4B& color) {
  const Size& size = getContentSize();
  const float alpha = percentage_ / 100.f;
  // Per axis: the visible fraction, then its span around the midpoint.
  auto span = [alpha](float mid, float rate, float* lo, float* hi) {
    // A rate of 0 gives f = 1, the full axis at any percentage; a rate of 1 gives f = alpha. At 50
    // % with rate 1, a midpoint of 0.5 spans 0.25…0.75 and a midpoint of 0 spans 0…0.5.
    float f = 1.f - rate * (1.f - alpha);
    *lo = mid - mid * f;
    *hi = mid + (1.f - mid) * f;
  };
  float x0, x1, y0, y1;
  span(midpoint_.x, barChangeRate_.x, &x0, &x1);
  span(midpoint_.y, barChangeRate_.y, &y0, &y1);
  if (x1 <= x0 || y1 <= y0) return;
  const Image& image = *sprite_->getImage();
  UvRect full = uvFor(image, sprite_->getTextureRect());
  // v runs down the picture while y runs up the node, so the span's top y1 gives the smaller v. A
  // bar filled over y 0…0.25 takes v from 0.75 to 1 of the texture rectangle, its bottom quarter.
  UvRect uv{full.u0 + (full.u1 - full.u0) * x0, full.v0 + (full.v1 - full.v0) * (1.f - y1),
            full.u0 + (full.u1 - full.u0) * x1, full.v0 + (full.v1 - full.v0) * (1.f - y0)};
  Vertex quad[4];
  makeQuad(quad, nodeToWorld, Rect(x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height),
           uv, color);
  renderer.drawQuad(&image, quad);
}

void ProgressTimer::drawRadial(Renderer& renderer, const AffineTransform& nodeToWorld, const Color4B& color) {
  const Size& size = getContentSize();
  const float w = size.width, h = size.height;
  const Vec2 c(midpoint_.x * w, midpoint_.y * h);
  const float sweep = kTwoPi * percentage_ / 100.f;
  // Reversing keeps the end at 12 o'clock and moves the start back: 25 % covers 3π/2…2π instead of
  // 0…π/2. The outline is therefore built clockwise in both directions.
  const float from = reverse_ ? kTwoPi - sweep : 0.f;
  const float to = reverse_ ? kTwoPi : sweep;

  // The outline: the edge point at `from`, every box corner strictly inside the sweep, the edge point at `to`.
  struct Corner {
    float angle;
    Vec2 p;
  };
  Corner corners[4] = {{clockAngle(w - c.x, h - c.y), Vec2(w, h)},
                       {clockAngle(w - c.x, -c.y), Vec2(w, 0)},
                       {clockAngle(-c.x, -c.y), Vec2(0, 0)},
                       {clockAngle(-c.x, h - c.y), Vec2(0, h)}};
  // The corner angles depend on the midpoint, and the fan needs its outline points in sweep order.
  std::sort(std::begin(corners), std::end(corners), [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
  std::vector<Vec2> outline;
  outline.push_back(edgePoint(c, from, w, h));
  for (const Corner& k : corners) {
    // The comparison is strict because a corner lying exactly on either end is already supplied by
    // edgePoint. For 25 % of a centred 100 × 100 box the outline is (50, 100), (100, 100), (100,
    // 50).
    if (k.angle > from && k.angle < to) outline.push_back(k.p);
  }
  // A full turn ends in the same direction as angle 0; passing 0 avoids the rounding of sin(2π)
  // and closes the fan exactly on the 12 o'clock point.
  outline.push_back(edgePoint(c, to >= kTwoPi ? 0.f : to, w, h));

  const Image& image = *sprite_->getImage();
  const UvRect full = uvFor(image, sprite_->getTextureRect());
  auto vertexAt = [&](const Vec2& local) {
    Vec2 p = nodeToWorld.apply(local);
    float u = full.u0 + (full.u1 - full.u0) * (local.x / w);
    float v = full.v0 + (full.v1 - full.v0) * (1.f - local.y / h);
    return Vertex{p.x, p.y, color.r, color.g, color.b, color.a, u, v};
  };
  vertices_.clear();
  indices_.clear();
  vertices_.push_back(vertexAt(c));
  for (const Vec2& p : outline) vertices_.push_back(vertexAt(p));
  // Vertex 0 is the midpoint, and each neighbouring pair of outline points forms a triangle with
  // it, so three outline points give two triangles.
  for (int i = 1; i + 1 < int(vertices_.size()); ++i) {
    indices_.push_back(0);
    indices_.push_back(i);
    indices_.push_back(i + 1);
  }
  renderer.drawTriangles(&image, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
}

}  // namespace engine
