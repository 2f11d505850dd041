// Player profile: save round trips, bounds, observers, first play and days, and the timed strength refill.
#include "economy/user_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/economy/frames.h"
#include "game/economy/model_db_fixture.h"
#include "guide/guide_mgr.h"
#include "storage/time_util.h"
#include "support/test_env.h"

namespace {

// This falls 80'000 s into a UTC day (1'700'000'000 - 19675 * 86400), that is 22:13:20. A test
// that moves the clock on by 6400 s or more therefore crosses midnight and also changes the day
// count.
constexpr long kT0 = 1'700'000'000;  // an arbitrary launch time
// Expected countdowns are computed from this constant, while the refill itself runs on the
// installed config, so the two have to change together.
constexpr int kInterval = 5 * 60;     // the fixture refills one point every 5 minutes, up to 20

// Writes down every notification, with what the save file held at that moment.
class RecordingView : public IUserInfoView {
 public:
  // The journal is kept by reference and has to outlive the view. Two views can share one journal,
  // which makes the order between them visible.
  RecordingView(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
  // The value comes from the save file and not from UserInfo, so an entry shows the new amount
  // only if the setter saved before it notified. The other amount callbacks work the same way.
  void onDiamondChanged() override { note("diamond=" + model_fixture::savedCell("save_user_info", "diamond")); }
  void onFoodChanged() override { note("food=" + model_fixture::savedCell("save_user_info", "food")); }
  void onStrengthChanged() override { note("strength=" + model_fixture::savedCell("save_user_info", "strength")); }
  void onRuneStoneChanged() override { note("rune=" + model_fixture::savedCell("save_user_info", "rune_stone")); }
  void onKeyChanged() override { note("key=" + model_fixture::savedCell("save_user_info", "key")); }
  // The countdown is not a saved column, so the argument itself is written down.
  void onStrengthLeftTimeChanged(int seconds) override { note("left=" + std::to_string(seconds)); }

 private:
  void note(const std::string& what) { journal_.push_back(name_ + ":" + what); }
  std::string name_;
  std::vector<std::string>& journal_;
};

// Each test drives the shared UserInfo object against freshly installed databases and a frozen
// clock, then compares three things: the getters, the saved cells and the notifications. Views
// live on a test's stack while UserInfo keeps pointers to them, so a test takes its views off
// again before it returns.
class UserInfoTest : public ::testing::Test {
 protected:
  // The fixed time is global, so leaving it set would freeze the clock for whichever test runs
  // next.
  void TearDown() override { time_util::clearFixedTime(); }

  // A launch at kT0 with the fixture's new player (50 diamonds, 200 food, 20 strength, 3 keys).
  void launch(const std::string& savingChanges = "", const std::string& configChanges = "") {
    // The databases and the clock must be ready before init(), which reads the save and stamps the
    // login with the current time. Mind the argument order: launch() takes the save changes first,
    // install() takes the config changes first.
    model_fixture::install(configChanges, savingChanges);
    time_util::setFixedTime(kT0);
    UserInfo::theInfo()->init();
  }

  UserInfo* info() { return UserInfo::theInfo(); }
  // Goes around UserInfo to the stored value, so a setter that changed only memory would not pass.
  static std::string cell(const char* column) { return model_fixture::savedCell("save_user_info", column); }
};

TEST_F(UserInfoTest, FirstLaunchRecordsFirstPlayAndLoginOnce) {
  launch();
  // Already false here, because init() records the first play and clears the flag during the
  // launch itself.
  EXPECT_FALSE(info()->isFirstPlay());
  EXPECT_EQ(info()->getFirstPlayTime(), kT0);
  EXPECT_EQ(info()->getLastLoginIn(), kT0);
  // Counting starts at 1: the day of the first play is day 1, not day 0.
  EXPECT_EQ(info()->getDaysFromFirstPlay(), 1);
  EXPECT_EQ(cell("first_play"), "0");
  EXPECT_EQ(cell("first_play_time"), std::to_string(kT0));
  EXPECT_EQ(cell("last_login_in"), std::to_string(kT0));

  // A later launch keeps the first play and moves only the login.
  time_util::setFixedTime(kT0 + 7200);
  // Running init() again without a new install keeps the save file, which is what makes this a
  // second launch of the same player.
  info()->init();
  EXPECT_EQ(info()->getFirstPlayTime(), kT0);
  EXPECT_EQ(info()->getLastLoginIn(), kT0 + 7200);
  EXPECT_EQ(cell("first_play_time"), std::to_string(kT0));
}

// The amounts and times are all different, so two columns read in each other's place would show
// up. first_play = 0 keeps the launch from replacing 1000 with its own time. last_login_in is left
// unchecked because the launch overwrites it with kT0.
TEST_F(UserInfoTest, LaunchReadsEveryColumnByPosition) {
  launch("update save_user_info set diamond = 7, food = 8, strength = 9, rune_stone = 4, key = 6, "
         "first_play = 0, first_play_time = 1000, last_login_in = 2000, strength_last_save_time = 3000;");
  EXPECT_EQ(info()->getDiamond(), 7);
  EXPECT_EQ(info()->getFood(), 8);
  EXPECT_EQ(info()->getStrength(), 9);
  EXPECT_EQ(info()->getRuneStone(), 4);
  EXPECT_EQ(info()->getKey(), 6);
  EXPECT_EQ(info()->getFirstPlayTime(), 1000);
  EXPECT_EQ(info()->getStrengthLastSaveTime(), 3000);
}

// Days change at midnight, not after 24 hours of play. From 23:00, 3599 s later is still day 1,
// and 3600 s later is day 2 although only an hour has passed. 30 hours later is 53 hours after the
// first midnight, so two midnights have gone by and it is day 3.
TEST_F(UserInfoTest, DaysCountFromMidnightUtcOfTheFirstPlay) {
  constexpr long kDay = 86400;
  constexpr long kElevenPm = 19000 * kDay + 23 * 3600;
  struct Case {
    long laterLaunch;
    int day;
  } cases[] = {{kElevenPm, 1}, {kElevenPm + 3599, 1}, {kElevenPm + 3600, 2}, {kElevenPm + 30 * 3600, 3}};
  for (const Case& c : cases) {
    launch("update save_user_info set first_play = 0, first_play_time = " + std::to_string(kElevenPm) + ";");
    time_util::setFixedTime(c.laterLaunch);
    // launch() has just logged in at kT0, 675 days after this first play, so the login has to be
    // saved again at the case's own time before the days are read.
    info()->saveCurLoginInTime();
    EXPECT_EQ(info()->getDaysFromFirstPlay(), c.day) << "launch at +" << c.laterLaunch - kElevenPm << " s";
  }
}

TEST_F(UserInfoTest, EverySetterWritesItsColumnAndALaunchReadsItBack) {
  launch();
  info()->setDiamond(123);
  info()->setFood(456);
  // Moving the clock before setStrength() lets the new stamp be told apart from anything written
  // at launch time.
  time_util::setFixedTime(kT0 + 60);
  info()->setStrength(17);
  info()->setRuneStone(3);
  info()->setKey(9);
  EXPECT_EQ(cell("diamond"), "123");
  EXPECT_EQ(cell("food"), "456");
  EXPECT_EQ(cell("strength"), "17");
  EXPECT_EQ(cell("strength_last_save_time"), std::to_string(kT0 + 60));
  EXPECT_EQ(cell("rune_stone"), "3");
  EXPECT_EQ(cell("key"), "9");

  // The cells above prove the writes; the reload then checks that each column goes back into the
  // field it came from.
  info()->loadUserInfo();
  EXPECT_EQ(info()->getDiamond(), 123);
  EXPECT_EQ(info()->getFood(), 456);
  EXPECT_EQ(info()->getStrength(), 17);
  EXPECT_EQ(info()->getStrengthLastSaveTime(), kT0 + 60);
  EXPECT_EQ(info()->getRuneStone(), 3);
  EXPECT_EQ(info()->getKey(), 9);
}

// Amounts below zero are stored as 0 and rune stones stop at 5. Strength has no upper bound in the
// setter: 99 stays 99 although the refill stops at 20, which leaves room for strength bought above
// the maximum.
TEST_F(UserInfoTest, SettersKeepTheirBounds) {
  launch();
  struct Case {
    const char* what;
    std::function<void(int)> set;
    std::function<int()> get;
    int value;
    int stored;
  } cases[] = {
      {"diamond", [this](int v) { info()->setDiamond(v); }, [this] { return info()->getDiamond(); }, -5, 0},
      {"food", [this](int v) { info()->setFood(v); }, [this] { return info()->getFood(); }, -1, 0},
      {"strength", [this](int v) { info()->setStrength(v); }, [this] { return info()->getStrength(); }, -3, 0},
      {"strength above max", [this](int v) { info()->setStrength(v); }, [this] { return info()->getStrength(); },
       99, 99},
      {"rune stones", [this](int v) { info()->setRuneStone(v); }, [this] { return info()->getRuneStone(); }, 7, 5},
      {"no rune stones", [this](int v) { info()->setRuneStone(v); }, [this] { return info()->getRuneStone(); }, -1,
       0},
      {"keys", [this](int v) { info()->setKey(v); }, [this] { return info()->getKey(); }, -2, 0},
  };
  // The cases share one launch and run in order, so a later case for the same amount starts from
  // what the earlier one left.
  for (const Case& c : cases) {
    c.set(c.value);
    EXPECT_EQ(c.get(), c.stored) << c.what;
  }
  // The last rune stone case set -1 and the last key case -2, so finding "0" in the file shows
  // that the bound is applied before the save and not just in the getter.
  EXPECT_EQ(cell("rune_stone"), "0");
  EXPECT_EQ(cell("key"), "0");
}

TEST_F(UserInfoTest, RuneStoneRewardOpensAtFiveStones) {
  launch();
  info()->setRuneStone(4);
  EXPECT_FALSE(info()->canGetRuneStoneReward());
  // 7 is cut to 5, and exactly 5 is enough for the reward, so surplus stones neither count nor
  // block it.
  info()->setRuneStone(7);
  EXPECT_EQ(info()->getRuneStone(), 5);
  EXPECT_TRUE(info()->canGetRuneStoneReward());
}

TEST_F(UserInfoTest, SpendingRefusesWithoutSideEffectsWhenShort) {
  launch();
  std::vector<std::string> journal;
  RecordingView view("v", journal);
  info()->addView(&view);

  // One more than the 50 diamonds of the new player. A refusal must return false, notify nobody
  // and leave the saved amount alone.
  EXPECT_FALSE(info()->consumeDiamond(51));
  EXPECT_FALSE(info()->hasEnoughDiamond(51));
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(cell("diamond"), "50");

  // Spending the exact balance is allowed. It yields a single notification, sent when the file
  // already holds 0.
  EXPECT_TRUE(info()->consumeDiamond(50));
  EXPECT_EQ(info()->getDiamond(), 0);
  EXPECT_EQ(journal, std::vector<std::string>{"v:diamond=0"});
  info()->removeView(&view);
}

TEST_F(UserInfoTest, StageStartCostsOneRoundOfStrengthAndRestartsTheCountdown) {
  launch("update save_user_info set strength = 6;");
  time_util::setFixedTime(kT0 + 100);
  // 6 - 5 leaves 1, which is too little for the next start, so the second call below is refused
  // and takes nothing.
  EXPECT_TRUE(info()->consumeStrength());  // 5 per stage start
  EXPECT_EQ(info()->getStrength(), 1);
  EXPECT_EQ(info()->getStrengthLastSaveTime(), kT0 + 100);
  // Spending stamps the current time, so a full interval lies ahead. A countdown still running
  // from kT0 would show 200 s here.
  EXPECT_EQ(info()->getStrengthLeftTime(), kInterval);
  EXPECT_FALSE(info()->consumeStrength());
  EXPECT_EQ(info()->getStrength(), 1);

  info()->setStrength(5);
  // Strength equal to the price is enough and goes down to exactly 0.
  EXPECT_TRUE(info()->consumeStrength());
  EXPECT_EQ(info()->getStrength(), 0);
  EXPECT_EQ(cell("strength"), "0");
}

TEST_F(UserInfoTest, ViewsHearEachChangeAfterTheSaveInRegistrationOrderOnce) {
  launch();
  std::vector<std::string> journal;
  RecordingView first("a", journal);
  RecordingView second("b", journal);
  info()->addView(&first);
  info()->addView(&second);
  info()->addView(&first);  // already registered

  info()->setFood(10);
  info()->setKey(4);
  info()->setFood(10);  // unchanged values are still announced
  // Both views hear one change before the next change is announced. Registering "a" twice gives it
  // neither a second entry nor a later place.
  const std::vector<std::string> expected{"a:food=10", "b:food=10", "a:key=4", "b:key=4", "a:food=10", "b:food=10"};
  EXPECT_EQ(journal, expected);

  journal.clear();
  info()->removeView(&first);
  info()->removeView(&first);  // no longer registered: nothing changes
  info()->setRuneStone(2);
  EXPECT_EQ(journal, std::vector<std::string>{"b:rune=2"});
  info()->removeView(&second);
}

TEST_F(UserInfoTest, SpendingTheLastKeyStartsTheKeyGuide) {
  // The row starts on trigger 2, with no stage of its own. Its end trigger 9 keeps it running
  // after the start, so it can still be seen as the current guide; a row with end trigger 0 and
  // argument 0 would be finished already.
  launch("", "insert into guide values (40, 0, 2, 9, 0, 0, 0, '0,0,10,10', 0, 0, 0, '', '');");
  // A key count of 1 must not start the guide; only the step down to 0 does.
  info()->setKey(1);
  EXPECT_EQ(GuideMgr::theMgr()->getCurrentGuide(), 0);
  info()->setKey(0);
  EXPECT_EQ(GuideMgr::theMgr()->getCurrentGuide(), 40);
}

// The refill after the game was closed: one tick grants every whole interval since the last change.
TEST_F(UserInfoTest, RefillGrantsWholeIntervalsAndDropsTheRest) {
  struct Case {
    const char* what;
    int strength;
    long closedSeconds;
    int expectedStrength;
    int expectedLeft;
  } cases[] = {
      {"12 minutes closed", 10, 12 * 60, 12, kInterval},
      {"just short of one point", 10, kInterval - 1, 10, 1},
      {"no time at all", 10, 0, 10, kInterval},
      {"a long absence stops at the maximum", 10, 10 * 3600, 20, 0},
      {"full strength stays full", 20, 3600, 20, 0},
      {"bought above the maximum", 25, 3600, 25, 0},
  };
  for (const Case& c : cases) {
    launch("update save_user_info set strength = " + std::to_string(c.strength) +
           ", strength_last_save_time = " + std::to_string(kT0) + ";");
    std::vector<std::string> journal;
    // Registered after the launch, so the journal holds only what the tick announces.
    RecordingView view("v", journal);
    info()->addView(&view);
    time_util::setFixedTime(kT0 + c.closedSeconds);
    // The grant comes from the clock and the saved stamp, not from the one second passed in here.
    info()->onTick(1.0f);
    EXPECT_EQ(info()->getStrength(), c.expectedStrength) << c.what;
    EXPECT_EQ(cell("strength"), std::to_string(c.expectedStrength)) << c.what;
    // back() on an empty vector is undefined behaviour, so the test has to stop here if the tick
    // announced nothing.
    ASSERT_FALSE(journal.empty()) << c.what;
    // The countdown is announced last, after a possible strength change, so a view that shows it
    // already has the new amount.
    EXPECT_EQ(journal.back(), "v:left=" + std::to_string(c.expectedLeft)) << c.what;
    info()->removeView(&view);
  }
}

TEST_F(UserInfoTest, RefillMovesTheStampSoSurplusTimeIsDropped) {
  launch("update save_user_info set strength = 10, strength_last_save_time = " + std::to_string(kT0) + ";");
  time_util::setFixedTime(kT0 + 12 * 60);
  info()->onTick(1.0f);
  // The stamp becomes the time of the tick, not kT0 + 600 where the second whole interval ended.
  EXPECT_EQ(info()->getStrengthLastSaveTime(), kT0 + 12 * 60);
  EXPECT_EQ(cell("strength_last_save_time"), std::to_string(kT0 + 12 * 60));
  // The two surplus minutes are gone: the next point needs a whole interval again.
  time_util::setFixedTime(kT0 + 12 * 60 + kInterval - 1);
  info()->onTick(1.0f);
  EXPECT_EQ(info()->getStrength(), 12);
  time_util::setFixedTime(kT0 + 12 * 60 + kInterval);
  info()->onTick(1.0f);
  EXPECT_EQ(info()->getStrength(), 13);
}

// A stamp in the future must not give a negative grant, nor block the refill until the old time
// comes round again. The tick moves the stamp to the new clock time, so the next point takes 300 s
// and not 7200 + 300.
TEST_F(UserInfoTest, ClockMovedBackwardsGrantsNothingTakesNothingAndRestartsTheInterval) {
  launch("update save_user_info set strength = 10, strength_last_save_time = " + std::to_string(kT0) + ";");
  std::vector<std::string> journal;
  RecordingView view("v", journal);
  info()->addView(&view);

  time_util::setFixedTime(kT0 - 2 * 3600);  // the player set the clock two hours back
  info()->onTick(1.0f);
  EXPECT_EQ(info()->getStrength(), 10);
  EXPECT_EQ(info()->getStrengthLastSaveTime(), kT0 - 2 * 3600);
  EXPECT_EQ(cell("strength_last_save_time"), std::to_string(kT0 - 2 * 3600));
  // The comparison is with the whole journal: the countdown is announced, and a strength change
  // that did not happen is not.
  EXPECT_EQ(journal, std::vector<std::string>{"v:left=" + std::to_string(kInterval)});

  time_util::setFixedTime(kT0 - 2 * 3600 + kInterval);
  info()->onTick(1.0f);
  EXPECT_EQ(info()->getStrength(), 11);
  info()->removeView(&view);
}

TEST_F(UserInfoTest, CountdownIsNeverLongerThanOneInterval) {
  launch("update save_user_info set strength = 3, strength_last_save_time = " + std::to_string(kT0) + ";");
  // No tick runs between these offsets, so the getter itself must stay in range for a stamp in the
  // future and for one more than an interval old. The lower limit is 1 because 0 is the answer for
  // full strength, and 3 is below the maximum.
  for (long offset : {-86400L, -1L, 0L, 1L, 299L, 301L, 86399L}) {
    time_util::setFixedTime(kT0 + offset);
    EXPECT_LE(info()->getStrengthLeftTime(), kInterval) << offset;
    EXPECT_GE(info()->getStrengthLeftTime(), 1) << offset;
  }
}

TEST_F(UserInfoTest, TheGameClockDrivesTheRefillOncePerSecondAfterInit) {
  launch("update save_user_info set strength = 10, strength_last_save_time = " + std::to_string(kT0) + ";");
  std::vector<std::string> journal;
  RecordingView view("v", journal);
  info()->addView(&view);
  time_util::setFixedTime(kT0 + kInterval);
  // The test does not call onTick() itself; the frames have to reach it through what init() set
  // up.
  model_fixture::stepFrames(61);  // a little over one second of frames
  EXPECT_EQ(info()->getStrength(), 11);
  // The clock stands still, so a second tick would announce the same 300 s again. Counting this
  // entry therefore counts the ticks.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "v:left=" + std::to_string(kInterval)), 1);
  info()->removeView(&view);
}

TEST_F(UserInfoTest, TickBeforeInitDoesNothing) {
  // Installs the data without launch(), because launch() would call init(). Strength 1 leaves
  // plenty to refill, so an unchanged cell means that the tick was ignored.
  model_fixture::install("", "update save_user_info set strength = 1;");
  std::vector<std::string> journal;
  RecordingView view("v", journal);
  info()->addView(&view);
  info()->onTick(1.0f);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(cell("strength"), "1");
  info()->removeView(&view);
}

// An interval of zero length would leave nothing to divide the elapsed time by, so it is taken as
// one minute: 150 / 60 gives 2 points, 10 becomes 12.
TEST_F(UserInfoTest, ZeroRefillMinutesCountsAsOne) {
  launch("update save_user_info set strength = 10, strength_last_save_time = " + std::to_string(kT0) + ";",
         "update system set strength_refill_minutes = 0;");
  time_util::setFixedTime(kT0 + 150);
  info()->onTick(1.0f);
  EXPECT_EQ(info()->getStrength(), 12);
}

// A save that lost its row (or holds an empty one) starts from the shipped new-player row.
TEST_F(UserInfoTest, MissingOrEmptySaveRowStartsFromTheShippedRow) {
  // A row whose columns are all null counts as lost, just like a deleted one.
  for (const char* damage : {"delete from save_user_info;",
                             "update save_user_info set diamond = null, food = null, strength = null, "
                             "rune_stone = null, key = null, first_play = null, first_play_time = null, "
                             "last_login_in = null, strength_last_save_time = null;"}) {
    // A new capture for each pass, so each kind of damage has to log its own message.
    engine::LogCapture log;
    launch(damage);
    EXPECT_TRUE(log.contains("save_user_info has no saved row")) << damage;
    const auto shipped = model_fixture::query("saving.db", "select count(*) from save_user_info");
    // Exactly one row: restoring must not add a second one beside the emptied row.
    ASSERT_EQ(shipped.front().front(), "1") << damage;
    // The shipped row is a new player's: the first play is recorded now.
    EXPECT_EQ(info()->getFirstPlayTime(), kT0) << damage;
    EXPECT_EQ(cell("first_play"), "0") << damage;
    // Later writes land in the restored row.
    info()->setDiamond(77);
    EXPECT_EQ(cell("diamond"), "77") << damage;
  }
}

TEST_F(UserInfoTest, WithoutAnyRowToRestoreANewEmptyPurseIsWrittenBack) {
  test_support::TempDir noResources;
  // The resource root is global. It is kept here and put back straight after the launch, before
  // any check, so that later tests find the shipped data again.
  const std::string resources = engine::FileUtils::instance().resourceRoot();
  // With an empty directory as root the shipped data/saving.db cannot be found, which takes away
  // the last source for a row.
  engine::FileUtils::instance().setResourceRoot(noResources.path());
  engine::LogCapture log;
  launch("delete from save_user_info;");
  engine::FileUtils::instance().setResourceRoot(resources);

  EXPECT_TRUE(log.contains("the shipped data/saving.db is missing"));
  // The purse holds zeros, not the new player's 50 diamonds and 20 strength, yet the first play is
  // still recorded.
  EXPECT_EQ(info()->getDiamond(), 0);
  EXPECT_EQ(info()->getStrength(), 0);
  EXPECT_EQ(info()->getFirstPlayTime(), kT0);
  // This write can be read back only if the launch put a row into the table for it to change.
  info()->setFood(33);
  EXPECT_EQ(cell("food"), "33");
  EXPECT_EQ(cell("first_play"), "0");
}

}  // namespace
