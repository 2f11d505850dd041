// Particle bursts: emission of the whole burst, motion under gravity, drawing, auto-removal, no lrand48 use.
#include "engine/nodes/particle_burst.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "draw_fixture.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/host/headless_host.h"
#include "engine/render/null/null_renderer.h"

namespace engine::testing {
namespace {

// The board's burst: 10 white particles, speed 200, gravity (0, −200), radial 1 ± 5, scale 1.2.
ParticleBurst* boardBurst(const std::string& texture) {
  ParticleBurst* p = ParticleBurst::create(10);
  p->setTextureFile(texture);
  p->setAutoRemoveOnFinish(true);
  p->setStartColor(Color4F(1, 1, 1, 1));
  p->setEndColor(Color4F(1, 1, 1, 1));
  p->setStartColorVar(Color4F(0, 0, 0, 0));
  p->setEndColorVar(Color4F(0, 0, 0, 0));
  p->setRadialAccel(1.0f);
  p->setRadialAccelVar(5.0f);
  p->setSpeed(200);
  p->setScale(1.2f);
  p->setGravity(Vec2(0, -200));
  return p;
}

class ParticleBurstTest : public DrawFixture {
 protected:
  void SetUp() override {
    DrawFixture::SetUp();
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    solidPng("spark.png", 8, 8, 0xffffffff);
  }
  HeadlessHost host;
  Scene* scene = nullptr;
};

TEST_F(ParticleBurstTest, EmitsTheWholeBurstAtOnceThenDiesAndRemovesItself) {
  ParticleBurst* p = boardBurst("spark.png");
  p->setPosition(240, 400);
  scene->addChild(p);
  host.stepFrames(7);  // just past the 0.1 s emission time
  EXPECT_EQ(p->getParticleCount(), 10u);
  EXPECT_FALSE(p->isActive());
  NullRenderer null;
  null.beginFrame();
  scene->visit(null, AffineTransform::identity(), 1.f);
  ASSERT_EQ(null.draws().size(), 1u);  // one batched draw
  EXPECT_EQ(null.trianglesThisFrame(), 20);
  host.stepSeconds(1.2f);  // longer than the longest life (0.7 + 0.3 s)
  EXPECT_TRUE(scene->getChildren().empty());
  host.stepFrames(2);
}

TEST_F(ParticleBurstTest, ParticlesFallUnderGravityAndAreDrawnWithTheirTexture) {
  ParticleBurst* p = ParticleBurst::create(20);
  p->setTextureFile("spark.png");
  p->setSpeed(0);
  p->setSpeedVar(0);
  p->setLife(2);
  p->setLifeVar(0);
  p->setEndColor(Color4F(1, 1, 1, 1));
  p->setGravity(Vec2(0, -200));
  p->setPosition(240, 400);
  root->addChild(p);
  p->update(0.2f);  // the whole burst (0.1 s of emission) in one step
  for (int i = 0; i < 30; ++i) p->update(1.f / 60.f);
  render();
  // One 0.2 s step then 0.5 s more under 200 pt/s²: about 53 pt below the origin, 8 × 8 each.
  float lo = 1e9f, hi = -1e9f;
  for (float y = 300; y < 420; ++y) {
    if (red(at(240, y)) > 200) lo = std::min(lo, y), hi = std::max(hi, y);
  }
  EXPECT_NEAR((lo + hi) / 2, 347, 4);
  EXPECT_NEAR(hi - lo, 7, 2);
}

TEST_F(ParticleBurstTest, LeavesTheGamesRandomSequenceAlone) {
  srand48(77);
  long expected[3] = {lrand48(), lrand48(), lrand48()};
  srand48(77);
  ParticleBurst* p = boardBurst("spark.png");
  scene->addChild(p);
  host.stepFrames(20);
  for (long e : expected) EXPECT_EQ(lrand48(), e);
}

TEST_F(ParticleBurstTest, WithoutAutoRemoveTheFinishedBurstStaysAndCanBeRestarted) {
  ParticleBurst* p = boardBurst("spark.png");
  p->setAutoRemoveOnFinish(false);
  scene->addChild(p);
  host.stepSeconds(1.5f);
  EXPECT_EQ(p->getParent(), scene);
  EXPECT_EQ(p->getParticleCount(), 0u);
  p->resetSystem();
  p->scheduleUpdate();
  host.stepFrames(7);
  EXPECT_EQ(p->getParticleCount(), 10u);
}

}  // namespace
}  // namespace engine::testing
