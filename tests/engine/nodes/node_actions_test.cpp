// Nodes driven by actions: a frame animation shows each picture on time, progress-to sweeps a timer.
#include <gtest/gtest.h>

#include "draw_fixture.h"
#include "engine/actions/animate.h"
#include "engine/actions/progress_to.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/host/headless_host.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/sprite.h"

namespace engine::testing {
namespace {

class NodeActions : public DrawFixture {
 protected:
  void SetUp() override {
    DrawFixture::SetUp();
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
  }
  HeadlessHost host;
  Scene* scene = nullptr;
};

TEST_F(NodeActions, FrameAnimationShowsEachPictureOnTimeAndTheSpriteTakesItsSize) {
  solidPng("a.png", 10, 10, 0xff0000ff);
  solidPng("b.png", 20, 10, 0x00ff00ff);
  solidPng("c.png", 30, 10, 0x0000ffff);
  Sprite* s = Sprite::create("a.png");
  s->setPosition(100, 100);
  scene->addChild(s);
  s->runAction(Animate::create(Animation::create({"a.png", "b.png", "c.png"}, 0.1f)));
  host.stepFrames(3);  // 0.05 s
  EXPECT_EQ(s->displayFrameFile(), "a.png");
  host.stepFrames(6);  // 0.15 s
  EXPECT_EQ(s->displayFrameFile(), "b.png");
  EXPECT_EQ(s->getContentSize(), Size(20, 10));
  host.stepFrames(12);  // past the end: stays on the last picture
  EXPECT_EQ(s->displayFrameFile(), "c.png");
  render(scene);
  EXPECT_EQ(at(112, 100), 0x0000ffffu);
}

TEST_F(NodeActions, ProgressToSweepsATimerAndItsPicture) {
  ProgressTimer* bar = ProgressTimer::create(Sprite::create(solidPng("bar.png", 100, 10, 0xffffffff)));
  bar->setType(ProgressTimer::Type::Bar);
  bar->setMidpoint(Vec2(0, 1));
  bar->setBarChangeRate(Vec2(1, 0));
  scene->addChild(bar);
  bar->runAction(ProgressTo::create(0.5f, 80));
  host.stepFrames(16);  // a little past half way: the first step comes with the next frame
  EXPECT_NEAR(bar->getPercentage(), 40, 4);
  host.stepFrames(30);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 80);
  bar->setPercentage(130);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
  bar->setPercentage(-5);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
}

}  // namespace
}  // namespace engine::testing
