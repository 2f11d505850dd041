// The one-second game clock: a single schedule, ordered listeners, TickClock counting and lifetime.
#include "app/game_clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/director.h"

namespace {

// Drives the game clock by stepping the director one frame of 1/60 s at a time, or by calling
// tick() directly where only the order of listeners matters. Listeners write their ids to a shared
// log, which shows both how often and in what order they were called. The clock is a process-wide
// object holding plain pointers, so tests take their listeners off before these go out of scope.
constexpr float kFrame = 1.0f / 60.0f;

void stepFrames(int n) {
  for (int i = 0; i < n; ++i) engine::Director::getInstance()->step(kFrame);
}

// Several recorders can share one log, which they don't own. The last dt is kept apart so that its
// size can be checked too.
struct Recorder : IGameClock {
  Recorder(std::vector<int>* log, int id) : log(log), id(id) {}
  void onTick(float dt) override {
    log->push_back(id);
    lastDt = dt;
  }
  std::vector<int>* log;
  int id;
  float lastDt = 0.0f;
};

TEST(GameClock, TicksOncePerSecondOfFramesWithTheElapsedTime) {
  std::vector<int> log;
  Recorder r(&log, 1);
  GameClock::theClock()->addListener(&r);
  // 59 frames are about 0.983 s, just short of a tick. The next frame completes the second.
  stepFrames(59);
  EXPECT_TRUE(log.empty());
  stepFrames(1);
  ASSERT_EQ(log.size(), 1u);
  // The listener gets the whole second gathered since the last tick, not the 1/60 s of the frame
  // that set it off.
  EXPECT_NEAR(r.lastDt, 1.0f, 1e-4f);
  stepFrames(120);
  EXPECT_EQ(log.size(), 3u);
  GameClock::theClock()->removeListener(&r);
}

TEST(GameClock, RepeatedAccessRearmsWithoutASecondScheduleOrLosingPhase) {
  std::vector<int> log;
  Recorder r(&log, 1);
  GameClock::theClock()->addListener(&r);
  stepFrames(30);
  // Every access re-arms: only the interval is set again, the half second already counted stays.
  for (int i = 0; i < 5; ++i) GameClock::theClock();
  // 30 + 30 frames make one second. Had the accesses restarted the count, the first tick would
  // come only after frame 90.
  stepFrames(30);
  EXPECT_EQ(log.size(), 1u);
  stepFrames(60);
  EXPECT_EQ(log.size(), 2u);
  GameClock::theClock()->removeListener(&r);
}

TEST(GameClock, ListenersAreUniqueOrderedAndRemovalKeepsTheOthersOrder) {
  std::vector<int> log;
  Recorder a(&log, 1), b(&log, 2), c(&log, 3), absent(&log, 9);
  GameClock* clock = GameClock::theClock();
  clock->addListener(&a);
  clock->addListener(&b);
  // Adding a listener again neither doubles it nor moves it to the end.
  clock->addListener(&a);
  clock->addListener(&c);
  // Removing a listener that was never added leaves the list as it was.
  clock->removeListener(&absent);
  EXPECT_EQ(clock->listeners(), (std::vector<IGameClock*>{&a, &b, &c}));
  clock->removeListener(&b);
  clock->tick(1.0f);
  EXPECT_EQ(log, (std::vector<int>{1, 3}));
  clock->removeListener(&a);
  clock->removeListener(&c);
}

// The list grows while the clock is walking through it, so the walk must notice the new entry and
// survive the list's storage moving.
TEST(GameClock, ListenerAppendedDuringATickIsCalledInThatTick) {
  std::vector<int> log;
  Recorder late(&log, 2);
  struct Adder : IGameClock {
    Adder(std::vector<int>* log, IGameClock* other) : log(log), other(other) {}
    void onTick(float) override {
      log->push_back(1);
      GameClock::theClock()->addListener(other);
    }
    std::vector<int>* log;
    IGameClock* other;
  } adder(&log, &late);
  GameClock* clock = GameClock::theClock();
  clock->addListener(&adder);
  clock->tick(1.0f);
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
  clock->removeListener(&adder);
  clock->removeListener(&late);
}

TEST(TickClock, CountsTicksWithOrWithoutACallableAndLeavesTheClockWhenDestroyed) {
  // Constructing a TickClock is enough to put it on the clock, since nothing here calls
  // addListener.
  auto silent = std::make_unique<TickClock>();
  float seen = 0.0f;
  TickClock calling([&seen](float dt) { seen += dt; });
  stepFrames(120);
  EXPECT_EQ(silent->getTickCount(), 2);
  EXPECT_EQ(calling.getTickCount(), 2);
  EXPECT_NEAR(seen, 2.0f, 1e-3f);

  // Resetting clears the count but leaves the object listening, so the next 60 frames bring it to
  // 1, not 3.
  calling.resetTickCount();
  silent.reset();
  EXPECT_EQ(GameClock::theClock()->listeners(), (std::vector<IGameClock*>{&calling}));
  stepFrames(60);  // ASan catches a tick sent to the destroyed one
  EXPECT_EQ(calling.getTickCount(), 1);
}

}  // namespace
