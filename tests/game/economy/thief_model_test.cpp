// Tests of the thief: shows after 2400 s on a weighted place, waits there until caught, then waits again.
#include "economy/thief_model.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "economy/msg_notifier.h"
#include "economy/user_info.h"
#include "engine/core/director.h"
#include "game/pet/models_fixture.h"
#include "storage/time_util.h"

using models_test::exec;

namespace {

// Runs the thief model on a fixed clock with frames stepped by hand. Each test writes the weights
// with places(), calls launch() to load them and start the wait, then moves the clock and steps
// frames so that a place can be drawn. The model is shared between tests, and so is the notifier,
// through which the Watcher counts appearances and disappearances. Catching a thief starts a new
// wait from the clock's time at that moment.
constexpr long kLaunch = 1700000000;

class Watcher : public IMsgWatcherView {
 public:
  void onThiefShowUp() override { ++shown; }
  void onThiefDisappear() override { ++gone; }
  int shown = 0;
  int gone = 0;
};

class ThiefModelTest : public models_test::ModelsTest {
 protected:
  void SetUp() override {
    ModelsTest::SetUp();
    srand48(11);
    MsgNotifier::theModel()->addView(&watcher);
  }
  void TearDown() override {
    // The watcher is a member of the fixture, so it has to leave the notifier before the fixture
    // is destroyed.
    MsgNotifier::theModel()->removeView(&watcher);
    time_util::clearFixedTime();
  }

  // Weights of places 0..6.
  static void places(const std::vector<int>& weights) {
    exec("config.db", "delete from thief;");
    for (size_t i = 0; i < weights.size(); ++i) {
      // The place is the position in the list, not the row id: weights[3] is stored under id 4,
      // yet its thief shows at place 3.
      exec("config.db", "insert into thief values(" + std::to_string(i + 1) + ", " + std::to_string(weights[i]) + ");");
    }
  }
  static void launch() {
    loadConfig();
    time_util::setFixedTime(kLaunch);
    // The weights and the clock must be set before init(), so that the wait is counted from
    // kLaunch.
    ThiefModel::theModel()->init();
  }
  static void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->step(1.0f / 60.0f);
  }

  Watcher watcher;
};

TEST_F(ThiefModelTest, ShowsOnlyOnceFortyMinutesHavePassedAndStaysUntilCaught) {
  places({0, 0, 0, 100, 0, 0, 0});
  launch();
  // One second short of the 2400 s wait, so even ten frames must not bring a thief.
  time_util::setFixedTime(kLaunch + 2399);
  frames(10);
  EXPECT_EQ(ThiefModel::theModel()->getPlace(), 0);
  EXPECT_EQ(watcher.shown, 0);

  time_util::setFixedTime(kLaunch + 2400);
  frames(10);  // a draw of the first row only delays it by a frame
  EXPECT_EQ(ThiefModel::theModel()->getPlace(), 3);
  EXPECT_TRUE(ThiefModel::theModel()->isThisPanel(3));
  EXPECT_FALSE(ThiefModel::theModel()->isThisPanel(1));
  const int shown = watcher.shown;

  time_util::setFixedTime(kLaunch + 100000);
  frames(30);
  EXPECT_EQ(ThiefModel::theModel()->getPlace(), 3) << "it waits to be caught";
  EXPECT_EQ(watcher.shown, shown) << "no new draw while a thief is shown";
}

TEST_F(ThiefModelTest, CatchGrantsTheRewardOnceHidesTheThiefAndRestartsTheWait) {
  places({0, 100});
  launch();
  UserInfo::theInfo()->setFood(10);
  // The thief is caught 600 s after it was due, which tells the two ways of counting apart: the
  // next one is due at kLaunch + 5400, not at kLaunch + 4800.
  const long caughtAt = kLaunch + 3000;
  time_util::setFixedTime(caughtAt);
  frames(10);
  ASSERT_EQ(ThiefModel::theModel()->getPlace(), 1);

  ThiefModel::theModel()->triggerThief();
  EXPECT_EQ(UserInfo::theInfo()->getFood(), 210);  // thief reward: 200 food
  EXPECT_EQ(ThiefModel::theModel()->getPlace(), 0);
  EXPECT_EQ(watcher.gone, 1);

  time_util::setFixedTime(caughtAt + 2399);
  frames(10);
  EXPECT_EQ(ThiefModel::theModel()->getPlace(), 0);
  time_util::setFixedTime(caughtAt + 2400);
  frames(10);
  EXPECT_EQ(ThiefModel::theModel()->getPlace(), 1);
  // The second thief has only appeared, so the food stays at 210 until it is caught too.
  EXPECT_EQ(UserInfo::theInfo()->getFood(), 210);
}

TEST_F(ThiefModelTest, EachPlaceComesUpWhenItCarriesTheWeight) {
  for (int place = 1; place <= 6; ++place) {
    std::vector<int> weights(7, 0);
    weights[static_cast<size_t>(place)] = 100;
    places(weights);
    launch();
    ThiefModel::theModel()->triggerThief();  // clears any thief of the previous case, restarts the wait
    time_util::setFixedTime(kLaunch + 2400);
    frames(10);
    EXPECT_EQ(ThiefModel::theModel()->getPlace(), place);
  }
}

TEST_F(ThiefModelTest, PlacesAreDrawnByTheirWeights) {
  places({0, 25, 0, 0, 75});
  launch();
  int first = 0;
  int fourth = 0;
  for (int i = 0; i < 200; ++i) {
    ThiefModel::theModel()->triggerThief();
    // The first pass jumps 4800 s; each later one lands exactly 2400 s after the catch above it,
    // so a new thief is due in every pass.
    time_util::setFixedTime(kLaunch + 2400L * (i + 1) + 2400);
    frames(3);
    first += ThiefModel::theModel()->isThisPanel(1);
    fourth += ThiefModel::theModel()->isThisPanel(4);
  }
  EXPECT_EQ(first + fourth, 200);
  // 75 of 100 in weight gives 150 of 200 draws. The standard deviation is about 6, so a margin of
  // 30 leaves ample room for chance.
  EXPECT_NEAR(fourth, 150, 30);
}

TEST_F(ThiefModelTest, OnlyTheFirstRowOrNoRowsNeverShowAThief) {
  // Place 0 means no thief, so putting all the weight on the first row must act like an empty
  // table, however many frames pass.
  for (const std::vector<int>& weights : {std::vector<int>{100, 0, 0}, std::vector<int>{}}) {
    places(weights);
    launch();
    time_util::setFixedTime(kLaunch + 10000);
    frames(60);
    EXPECT_EQ(ThiefModel::theModel()->getPlace(), 0);
  }
}

}  // namespace
