// The player's purse and calendar: the five counters, the timed strength refill, first play and latest launch.
#include "economy/user_info.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/game_clock.h"
#include "economy/save_row.h"
#include "engine/core/log.h"
#include "guide/guide_mgr.h"
#include "storage/data_manager.h"
#include "storage/sqlite_helper.h"
#include "storage/time_util.h"

namespace {

// The row id plus the nine values that applyRow reads from cells 1 to 9.
constexpr std::size_t kColumns = 10;
constexpr long kSecondsPerDay = 86400;

// A cell beyond the end of the row, or one that doesn't start with a number, counts as 0.
int cellInt(const std::vector<std::string>& row, std::size_t i) {
  return i < row.size() ? std::atoi(row[i].c_str()) : 0;
}

void runSql(const char* sql) {
  SqliteHelper db("saving.db");
  db.executeSql(sql);
}

}  // namespace

UserInfo* UserInfo::theInfo() {
  static UserInfo* instance = new UserInfo();
  return instance;
}

// The listener joins the game clock at once but stays silent until init binds it.
UserInfo::UserInfo() : tickClock(std::make_unique<TickClock>()) {}

UserInfo::~UserInfo() = default;

// Loading comes first, because the saved flag decides whether this launch is the first play. The
// tick callback is bound after that, so no refill is worked out from unloaded values.
void UserInfo::init() {
  loadUserInfo();
  if (firstPlay) {
    setFirstPlay(false);
    saveFirstPlayTime();
  }
  saveCurLoginInTime();
  tickClock->setCallback([this](float dt) { onTick(dt); });
  initialised = true;
}

void UserInfo::loadUserInfo() {
  const SqliteHelper::Row row = readSaveRowOrShipped("save_user_info", kColumns);
  if (row.empty()) {
    // Nothing to start from: a new player with empty pockets, written so later updates find the row.
    applyRow({"1", "0", "0", "0", "0", "0", "1", "0", "0", "0"});
    char sql[160];
    std::snprintf(sql, sizeof sql,
                  "replace into save_user_info values(1, %d, %d, %d, %d, %d, %d, %d, %d, %d);", diamond,
                  food, strength, runeStone, key, firstPlay ? 1 : 0, firstPlayTime, lastLoginIn,
                  strengthLastSaveTime);
    // The strength save time is 0 here, so the first tick takes the whole clock value as waiting
    // time and can fill strength to the maximum.
    runSql(sql);
    return;
  }
  applyRow(row);
}

// Values are taken as saved, without the setters' limits, and no view is told.
void UserInfo::applyRow(const std::vector<std::string>& row) {
  diamond = cellInt(row, 1);
  food = cellInt(row, 2);
  strength = cellInt(row, 3);
  runeStone = cellInt(row, 4);
  key = cellInt(row, 5);
  firstPlay = cellInt(row, 6) == 1;
  firstPlayTime = cellInt(row, 7);
  lastLoginIn = cellInt(row, 8);
  strengthLastSaveTime = cellInt(row, 9);
}

// The column name goes straight into the statement, so it must be a fixed name from this code. The
// update relies on row 1, which loadUserInfo writes when it finds no row.
void UserInfo::saveColumn(const char* column, int value) {
  char sql[100];
  std::snprintf(sql, sizeof sql, "update save_user_info set %s = '%d' where id = 1;", column, value);
  runSql(sql);
}

void UserInfo::setDiamond(int value) {
  diamond = std::max(0, value);
  saveColumn("diamond", diamond);
  views.notify([](IUserInfoView* v) { v->onDiamondChanged(); });
}

void UserInfo::setFood(int value) {
  food = std::max(0, value);
  saveColumn("food", food);
  views.notify([](IUserInfoView* v) { v->onFoodChanged(); });
}

void UserInfo::setStrength(int value) {
  strength = std::max(0, value);
  // Any strength change, a spend included, restarts the refill wait from now. Value and time share
  // one statement so that the saved pair stays consistent.
  strengthLastSaveTime = static_cast<int>(time_util::getCurTime());
  char sql[100];
  std::snprintf(sql, sizeof sql, "update save_user_info set %s = '%d', %s = '%d' where id = 1;", "strength",
                strength, "strength_last_save_time", strengthLastSaveTime);
  runSql(sql);
  views.notify([](IUserInfoView* v) { v->onStrengthChanged(); });
}

void UserInfo::setRuneStone(int value) {
  runeStone = std::clamp(value, 0, kMaxRuneStone);
  saveColumn("rune_stone", runeStone);
  views.notify([](IUserInfoView* v) { v->onRuneStoneChanged(); });
}

void UserInfo::setKey(int value) {
  key = std::max(0, value);
  saveColumn("key", key);
  views.notify([](IUserInfoView* v) { v->onKeyChanged(); });
  // Tests the value, not a change, so setting 0 again sends start event 2 again; GuideMgr skips
  // guides that are already finished.
  if (key == 0) GuideMgr::theMgr()->startGuide(2, {});
}

// All or nothing: 10 diamonds pay a price of 10 and leave 0, while a price of 11 changes nothing
// and returns false.
bool UserInfo::consumeDiamond(int n) {
  if (diamond < n) return false;
  setDiamond(diamond - n);
  return true;
}

bool UserInfo::consumeStrength() {
  const int cost = getOneRoundStrength();
  if (strength < cost) return false;
  setStrength(strength - cost);
  return true;
}

int UserInfo::getMaxStrength() const { return DataManager::GetSelf()->getSystemConfig().maxStrength; }

int UserInfo::getOneRoundStrength() const {
  return DataManager::GetSelf()->getSystemConfig().oneRoundStrength;
}

void UserInfo::setFirstPlay(bool value) {
  firstPlay = value;
  saveColumn("first_play", value ? 1 : 0);
}

void UserInfo::saveFirstPlayTime() {
  firstPlayTime = static_cast<int>(time_util::getCurTime());
  saveColumn("first_play_time", firstPlayTime);
}

void UserInfo::saveCurLoginInTime() {
  lastLoginIn = static_cast<int>(time_util::getCurTime());
  saveColumn("last_login_in", lastLoginIn);
}

// Days change at multiples of 86400, not 24 hours after the first play. First play at 944000 gives
// a day start of 864000, so a launch at 950500 is 86500 seconds on and counts as day 2. The count
// uses the latest launch, so it stays fixed during a session.
int UserInfo::getDaysFromFirstPlay() const {
  const long firstDayStart = (static_cast<long>(firstPlayTime) / kSecondsPerDay) * kSecondsPerDay;
  return static_cast<int>((lastLoginIn - firstDayStart) / kSecondsPerDay + 1);
}

void UserInfo::addView(IUserInfoView* view) { views.add(view); }

void UserInfo::removeView(IUserInfoView* view) { views.remove(view); }

int UserInfo::refillIntervalSeconds() const {
  // The refill divides by it; a zero in the table must not stop the game.
  return std::max(1, DataManager::GetSelf()->getSystemConfig().strengthRefillMinutes) * 60;
}

int UserInfo::getStrengthLeftTime() const {
  if (isFullStrength()) return 0;
  const long interval = refillIntervalSeconds();
  const long since = std::max(0L, time_util::getCurTime() - strengthLastSaveTime);
  // With a 300-second interval and 310 seconds gone, 290 are left. An exact multiple gives the
  // full 300, so 0 is kept for full strength.
  return static_cast<int>(interval - since % interval);
}

void UserInfo::onTick(float /*dt*/) {
  if (!initialised) return;
  if (!isFullStrength()) {
    const long now = time_util::getCurTime();
    if (now < strengthLastSaveTime) {
      // The wall clock went back: no grant, no loss, and the next point needs one full interval from now.
      strengthLastSaveTime = static_cast<int>(now);
      // Saved at once, so a restart doesn't bring the later time back.
      saveColumn("strength_last_save_time", strengthLastSaveTime);
    }
    // Whole intervals only: 650 seconds at 300 each grant 2 points. setStrength then restarts the
    // wait, so the other 50 seconds don't carry over.
    const long gained = (now - strengthLastSaveTime) / refillIntervalSeconds();
    if (gained > 0) {
      // Time alone fills up to the maximum; purchases and rewards may still go beyond it.
      setStrength(static_cast<int>(std::min<long>(strength + gained, getMaxStrength())));
    }
  }
  // Read after the grant, so the views get the countdown for the new strength; at full strength
  // they get 0, which hides the title bar's countdown.
  const int left = getStrengthLeftTime();
  views.notify([left](IUserInfoView* v) { v->onStrengthLeftTimeChanged(left); });
}
