// Scheduler: update priorities, interval timers, re-arming, pause, and changes made from callbacks.
#include "engine/core/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Scheduler;

// Feeds the scheduler made-up frame times and checks which callbacks run, in what order and with
// what elapsed time. The fixture gives each test a fresh scheduler, a log of names and some
// integers whose addresses serve as targets. Callbacks write to the log or bump captured counters,
// and the later tests have them add or remove entries while update() is still running.
constexpr float kFrame = 1.0f / 60.0f;

struct SchedulerTest : ::testing::Test {
  Scheduler scheduler;
  std::vector<std::string> log;
  int a = 0, b = 0, c = 0, d = 0;  // targets: only their addresses matter

  // The callback captures this, so it must not outlive the fixture; the name is copied and stays
  // valid after the caller's string is gone.
  engine::SchedulerFunc record(const std::string& name) {
    return [this, name](float) { log.push_back(name); };
  }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) scheduler.update(kFrame);
  }
};

TEST_F(SchedulerTest, UpdatesRunByAscendingPriorityThenSchedulingOrderThenTimers) {
  // Registered first but expected last: timers run after the updates, even for d, which also has
  // an update of its own.
  scheduler.schedule(&d, "timer", record("timer"), 0.0f, false);
  scheduler.scheduleUpdate(&a, 5, false, record("a5"));
  scheduler.scheduleUpdate(&b, -3, false, record("b-3"));
  scheduler.scheduleUpdate(&c, 5, false, record("c5"));
  scheduler.scheduleUpdate(&d, 0, false, record("d0"));
  tick();
  EXPECT_EQ(log, (std::vector<std::string>{"b-3", "d0", "a5", "c5", "timer"}));
}

TEST_F(SchedulerTest, SecondUpdateForATargetIsIgnored) {
  scheduler.scheduleUpdate(&a, 0, false, record("first"));
  // The whole call is dropped, callback and priority alike, so "first" keeps running.
  scheduler.scheduleUpdate(&a, -10, false, record("second"));
  tick();
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST_F(SchedulerTest, IntervalTimerFiresEverySecondOfFramesWithElapsedTime) {
  std::vector<float> fired;
  scheduler.schedule(&a, "beat", [&](float dt) { fired.push_back(dt); }, 1.0f, false);
  // 59 frames make about 0.98 s, just short of the interval. 1/60 has no exact float value, yet
  // the timer must still fire on the 60th frame.
  tick(59);
  EXPECT_TRUE(fired.empty());
  tick(1);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_NEAR(fired[0], 1.0f, 1e-5f);
  // Ten more seconds add ten calls to the first one, giving 11.
  tick(600);
  EXPECT_EQ(fired.size(), 11u);  // no drift over many periods
}

TEST_F(SchedulerTest, LongFrameFiresOnceAndKeepsThePhase) {
  std::vector<float> fired;
  scheduler.schedule(&a, "beat", [&](float dt) { fired.push_back(dt); }, 1.0f, false);
  // Two full periods fit into 2.5 s, but the timer makes one call, which gets the whole elapsed
  // time.
  scheduler.update(2.5f);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_FLOAT_EQ(fired[0], 2.5f);
  scheduler.update(0.5f);  // 0.5 carried over + 0.5
  EXPECT_EQ(fired.size(), 2u);
}

TEST_F(SchedulerTest, RearmingAnArmedKeyOnlyChangesItsInterval) {
  int firstCalls = 0, secondCalls = 0;
  scheduler.schedule(&a, "k", [&](float) { ++firstCalls; }, 1.0f, false);
  tick(30);
  // The key is already armed, so this callback is discarded and the running count is not reset: 30
  // + 30 frames complete the first second.
  scheduler.schedule(&a, "k", [&](float) { ++secondCalls; }, 1.0f, false);
  tick(30);  // the half second already counted still counts
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(secondCalls, 0);
  // The shorter interval takes effect but the original callback stays: 30 frames make 0.5 s and
  // bring firstCalls to 2.
  scheduler.schedule(&a, "k", [&](float) { ++secondCalls; }, 0.5f, false);
  tick(30);
  EXPECT_EQ(firstCalls, 2);
}

TEST_F(SchedulerTest, RepeatCountAndScheduleOnceEndTheTimer) {
  int repeated = 0, once = 0;
  // An interval of zero fires on every tick, so this timer is used up after three of the twenty
  // ticks.
  scheduler.schedule(&a, "r", [&](float) { ++repeated; }, 0.0f, 2, false);
  scheduler.scheduleOnce(&b, "o", [&](float) { ++once; }, 0.1f);
  tick(20);
  EXPECT_EQ(repeated, 3);  // first call plus two repeats
  EXPECT_EQ(once, 1);
  EXPECT_FALSE(scheduler.isScheduled(&a, "r"));
  EXPECT_FALSE(scheduler.isScheduled(&b, "o"));
}

TEST_F(SchedulerTest, PausedTargetKeepsItsTimeAndResumes) {
  int updates = 0, beats = 0;
  scheduler.scheduleUpdate(&a, 0, false, [&](float) { ++updates; });
  scheduler.schedule(&a, "beat", [&](float) { ++beats; }, 1.0f, false);
  tick(30);
  scheduler.pauseTarget(&a);
  EXPECT_TRUE(scheduler.isTargetPaused(&a));
  // Paused frames add nothing to the timer. It keeps the half second from before, and the 30
  // frames after resuming complete the second.
  tick(100);
  EXPECT_EQ(updates, 30);
  EXPECT_EQ(beats, 0);
  scheduler.resumeTarget(&a);
  tick(30);
  EXPECT_EQ(updates, 60);
  EXPECT_EQ(beats, 1);
}

TEST_F(SchedulerTest, ScheduledPausedWaitsForResume) {
  int calls = 0;
  // The third argument schedules the update already paused.
  scheduler.scheduleUpdate(&a, 0, true, [&](float) { ++calls; });
  tick(3);
  EXPECT_EQ(calls, 0);
  scheduler.resumeTarget(&a);
  tick();
  EXPECT_EQ(calls, 1);
}

// ---- changes made from inside callbacks

TEST_F(SchedulerTest, UpdateRemovingALaterOneStopsItInTheSameTick) {
  scheduler.scheduleUpdate(&a, 0, false, [&](float) {
    log.push_back("a");
    // Both b and the timer on c come after a in this tick, so they are still due when they are
    // removed.
    scheduler.unscheduleUpdate(&b);
    scheduler.unschedule(&c, "t");
  });
  scheduler.scheduleUpdate(&b, 1, false, record("b"));
  scheduler.schedule(&c, "t", record("t"), 0.0f, false);
  tick(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));
}

TEST_F(SchedulerTest, CallbackUnschedulingItselfIsNotCalledAgain) {
  int updates = 0, timers = 0;
  scheduler.scheduleUpdate(&a, 0, false, [&](float) {
    ++updates;
    // Removes the entry whose callback is still executing.
    scheduler.unscheduleUpdate(&a);
  });
  scheduler.schedule(&b, "t", [&](float) {
    ++timers;
    scheduler.unscheduleAllForTarget(&b);
  }, 0.0f, false);
  tick(3);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(timers, 1);
  EXPECT_FALSE(scheduler.isUpdateScheduled(&a));
}

TEST_F(SchedulerTest, EntriesAddedDuringATickStartInTheNextTick) {
  scheduler.scheduleUpdate(&a, 10, false, [&](float) {
    log.push_back("a");
    // With priority -10 b's turn has passed, but the timer's has not, and it must wait for the
    // next tick as well. The checks keep later ticks from adding them again.
    if (!scheduler.isUpdateScheduled(&b)) scheduler.scheduleUpdate(&b, -10, false, record("b"));
    if (!scheduler.isScheduled(&c, "t")) scheduler.schedule(&c, "t", record("t"), 0.0f, false);
  });
  tick();
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  tick();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "t"}));
}

TEST_F(SchedulerTest, UnscheduleAndRescheduleInOneTickKeepsTheNewEntry) {
  int oldCalls = 0, newCalls = 0;
  scheduler.scheduleUpdate(&a, 0, false, [&](float) {
    ++oldCalls;
    scheduler.unscheduleUpdate(&a);
    // The replacement starts in the next tick, so three ticks give one old call and two new ones.
    scheduler.scheduleUpdate(&a, 0, false, [&](float) { ++newCalls; });
  });
  tick(3);
  EXPECT_EQ(oldCalls, 1);
  EXPECT_EQ(newCalls, 2);
}

TEST_F(SchedulerTest, UnscheduleAllFromACallbackStopsEverything) {
  scheduler.scheduleUpdate(&a, 0, false, [&](float) {
    log.push_back("a");
    scheduler.unscheduleAll();
  });
  scheduler.scheduleUpdate(&b, 1, false, record("b"));
  scheduler.schedule(&c, "t", record("t"), 0.0f, false);
  tick(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
}

TEST_F(SchedulerTest, TimeScaleStretchesTime) {
  int beats = 0;
  scheduler.schedule(&a, "beat", [&](float) { ++beats; }, 1.0f, false);
  scheduler.setTimeScale(2.0f);
  // 30 frames of 1/60 s at double speed count as one second.
  tick(30);
  EXPECT_EQ(beats, 1);
  scheduler.setTimeScale(0.0f);
  // At scale zero no time passes, so even 600 frames bring no further beat.
  tick(600);
  EXPECT_EQ(beats, 1);
}

}  // namespace
