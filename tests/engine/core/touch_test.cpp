// Targeted touch dispatch: priority order, claiming, swallowing, and delegates changed mid-dispatch.
#include "engine/core/touch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::TouchDispatcher;
using engine::Vec2;

// Registers delegates that write their name and each event into a shared log, then compares the
// log with the expected order of calls. A Recorder answers began with a fixed flag, and that
// answer decides whether it hears the rest of the touch. Its onBegan hook lets a test change the
// dispatcher in the middle of a dispatch. The last test checks the location history of a Touch
// without a dispatcher.
struct Recorder : engine::TouchDelegate {
  Recorder(std::vector<std::string>* log, std::string name, bool claims) : log(log), name(std::move(name)), claims(claims) {}
  bool onTouchBegan(engine::Touch*, engine::Event*) override {
    log->push_back(name + " began");
    // The hook runs before the claim is returned, so a delegate can already be unregistered when
    // its answer reaches the dispatcher.
    if (onBegan) onBegan();
    return claims;
  }
  void onTouchMoved(engine::Touch* t, engine::Event*) override {
    log->push_back(name + " moved");
    // Read during the callback, because the next move replaces the previous location that the
    // delta is measured from.
    lastDelta = t->getDelta();
  }
  void onTouchEnded(engine::Touch*, engine::Event*) override { log->push_back(name + " ended"); }
  void onTouchCancelled(engine::Touch*, engine::Event*) override { log->push_back(name + " cancelled"); }

  // Not owned; the log has to outlive the recorder.
  std::vector<std::string>* log;
  std::string name;
  bool claims;
  std::function<void()> onBegan;
  Vec2 lastDelta;
};

struct TouchDispatcherTest : ::testing::Test {
  TouchDispatcher dispatcher;
  std::vector<std::string> log;
  // Begins and ends touch 0 at the same point with no move between.
  void tap(float x = 0, float y = 0) {
    dispatcher.touchBegan(0, Vec2(x, y));
    dispatcher.touchEnded(0, Vec2(x, y));
  }
};

TEST_F(TouchDispatcherTest, AsksInAscendingPriorityAndEarlierRegisteredFirstOnTies) {
  Recorder zero(&log, "zero", false), minus(&log, "minus", false), zeroLater(&log, "zeroLater", false),
      plus(&log, "plus", false);
  // All four refuse the touch, so their swallow flag has no effect and each one is asked.
  dispatcher.addTargetedDelegate(&zero, 0, true);
  dispatcher.addTargetedDelegate(&plus, 10, true);
  dispatcher.addTargetedDelegate(&minus, -128, true);
  dispatcher.addTargetedDelegate(&zeroLater, 0, true);
  dispatcher.touchBegan(0, Vec2());
  EXPECT_EQ(log, (std::vector<std::string>{"minus began", "zero began", "zeroLater began", "plus began"}));
}

TEST_F(TouchDispatcherTest, SwallowingClaimerHidesTheTouchFromLaterDelegates) {
  Recorder first(&log, "first", false), swallower(&log, "swallower", true), last(&log, "last", true);
  // This one swallows too, but it refuses the touch, so the search goes on to the next delegate
  // and stops there.
  dispatcher.addTargetedDelegate(&first, -10, true);
  dispatcher.addTargetedDelegate(&swallower, 0, true);
  dispatcher.addTargetedDelegate(&last, 10, true);
  dispatcher.touchBegan(0, Vec2(1, 1));
  dispatcher.touchMoved(0, Vec2(4, 5));
  dispatcher.touchEnded(0, Vec2(4, 5));
  EXPECT_EQ(log, (std::vector<std::string>{"first began", "swallower began", "swallower moved", "swallower ended"}));
  // From (1, 1) to (4, 5) is a delta of (3, 4).
  EXPECT_EQ(swallower.lastDelta, Vec2(3, 4));
}

TEST_F(TouchDispatcherTest, NonSwallowingClaimerSharesTheTouch) {
  Recorder sharer(&log, "sharer", true), behind(&log, "behind", true);
  // The false lets the touch travel on after being claimed, so both delegates claim it and both
  // hear it end.
  dispatcher.addTargetedDelegate(&sharer, 0, false);
  dispatcher.addTargetedDelegate(&behind, 1, true);
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"sharer began", "behind began", "sharer ended", "behind ended"}));
}

TEST_F(TouchDispatcherTest, OnlyClaimersHearMovedAndEnded) {
  Recorder refuser(&log, "refuser", false);
  dispatcher.addTargetedDelegate(&refuser, 0, true);
  dispatcher.touchBegan(0, Vec2());
  dispatcher.touchMoved(0, Vec2(1, 0));
  dispatcher.touchEnded(0, Vec2(1, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"refuser began"}));
  // A touch that nobody claimed is also forgotten once it ends.
  EXPECT_EQ(dispatcher.activeTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, DelegateRemovedDuringBeganIsNotAskedAndLosesItsClaims) {
  Recorder remover(&log, "remover", false), removed(&log, "removed", true);
  // The removed delegate would have claimed the touch and is next in line when it is taken out.
  remover.onBegan = [&] { dispatcher.removeDelegate(&removed); };
  dispatcher.addTargetedDelegate(&remover, 0, true);
  dispatcher.addTargetedDelegate(&removed, 1, true);
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"remover began"}));
  EXPECT_FALSE(dispatcher.hasDelegate(&removed));
}

TEST_F(TouchDispatcherTest, DelegateRemovingItselfWhileClaimingGetsNoEnded) {
  Recorder self(&log, "self", true);
  // The delegate is gone before its onTouchBegan returns true, so that claim must not count and
  // the end of the tap reaches nobody.
  self.onBegan = [&] { dispatcher.removeDelegate(&self); };
  dispatcher.addTargetedDelegate(&self, 0, true);
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"self began"}));
}

TEST_F(TouchDispatcherTest, DelegateAddedDuringDispatchJoinsFromTheNextTouch) {
  Recorder adder(&log, "adder", false), added(&log, "added", false);
  adder.onBegan = [&] {
    // Priority -100 lies ahead of the adder, whose turn is already running, so the newcomer is
    // first asked on the second tap, and then before the adder. The check avoids adding it twice.
    if (!dispatcher.hasDelegate(&added)) dispatcher.addTargetedDelegate(&added, -100, true);
  };
  dispatcher.addTargetedDelegate(&adder, 0, true);
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"adder began"}));
  log.clear();
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"added began", "adder began"}));
}

TEST_F(TouchDispatcherTest, PriorityChangeReordersAndDuplicatesAreIgnored) {
  Recorder a(&log, "a", false), b(&log, "b", false);
  dispatcher.addTargetedDelegate(&a, 0, true);
  dispatcher.addTargetedDelegate(&b, 5, true);
  // A second entry would show up as another "a began" in the log.
  dispatcher.addTargetedDelegate(&a, 10, true);  // ignored: already registered
  // Moves b from behind a (5 against 0) to in front of it (-5 against 0).
  dispatcher.setPriority(&b, -5);
  tap();
  EXPECT_EQ(log, (std::vector<std::string>{"b began", "a began"}));
  EXPECT_EQ(dispatcher.getPriority(&b), -5);
}

TEST_F(TouchDispatcherTest, TouchesAreTrackedByIdAndCancelledTogether) {
  Recorder claimer(&log, "c", true);
  dispatcher.addTargetedDelegate(&claimer, 0, false);
  dispatcher.touchBegan(1, Vec2(10, 10));
  dispatcher.touchBegan(2, Vec2(20, 20));
  dispatcher.touchMoved(3, Vec2(0, 0));  // unknown id: ignored
  EXPECT_EQ(dispatcher.activeTouchCount(), 2u);
  // One delegate claimed both touches, so it hears one cancel for each.
  dispatcher.cancelAllTouches();
  EXPECT_EQ(dispatcher.activeTouchCount(), 0u);
  EXPECT_EQ(log, (std::vector<std::string>{"c began", "c began", "c cancelled", "c cancelled"}));
}

TEST(TouchTest, KeepsStartPreviousAndCurrentLocations) {
  engine::Touch t(4, Vec2(1, 2));
  t.moveTo(Vec2(3, 5));
  // The second move makes (3, 5) the previous location and leaves the start alone, so the delta is
  // (6, 9) - (3, 5) = (3, 4).
  t.moveTo(Vec2(6, 9));
  EXPECT_EQ(t.getID(), 4);
  EXPECT_EQ(t.getStartLocation(), Vec2(1, 2));
  EXPECT_EQ(t.getPreviousLocation(), Vec2(3, 5));
  EXPECT_EQ(t.getLocation(), Vec2(6, 9));
  EXPECT_EQ(t.getDelta(), Vec2(3, 4));
}

}  // namespace
