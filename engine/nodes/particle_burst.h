// A particle burst: the explosion-style emitter (all particles out within a moment, flying and falling).
#pragma once

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/image.h"
#include "engine/render/quad.h"
#include "engine/render/renderer.h"

namespace engine {

// Particles leave the node's origin during `duration` seconds (0.1 s by default, so the burst reads as
// one explosion), in all directions (angle 90° ± 360°), each living `life` ± `lifeVar` seconds. Each
// frame a particle's velocity changes by gravity plus a radial acceleration (along the line from the
// origin, positive pushes outwards) plus a tangential one; its size and colour go from the start values
// to the end values over its life. Particles live in the node's own space, so moving the node moves
// them all. Sizes of −1 mean the texture's width. Colours are 0…1 per channel; each "var" is a ± range.
//
// Randomness comes from the node's own generator, never from lrand48: bursts must not shift the
// game's random sequence. When every particle has died and emission is over the burst stops; with
// auto-remove it then removes itself from its parent.
class ParticleBurst : public Node {
 public:
  ParticleBurst() = default;
  static ParticleBurst* create(unsigned totalParticles = 700);
  bool init(unsigned totalParticles);

  // ---- emitter settings (change them before the node enters the scene) ----
  void setTexture(std::shared_ptr<Image> image) { texture_ = std::move(image); }
  void setTextureFile(const std::string& file);
  const std::shared_ptr<Image>& getTexture() const { return texture_; }
  void setTotalParticles(unsigned n) { totalParticles_ = n; }
  unsigned getTotalParticles() const { return totalParticles_; }
  void setDuration(float seconds) { duration_ = seconds; }
  float getDuration() const { return duration_; }
  void setLife(float seconds) { life_ = seconds; }
  void setLifeVar(float seconds) { lifeVar_ = seconds; }
  void setAngle(float degrees) { angle_ = degrees; }
  void setAngleVar(float degrees) { angleVar_ = degrees; }
  void setSpeed(float speed) { speed_ = speed; }
  float getSpeed() const { return speed_; }
  void setSpeedVar(float speed) { speedVar_ = speed; }
  void setGravity(const Vec2& gravity) { gravity_ = gravity; }
  const Vec2& getGravity() const { return gravity_; }
  void setRadialAccel(float accel) { radialAccel_ = accel; }
  float getRadialAccel() const { return radialAccel_; }
  void setRadialAccelVar(float accel) { radialAccelVar_ = accel; }
  float getRadialAccelVar() const { return radialAccelVar_; }
  void setTangentialAccel(float accel) { tangentialAccel_ = accel; }
  void setTangentialAccelVar(float accel) { tangentialAccelVar_ = accel; }
  void setStartSize(float size) { startSize_ = size; }
  void setStartSizeVar(float size) { startSizeVar_ = size; }
  void setEndSize(float size) { endSize_ = size; }
  void setEndSizeVar(float size) { endSizeVar_ = size; }
  void setStartSpin(float degrees) { startSpin_ = degrees; }
  void setStartSpinVar(float degrees) { startSpinVar_ = degrees; }
  void setEndSpin(float degrees) { endSpin_ = degrees; }
  void setEndSpinVar(float degrees) { endSpinVar_ = degrees; }
  void setStartColor(const Color4F& color) { startColor_ = color; }
  const Color4F& getStartColor() const { return startColor_; }
  void setStartColorVar(const Color4F& color) { startColorVar_ = color; }
  void setEndColor(const Color4F& color) { endColor_ = color; }
  const Color4F& getEndColor() const { return endColor_; }
  void setEndColorVar(const Color4F& color) { endColorVar_ = color; }
  void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }
  // Seeds this burst's generator (tests; by default every burst gets the next seed of a fixed series).
  void setSeed(unsigned seed) { random_.seed(seed); }

  // ---- state ----
  unsigned getParticleCount() const { return static_cast<unsigned>(particles_.size()); }
  bool isActive() const { return active_; }
  // Starts over: emission restarts, live particles are dropped.
  void resetSystem();
  void stopSystem();

  void onEnter() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) override;

 private:
  struct Particle {
    Vec2 pos, dir;
    float radialAccel, tangentialAccel;
    float size, deltaSize, rotation, deltaRotation;
    Color4F color, deltaColor;
    float timeToLive;
  };
  float rand11();  // −1…1
  void emit();

  std::shared_ptr<Image> texture_;
  unsigned totalParticles_ = 0;
  float duration_ = 0.1f;
  float life_ = 0.7f, lifeVar_ = 0.3f;
  float angle_ = 90.f, angleVar_ = 360.f;
  float speed_ = 70.f, speedVar_ = 40.f;
  Vec2 gravity_;
  float radialAccel_ = 0, radialAccelVar_ = 0;
  float tangentialAccel_ = 0, tangentialAccelVar_ = 0;
  float startSize_ = -1, startSizeVar_ = 0, endSize_ = -1, endSizeVar_ = 0;
  float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
  Color4F startColor_{1, 1, 1, 1}, startColorVar_{0, 0, 0, 0};
  Color4F endColor_{1, 1, 1, 0}, endColorVar_{0, 0, 0, 0};
  bool autoRemove_ = false;

  std::vector<Particle> particles_;
  float elapsed_ = 0;
  float emitCounter_ = 0;
  bool active_ = true;
  std::minstd_rand random_;
  QuadBatch batch_;  // scratch for draw
};

}  // namespace engine
