// A progress display over a sprite: a bar that grows from a midpoint, or a radial sweep clockwise from 12 o'clock.
#pragma once

#include <vector>

#include "engine/actions/progress_to.h"
#include "engine/core/node.h"
#include "engine/nodes/sprite.h"
#include "engine/render/renderer.h"

namespace engine {

// The timer draws its sprite's picture (colour and opacity included) over its own content box, which
// takes the sprite's content size; the sprite's own position and anchor are not used. Percentage 0…100.
//
// Bar: the visible part grows from `midpoint` (0…1 in each axis) as the percentage rises. The change
// rate says how much each axis takes part: (1, 0) with midpoint (0, y) fills left to right at full
// height; (0, 1) with midpoint (x, 0) fills bottom to top; (1, 1) with midpoint (0.5, 0.5) grows from
// the centre.
// Radial: a pie around `midpoint`, starting at 12 o'clock and sweeping clockwise (counter-clockwise when
// reversed), drawn as a triangle fan clipped to the content box.
class ProgressTimer : public Node, public ProgressTarget {
 public:
  enum class Type { Radial, Bar };

  ProgressTimer() = default;
  ~ProgressTimer() override;
  static ProgressTimer* create(Sprite* sprite);
  bool init(Sprite* sprite);

  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return sprite_; }
  void setType(Type type) { type_ = type; }
  Type getType() const { return type_; }
  void setMidpoint(const Vec2& midpoint);
  const Vec2& getMidpoint() const { return midpoint_; }
  void setBarChangeRate(const Vec2& rate);
  const Vec2& getBarChangeRate() const { return barChangeRate_; }
  void setReverseDirection(bool reverse) { reverse_ = reverse; }
  bool isReverseDirection() const { return reverse_; }

  // Clamped to 0…100.
  void setPercentage(float percentage) override;
  float getPercentage() const override { return percentage_; }

  void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) override;

 private:
  void drawBar(Renderer& renderer, const AffineTransform& nodeToWorld, const Color4B& color);
  void drawRadial(Renderer& renderer, const AffineTransform& nodeToWorld, const Color4B& color);

  Sprite* sprite_ = nullptr;  // retained, never a child
  Type type_ = Type::Radial;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 barChangeRate_{1.f, 1.f};
  bool reverse_ = false;
  float percentage_ = 0.f;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
