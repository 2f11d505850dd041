// Particle bursts: emission, motion, and one batched draw.
#include "engine/nodes/particle_burst.h"

#include <algorithm>
#include <cmath>

#include "engine/render/quad.h"
#include "engine/render/texture_cache.h"

namespace engine {

namespace {
// Simulates short-lived particles in node space and draws them as one batch of rotated quads. Each
// update first emits new particles while the system is active, then ages and moves all of them,
// removes the dead, and finally ends the burst once emission has stopped and none are left. Each
// particle gets its random start values and its rates of change when emitted, so later updates
// only add rate times dt. Drawing reads the particles without changing them.
constexpr float kDegToRad = 3.14159265359f / 180.f;
// Counts up so that each new burst is seeded differently from the one before.
unsigned nextSeed = 1;

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

ParticleBurst* ParticleBurst::create(unsigned totalParticles) { return createAndInit<ParticleBurst>(totalParticles); }

bool ParticleBurst::init(unsigned totalParticles) {
  if (!Node::init()) return false;
  totalParticles_ = totalParticles;
  random_.seed(nextSeed++);
  return true;
}

void ParticleBurst::setTextureFile(const std::string& file) { texture_ = TextureCache::instance().addImage(file); }

// Scales the variances: a base of 10 with a variance of 3 gives values from 7 to 13.
float ParticleBurst::rand11() {
  return std::uniform_real_distribution<float>(-1.f, 1.f)(random_);
}

void ParticleBurst::resetSystem() {
  particles_.clear();
  elapsed_ = 0;
  emitCounter_ = 0;
  active_ = true;
}

// Ends emission only; living particles go on moving until their time runs out.
void ParticleBurst::stopSystem() {
  active_ = false;
  elapsed_ = duration_;
  emitCounter_ = 0;
}

void ParticleBurst::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleBurst::emit() {
  Particle p;
  p.timeToLive = std::max(0.f, life_ + lifeVar_ * rand11());
  p.pos = Vec2();
  float a = (angle_ + angleVar_ * rand11()) * kDegToRad;
  float speed = speed_ + speedVar_ * rand11();
  p.dir = Vec2(std::cos(a) * speed, std::sin(a) * speed);
  p.radialAccel = radialAccel_ + radialAccelVar_ * rand11();
  p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * rand11();
  // A negative start size means the texture's width, or 8 without a texture. A negative end size
  // keeps the particle at its start size.
  float textureSize = texture_ ? float(texture_->width()) : 8.f;
  float start = std::max(0.f, (startSize_ < 0 ? textureSize : startSize_) + startSizeVar_ * rand11());
  float end = endSize_ < 0 ? start : std::max(0.f, endSize_ + endSizeVar_ * rand11());
  p.size = start;
  float startSpin = startSpin_ + startSpinVar_ * rand11();
  float endSpin = endSpin_ + endSpinVar_ * rand11();
  p.rotation = startSpin;
  Color4F s{clamp01(startColor_.r + startColorVar_.r * rand11()), clamp01(startColor_.g + startColorVar_.g * rand11()),
            clamp01(startColor_.b + startColorVar_.b * rand11()), clamp01(startColor_.a + startColorVar_.a * rand11())};
  Color4F e{clamp01(endColor_.r + endColorVar_.r * rand11()), clamp01(endColor_.g + endColorVar_.g * rand11()),
            clamp01(endColor_.b + endColorVar_.b * rand11()), clamp01(endColor_.a + endColorVar_.a * rand11())};
  p.color = s;
  // A lifetime of zero would divide by zero below. Such a particle is removed in the same update
  // that emits it.
  float life = p.timeToLive > 0 ? p.timeToLive : 1.f;
  // Rates are per second: shrinking from 20 to 5 over 3 seconds gives -5.
  p.deltaSize = (end - start) / life;
  p.deltaRotation = (endSpin - startSpin) / life;
  p.deltaColor = Color4F{(e.r - s.r) / life, (e.g - s.g) / life, (e.b - s.b) / life, (e.a - s.a) / life};
  particles_.push_back(p);
}

void ParticleBurst::update(float dt) {
  if (active_) {
    float rate = duration_ > 0 ? float(totalParticles_) / duration_ : 0.f;
    if (duration_ <= 0) {
      // No emission time: the whole burst at once.
      while (particles_.size() < totalParticles_) emit();
    } else {
      emitCounter_ += dt;
      float perParticle = 1.f / rate;
      // The counter holds emission time not yet used and may end below zero, which delays the next
      // particle. With 100 particles over 0.5 seconds each costs 0.005, so a step of 0.016 emits 4
      // and leaves -0.004.
      while (particles_.size() < totalParticles_ && emitCounter_ > 0) {
        emit();
        emitCounter_ -= perParticle;
      }
    }
    elapsed_ += dt;
    // With no duration this is true at once, so the full burst is emitted a single time.
    if (elapsed_ >= duration_) stopSystem();
  }

  for (Particle& p : particles_) {
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) continue;
    Vec2 radial;
    float len = p.pos.length();
    // At the origin there is no outward direction, so radial and tangential pull stay zero there
    // and only gravity acts.
    if (len > 1e-4f) radial = p.pos / len;
    // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
    Vec2 tangential(-radial.y, radial.x);
    Vec2 accel = gravity_ + radial * p.radialAccel + tangential * p.tangentialAccel;
    // Velocity changes before position, so the new acceleration already counts in this step.
    p.dir += accel * dt;
    p.pos += p.dir * dt;
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    p.color = Color4F{clamp01(p.color.r + p.deltaColor.r * dt), clamp01(p.color.g + p.deltaColor.g * dt),
                      clamp01(p.color.b + p.deltaColor.b * dt), clamp01(p.color.a + p.deltaColor.a * dt)};
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.timeToLive <= 0; }),
                   particles_.end());

  // Both conditions matter: an active burst may have no living particles for a moment and must
  // keep updating.
  if (!active_ && particles_.empty()) {
    unscheduleUpdate();
    if (autoRemove_ && getParent()) {
      // Removing may drop the last reference while this update is still running.
      retain();
      removeFromParent();
      autorelease();
    }
  }
}

void ParticleBurst::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
  if (particles_.empty() || displayedOpacity <= 0.f) return;
  batch_.clear();
  for (const Particle& p : particles_) {
    float half = p.size / 2;
    float r = -p.rotation * kDegToRad;  // positive spin turns clockwise on screen
    float c = std::cos(r) * half, s = std::sin(r) * half;
    // Corners of the rotated square, from lower left counter-clockwise. With size 10 and no
    // rotation they are (-5, -5), (5, -5), (5, 5) and (-5, 5).
    const Vec2 corners[4] = {{-c + s, -s - c}, {c + s, s - c}, {c - s, s + c}, {-c - s, -s + c}};
    const float us[4] = {0, 1, 1, 0};
    // Texture rows count from the top, so the two lower corners take 1.
    const float vs[4] = {1, 1, 0, 0};
    // The node's opacity scales alpha only: 0.8 at half opacity gives 0.4.
    Color4B color = Color4F{p.color.r, p.color.g, p.color.b, p.color.a * displayedOpacity}.toColor4B();
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
      // Particle positions are relative to the node, so moving the node carries the living
      // particles along.
      Vec2 w = nodeToWorld.apply(p.pos + corners[i]);
      quad[i] = Vertex{w.x, w.y, color.r, color.g, color.b, color.a, us[i], vs[i]};
    }
    batch_.add(quad);
  }
  batch_.draw(renderer, texture_.get());
}

}  // namespace engine
