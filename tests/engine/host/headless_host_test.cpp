// Headless host: launches the application, steps frames of a fixed dt, injects touches and keys.
#include "engine/host/headless_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/layer.h"
#include "engine/core/scene.h"
#include "engine/host/application.h"

namespace {

using engine::Director;

// Launches a small application in a host without a window and checks frame counts, input delivery
// and the trip to the background and back. On launch the application builds a scene with one layer
// that logs touches and keys as text. The tests then drive the host and read either that log or
// the frame counter of the Director, which is reached through a global accessor.
class TouchLayer : public engine::Layer {
 public:
  std::vector<std::string> log;
  bool onTouchBegan(engine::Touch* t, engine::Event*) override {
    // Coordinates are cut to whole numbers so the log compares as plain text.
    log.push_back("began " + std::to_string(int(t->getLocation().x)) + "," + std::to_string(int(t->getLocation().y)));
    // Claiming the touch is what lets the later moved, ended and cancelled events reach this
    // layer.
    return true;
  }
  void onTouchMoved(engine::Touch* t, engine::Event*) override {
    log.push_back("moved " + std::to_string(int(t->getLocation().x)));
  }
  void onTouchEnded(engine::Touch*, engine::Event*) override { log.push_back("ended"); }
  void onTouchCancelled(engine::Touch*, engine::Event*) override { log.push_back("cancelled"); }
  void keyBackClicked() override { log.push_back("back"); }
  void keyMenuClicked() override { log.push_back("menu"); }
};

class EmptyApp : public engine::Application {
 public:
  // A plain pointer that holds no reference, so it is usable only while something else keeps the
  // layer alive.
  TouchLayer* layer = nullptr;
  int background = 0, foreground = 0;
  bool applicationDidFinishLaunching() override {
    engine::Scene* scene = engine::Scene::create();
    layer = engine::createAndInit<TouchLayer>();
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    Director::getInstance()->runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override {
    ++background;
    Director::getInstance()->stopAnimation();
  }
  void applicationWillEnterForeground() override {
    ++foreground;
    Director::getInstance()->startAnimation();
  }
};

TEST(HeadlessHost, RunsAnEmptySceneForSixHundredFrames) {
  engine::HeadlessHost host(480, 854);
  EXPECT_EQ(Director::getInstance()->getWinSize(), engine::Size(480, 854));
  EmptyApp app;
  ASSERT_TRUE(host.launch(app));
  EXPECT_EQ(engine::Application::getInstance(), &app);
  float total = 0.0f;
  int frames = 0;
  // The address of total serves as the target key.
  Director::getInstance()->getScheduler()->scheduleUpdate(&total, 0, false, [&](float dt) {
    total += dt;
    ++frames;
  });
  host.stepFrames(600);
  EXPECT_EQ(frames, 600);
  EXPECT_EQ(Director::getInstance()->getTotalFrames(), 600u);
  // 600 frames of 1/60 s add up to 10 s; the tolerance absorbs float rounding in the sum.
  EXPECT_NEAR(total, 10.0f, 1e-3f);
  EXPECT_TRUE(app.layer->isRunning());
  // The callback captures locals by reference, so it is removed before they go out of scope.
  Director::getInstance()->getScheduler()->unscheduleUpdate(&total);
}

TEST(HeadlessHost, InjectsTouchesAtDesignCoordinatesAndKeys) {
  engine::HeadlessHost host;
  EmptyApp app;
  host.launch(app);
  host.touchBegan(100, 700);
  host.touchMoved(120, 700);
  host.touchEnded(120, 700);
  host.tap(5, 6);
  host.backKey();
  host.menuKey();
  EXPECT_EQ(app.layer->log, (std::vector<std::string>{"began 100,700", "moved 120", "ended", "began 5,6", "ended",
                                                      "back", "menu"}));
}

TEST(HeadlessHost, BackgroundCancelsTouchesAndNoFramesRunUntilForeground) {
  engine::HeadlessHost host;
  EmptyApp app;
  host.launch(app);
  host.touchBegan(10, 10);
  host.enterBackground();
  // The touch was still down, so the layer must hear it cancelled.
  EXPECT_EQ(app.layer->log.back(), "cancelled");
  const unsigned frames = Director::getInstance()->getTotalFrames();
  host.stepFrames(30);
  EXPECT_EQ(Director::getInstance()->getTotalFrames(), frames);
  host.enterForeground();
  // Half a second at 60 frames per second is 30 frames.
  host.stepSeconds(0.5f);
  EXPECT_EQ(Director::getInstance()->getTotalFrames(), frames + 30);
  EXPECT_EQ(app.background, 1);
  EXPECT_EQ(app.foreground, 1);
}

}  // namespace
