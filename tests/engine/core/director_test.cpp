// Director: fixed-width resolution, coordinate conversion, scene switching, stopped animation, pool drain.
#include "engine/core/director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace {

using engine::Director;
using engine::Size;
using engine::Vec2;

// One window in pixels and the height in design points it should show when its width is mapped to
// 480 points.
struct WindowCase {
  int width, height;
  float visibleHeight;
};

class FixedWidthTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(FixedWidthTest, DesignWidthSpansTheWindowAndHeightFollowsTheAspect) {
  Director* director = Director::getInstance();
  // The director is one shared object that keeps its settings between cases, so each case sets
  // both the window and the design size.
  director->setWindowSize(GetParam().width, GetParam().height);
  director->setDesignResolutionSize(480, 800, engine::ResolutionPolicy::FixedWidth);
  EXPECT_FLOAT_EQ(director->getWinSize().width, 480.0f);
  EXPECT_NEAR(director->getWinSize().height, GetParam().visibleHeight, 1e-3f);
  // With a fixed width nothing is cropped: the visible area is the whole design area and starts at
  // the origin.
  EXPECT_EQ(director->getVisibleSize(), director->getWinSize());
  EXPECT_EQ(director->getVisibleOrigin(), Vec2(0, 0));
}

// The expected height is height * 480 / width: 1280 * 480 / 720 = 853.333, and 800 * 480 / 600 =
// 640.
INSTANTIATE_TEST_SUITE_P(Windows, FixedWidthTest,
                         ::testing::Values(WindowCase{480, 800, 800.0f}, WindowCase{480, 854, 854.0f},
                                           WindowCase{720, 1280, 853.333f}, WindowCase{960, 1600, 800.0f},
                                           WindowCase{600, 800, 640.0f}),
                         [](const auto& info) {
                           // gtest allows only letters, digits and underscores in these names,
                           // hence the "x" between the numbers.
                           return "Window" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(Director, ConvertsBetweenWindowPixelsAndDesignPointsOnA480By854Window) {
  Director* director = Director::getInstance();
  // Only the window is set here; the expected values rest on a design width of 480.
  director->setWindowSize(480, 854);
  EXPECT_EQ(director->windowToDesign(Vec2(0, 854)), Vec2(0, 0));   // window bottom-left
  EXPECT_EQ(director->windowToDesign(Vec2(240, 0)), Vec2(240, 854));  // top edge
  director->setWindowSize(960, 1708);
  // The scale is 960 / 480 = 2. Window y runs down and design y runs up, so pixel row 854 of 1708
  // becomes (1708 - 854) / 2 = 427.
  EXPECT_EQ(director->windowToDesign(Vec2(960, 854)), Vec2(480, 427));
  EXPECT_EQ(director->designToWindow(Vec2(480, 427)), Vec2(960, 854));
  EXPECT_FLOAT_EQ(director->getContentScale(), 2.0f);
}

TEST(Director, RejectsNonsenseSizesAndIntervals) {
  Director* director = Director::getInstance();
  director->setWindowSize(480, 800);
  // A size with a zero side is ignored as a whole, so the earlier 480x800 stays; the negative
  // interval below is dropped in the same way.
  director->setWindowSize(0, 100);
  director->setAnimationInterval(1.0 / 60.0);
  director->setAnimationInterval(-1.0);
  EXPECT_EQ(director->getWindowSize(), Size(480, 800));
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
}

// Writes its enter and exit calls to a log it does not own. The log has to be set before the scene
// is entered and must outlive its last exit.
class LoggingScene : public engine::Scene {
 public:
  std::vector<std::string>* log = nullptr;
  std::string name;
  void onEnter() override {
    log->push_back("enter " + name);
    Scene::onEnter();
  }
  void onExit() override {
    log->push_back("exit " + name);
    Scene::onExit();
  }
};

LoggingScene* makeScene(std::vector<std::string>* log, const std::string& name) {
  auto* s = engine::createAndInit<LoggingScene>();
  s->log = log;
  s->name = name;
  return s;
}

TEST(Director, ReplaceSceneSwitchesAtTheNextStepOldExitsFirst) {
  std::vector<std::string> log;
  Director* director = Director::getInstance();
  LoggingScene* first = makeScene(&log, "first");
  director->runWithScene(first);
  // No step lies between, so runWithScene itself must have entered the scene; only a replacement
  // waits for the next step.
  EXPECT_EQ(director->getRunningScene(), first);
  EXPECT_TRUE(first->isRunning());

  LoggingScene* second = makeScene(&log, "second");
  director->replaceScene(second);
  EXPECT_EQ(director->getRunningScene(), first);  // deferred: safe from inside handlers
  director->step(1.0f / 60.0f);
  EXPECT_EQ(director->getRunningScene(), second);
  EXPECT_EQ(log, (std::vector<std::string>{"enter first", "exit first", "enter second"}));
  director->replaceScene(engine::Scene::create());  // nothing may log into `log` once it is gone
  // The switch happens in this step, so "second" logs its exit while the local `log` still exists.
  director->step(1.0f / 60.0f);
}

TEST(Director, StoppedAnimationRunsNoFrames) {
  Director* director = Director::getInstance();
  int updates = 0;
  // The address of `updates` is the key under which the callback is stored and later removed. The
  // callback refers to the local counter, so it must be unscheduled before the test returns.
  director->getScheduler()->scheduleUpdate(&updates, 0, false, [&](float) { ++updates; });
  director->step(0.1f);
  director->stopAnimation();
  EXPECT_FALSE(director->isAnimating());
  // None of these five steps may reach the scheduler, so the count stays at 1 from the step before
  // the stop.
  for (int i = 0; i < 5; ++i) director->step(0.1f);
  EXPECT_EQ(updates, 1);
  director->startAnimation();
  director->step(0.1f);
  EXPECT_EQ(updates, 2);
  director->getScheduler()->unscheduleUpdate(&updates);
}

// Reports its life through a flag owned by the test: true once constructed, false once destroyed.
// The flag must outlive the object.
struct Tracked : engine::Ref {
  explicit Tracked(bool* alive) : alive(alive) { *alive = true; }
  ~Tracked() override { *alive = false; }
  bool* alive;
};

TEST(Director, EachStepDrainsTheAutoreleasePool) {
  bool dropped = false, kept = false;
  (new Tracked(&dropped))->autorelease();
  auto* keep = new Tracked(&kept);
  keep->autorelease();
  // This makes two references. The drain gives up the one handed to the pool, which leaves the
  // count of 1 checked below, while `dropped` has no other owner and dies.
  keep->retain();
  Director::getInstance()->step(1.0f / 60.0f);
  EXPECT_FALSE(dropped);
  EXPECT_TRUE(kept);
  EXPECT_EQ(keep->getReferenceCount(), 1u);
  EXPECT_EQ(engine::AutoreleasePool::instance().size(), 0u);
  // Gives up the last reference, which destroys the object and clears the flag.
  keep->release();
  EXPECT_FALSE(kept);
}

TEST(Director, EndExitsTheRunningSceneAndStops) {
  std::vector<std::string> log;
  Director* director = Director::getInstance();
  director->runWithScene(makeScene(&log, "only"));
  director->step(1.0f / 60.0f);  // (only needed when an earlier test left a scene running)
  // Unlike a replacement, end() exits the scene at once; no step follows before the checks.
  director->end();
  EXPECT_TRUE(director->isEnding());
  EXPECT_EQ(director->getRunningScene(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"enter only", "exit only"}));
}

}  // namespace
