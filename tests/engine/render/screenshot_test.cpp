// Offscreen captures of the running scene, as the headless host and screen tests take them.
#include "engine/render/screenshot.h"

#include <gtest/gtest.h>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/host/headless_host.h"
#include "engine/nodes/layer_color.h"
#include "engine/render/null/null_renderer.h"
#include "engine/render/sdl/sdl_image_io.h"
#include "support/test_env.h"

namespace engine {
namespace {

TEST(Screenshot, DrawsTheRunningSceneAtTheWindowSizeAndLeavesTheDirectorsRenderer) {
  HeadlessHost host(240, 500);  // half-size window: 480 design points across 240 pixels
  Scene* scene = Scene::create();
  Director::getInstance()->runWithScene(scene);
  LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 240, 100);
  red->setPosition(0, 0);
  scene->addChild(red);
  // This renderer serves as a marker: the capture has to draw with another one and then put this
  // pointer back.
  NullRenderer mine;
  Director::getInstance()->setRenderer(&mine);

  test_support::TempDir dir;
  ASSERT_TRUE(saveRunningSceneScreenshot(dir.path() + "shot.png"));
  EXPECT_EQ(Director::getInstance()->getRenderer(), &mine);
  // The director holds only a pointer to a local, so it must let go before mine is destroyed at
  // the end of the test.
  Director::getInstance()->setRenderer(nullptr);
  auto shot = sdl_image_io::load(dir.path() + "shot.png", nullptr);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->width(), 240);
  EXPECT_EQ(shot->height(), 500);
  // Image rows count from the top, so the layer fills rows 450…499 and columns 0…119. The next two
  // probes lie right of it and above it.
  EXPECT_EQ(shot->pixelAt(10, 495), 0xff0000ffu);   // the layer: 240 × 100 design = 120 × 50 pixels
  EXPECT_EQ(shot->pixelAt(130, 495), 0x000000ffu);
  EXPECT_EQ(shot->pixelAt(10, 440), 0x000000ffu);
}

// No scene is started here, and the director is a singleton, so earlier tests must not leave one
// running.
TEST(Screenshot, WithoutARunningSceneThereIsNothingToTake) {
  LogCapture log;
  EXPECT_EQ(captureRunningScene(), nullptr);
  EXPECT_TRUE(log.contains("no running scene"));
}

}  // namespace
}  // namespace engine
