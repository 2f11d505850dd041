// Timing contracts of the action runner: frame-exact delays, calls in one frame, frame waits, clear().
#include "ui/action_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ActionRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runner = ActionRunner::create();
    runner->retain();
  }
  void TearDown() override {
    runner->clear();
    runner->release();
  }

  // Steps one frame of the whole engine (scheduler, pool) and answers its number, from 1.
  int stepFrame(float dt = kFrame) {
    engine::Director::getInstance()->step(dt);
    return ++frame;
  }
  void stepFrames(int n) {
    for (int i = 0; i < n; ++i) stepFrame();
  }
  // A call that records the frame it ran in.
  CallFuncAction* mark(const std::string& name) {
    return CallFuncAction::withFunctor([this, name] { log.push_back(name + "@" + std::to_string(frame + 1)); });
  }
  bool registered() const {
    return engine::Director::getInstance()->getScheduler()->isUpdateScheduled(runner);
  }

  ActionRunner* runner = nullptr;
  int frame = 0;
  std::vector<std::string> log;
};

TEST_F(ActionRunnerTest, CallDelayCallRunsSecondCallInFrameSevenAndUnschedulesThen) {
  runner->queueAction(mark("A"));
  runner->queueAction(DelayAction::withDelay(0.1f));
  runner->queueAction(mark("B"));
  EXPECT_TRUE(runner->isScheduled());

  // In single precision six frames of 1/60 s leave 3.7e-9 s of the delay; the seventh frame
  // finishes it and hands the rest of that frame to B.
  stepFrames(6);
  EXPECT_EQ(log, (std::vector<std::string>{"A@1"}));
  EXPECT_TRUE(runner->isScheduled());
  EXPECT_TRUE(registered());

  stepFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"A@1", "B@7"}));
  EXPECT_FALSE(runner->isScheduled());
  EXPECT_FALSE(registered());
}

struct DelayCase {
  const char* name;
  float delay;
  int callFrame;
};

class DelayFrameTest : public ActionRunnerTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayFrameTest, CallBehindDelayRunsInTheFrameTheDelayAllows) {
  runner->queueAction(DelayAction::withDelay(GetParam().delay));
  runner->queueAction(mark("call"));
  stepFrames(GetParam().callFrame + 2);
  EXPECT_EQ(log, (std::vector<std::string>{"call@" + std::to_string(GetParam().callFrame)}));
}

INSTANTIATE_TEST_SUITE_P(
    Delays, DelayFrameTest,
    ::testing::Values(DelayCase{"Zero", 0.0f, 1},        // a zero delay is done at once
                      DelayCase{"TenMs", 0.01f, 1},      // 0.0067 s of the frame left: enough
                      DelayCase{"SixteenMs", 0.016f, 2},  // only 0.00067 s left (<= 0.001): the call waits
                      DelayCase{"TwentyFiveMs", 0.025f, 2},  // spans into frame 2 with time to spare
                      DelayCase{"FourTenths", 0.4f, 25},     // float remainders push it one frame past 24
                      DelayCase{"OneSecond", 1.0f, 61}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionRunnerTest, ConsecutiveCallsRunInOneFrameInQueueOrder) {
  runner->queueAction(mark("A"));
  runner->queueAction(mark("B"));
  runner->queueAction(mark("C"));
  stepFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"A@1", "B@1", "C@1"}));
  EXPECT_FALSE(runner->isScheduled());
}

struct FramesCase {
  int frames;
  int callFrame;
};

class DelayNFramesTest : public ActionRunnerTest, public ::testing::WithParamInterface<FramesCase> {};

TEST_P(DelayNFramesTest, FrameWaitConsumesWholeFrames) {
  runner->queueAction(mark("A"));
  runner->queueAction(DelayNFrames::delay(GetParam().frames));
  runner->queueAction(mark("B"));
  stepFrames(GetParam().callFrame + 2);
  EXPECT_EQ(log, (std::vector<std::string>{"A@1", "B@" + std::to_string(GetParam().callFrame)}));
  EXPECT_FALSE(runner->isScheduled());
}

// A wait of 0 (or less) still takes the frame it is stepped in, and then ends instead of counting
// below zero for ever.
INSTANTIATE_TEST_SUITE_P(Frames, DelayNFramesTest,
                         ::testing::Values(FramesCase{1, 2}, FramesCase{3, 4}, FramesCase{0, 2}, FramesCase{-2, 2}),
                         [](const auto& info) {
                           const int n = info.param.frames;
                           return (n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n)) + "Frames";
                         });

TEST_F(ActionRunnerTest, ClearDropsPendingWorkWithoutRunningItAndUnschedules) {
  runner->queueAction(mark("A"));
  runner->queueAction(DelayAction::withDelay(0.5f));
  runner->queueAction(mark("B"));
  stepFrame();
  ASSERT_TRUE(registered());

  runner->clear();
  EXPECT_FALSE(runner->isScheduled());
  EXPECT_FALSE(registered());
  EXPECT_EQ(runner->pendingCount(), 0u);
  stepFrames(60);
  EXPECT_EQ(log, (std::vector<std::string>{"A@1"}));

  // The runner is reusable after clear().
  runner->queueAction(mark("C"));
  stepFrame();
  EXPECT_EQ(log.back(), "C@62");
}

TEST_F(ActionRunnerTest, CallQueueingMoreWorkKeepsTheRunnerScheduled) {
  runner->queueAction(CallFuncAction::withFunctor([this] {
    log.push_back("first@" + std::to_string(frame + 1));
    runner->queueAction(DelayNFrames::delay(1));
    runner->queueAction(mark("later"));
  }));
  stepFrame();
  EXPECT_TRUE(runner->isScheduled());
  EXPECT_TRUE(registered());
  stepFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"first@1", "later@2"}));
  EXPECT_FALSE(registered());
}

TEST_F(ActionRunnerTest, WorkQueuedByTheLastCallRunsInTheSameFrame) {
  runner->queueAction(CallFuncAction::withFunctor([this] { runner->queueAction(mark("appended")); }));
  stepFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"appended@1"}));
  EXPECT_FALSE(runner->isScheduled());
}

struct ThresholdCase {
  const char* name;
  float dt;
  bool advances;
};

class ThresholdTest : public ActionRunnerTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(ThresholdTest, FramesOfAMillisecondOrLessAdvanceNothing) {
  runner->queueAction(mark("A"));
  stepFrame(GetParam().dt);
  EXPECT_EQ(log.size(), GetParam().advances ? 1u : 0u);
  EXPECT_EQ(runner->isScheduled(), !GetParam().advances);
}

// 0.001f is a hair above 0.001 in double precision, so it advances.
INSTANTIATE_TEST_SUITE_P(Threshold, ThresholdTest,
                         ::testing::Values(ThresholdCase{"Zero", 0.0f, false},
                                           ThresholdCase{"HalfMs", 0.0005f, false},
                                           ThresholdCase{"JustBelowOneMs", 0.00099f, false},
                                           ThresholdCase{"OneMsInFloat", 0.001f, true},
                                           ThresholdCase{"AboveOneMs", 0.0011f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionRunnerTest, RunsAtPriorityZeroBetweenEarlierAndLaterUpdates) {
  int early = 0, late = 0;
  std::vector<std::string> order;
  engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
  scheduler->scheduleUpdate(&early, -1, false, [&](float) { order.push_back("early"); });
  scheduler->scheduleUpdate(&late, 1, false, [&](float) { order.push_back("late"); });
  runner->queueAction(CallFuncAction::withFunctor([&] { order.push_back("runner"); }));
  stepFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"early", "runner", "late"}));
  scheduler->unscheduleAllForTarget(&early);
  scheduler->unscheduleAllForTarget(&late);
}

TEST_F(ActionRunnerTest, EmptyCallablesAreRefusedWithALoggedError) {
  engine::LogCapture capture;
  EXPECT_EQ(CallFuncAction::withFunctor({}), nullptr);
  EXPECT_EQ(FunctionAction::create({}), nullptr);
  EXPECT_TRUE(capture.contains("CallFuncAction::withFunctor: empty callable refused"));
  EXPECT_TRUE(capture.contains("FunctionAction::create: empty callable refused"));

  // Queueing what a refused factory answered leaves the runner idle.
  runner->queueAction(CallFuncAction::withFunctor(std::function<void()>()));
  EXPECT_FALSE(runner->isScheduled());
  EXPECT_EQ(runner->pendingCount(), 0u);
}

TEST_F(ActionRunnerTest, CallThatClearsItsOwnRunnerDropsTheRest) {
  runner->queueAction(CallFuncAction::withFunctor([this] { runner->clear(); }));
  runner->queueAction(mark("never"));
  stepFrame();
  stepFrame();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(registered());
}

TEST_F(ActionRunnerTest, RunnerReleasedFromItsOwnCallIsNotTouchedAfterwards) {
  ActionRunner* owned = ActionRunner::create();
  owned->retain();
  owned->queueAction(CallFuncAction::withFunctor([owned] { owned->release(); }));
  owned->queueAction(mark("still queued"));
  engine::AutoreleasePool::instance().clear();  // the owner's reference is now the only one
  ASSERT_EQ(owned->getReferenceCount(), 1u);
  stepFrame();  // the call drops the last reference; ASan reports any use after free
  stepFrame();
  // The frame in progress finishes its work; the runner dies at the end of its update.
  EXPECT_EQ(log, (std::vector<std::string>{"still queued@1"}));
  EXPECT_FALSE(engine::Director::getInstance()->getScheduler()->isUpdateScheduled(owned));
}

TEST_F(ActionRunnerTest, DestroyingAScheduledRunnerUnregistersIt) {
  ActionRunner* other = ActionRunner::create();
  other->retain();
  other->queueAction(DelayAction::withDelay(1.0f));
  engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
  ASSERT_TRUE(scheduler->isUpdateScheduled(other));
  other->release();
  stepFrame();  // drains the pool: the runner dies here
  EXPECT_FALSE(scheduler->isUpdateScheduled(other));
  stepFrames(3);
}

TEST(FunctionAction, RunsOnceAtTheEndOfAnEngineSequenceAndCopiesItsCallable) {
  engine::Director* director = engine::Director::getInstance();
  engine::Scene* scene = engine::Scene::create();
  director->runWithScene(scene);
  engine::Node* node = engine::Node::create();
  scene->addChild(node);

  int calls = 0;
  FunctionAction* action = FunctionAction::create([&calls] { ++calls; });
  ASSERT_NE(action, nullptr);
  FunctionAction* copy = action->clone();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, action);
  copy->retain();  // outlives the frames below (the pool drains after each)

  node->runAction(engine::Sequence::create(engine::MoveBy::create(0.05f, engine::Vec2(10, 0)), action));
  for (int i = 0; i < 2; ++i) director->step(kFrame);
  EXPECT_EQ(calls, 0);
  director->step(kFrame);  // 0.05 s reached in frame 3
  EXPECT_EQ(calls, 1);
  for (int i = 0; i < 5; ++i) director->step(kFrame);
  EXPECT_EQ(calls, 1);

  node->runAction(copy);
  copy->release();
  director->step(kFrame);
  EXPECT_EQ(calls, 2);
}

}  // namespace
