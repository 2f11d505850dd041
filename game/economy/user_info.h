// The player's purse and calendar: the five counters, the timed strength refill, first play and latest launch.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/view_list.h"

class TickClock;

class IUserInfoView {
 public:
  virtual ~IUserInfoView() = default;
  virtual void onDiamondChanged() {}
  virtual void onFoodChanged() {}
  virtual void onStrengthChanged() {}
  virtual void onRuneStoneChanged() {}
  virtual void onKeyChanged() {}
  // Seconds until the next strength point; 0 when strength is full.
  virtual void onStrengthLeftTimeChanged(int /*seconds*/) {}
};

class UserInfo final {
 public:
  static constexpr int kMaxRuneStone = 5;

  static UserInfo* theInfo();

  // Launch: load the save row, record the first play once, record this launch, start the refill.
  void init();
  void loadUserInfo();

  int getDiamond() const { return diamond; }
  int getFood() const { return food; }
  int getStrength() const { return strength; }
  int getRuneStone() const { return runeStone; }
  int getKey() const { return key; }
  bool isFirstPlay() const { return firstPlay; }
  int getFirstPlayTime() const { return firstPlayTime; }
  int getLastLoginIn() const { return lastLoginIn; }
  int getStrengthLastSaveTime() const { return strengthLastSaveTime; }

  // Every setter stores first, saves, then tells the views (even when the value did not change).
  void setDiamond(int value);
  void setFood(int value);
  void setStrength(int value);
  void setRuneStone(int value);
  void setKey(int value);

  bool consumeDiamond(int n);
  bool hasEnoughDiamond(int n) const { return diamond >= n; }
  bool consumeStrength();

  int getMaxStrength() const;
  bool isFullStrength() const { return strength >= getMaxStrength(); }
  int getOneRoundStrength() const;
  bool canGetRuneStoneReward() const { return runeStone > 4; }

  void setFirstPlay(bool value);
  void saveFirstPlayTime();
  void saveCurLoginInTime();
  int getDaysFromFirstPlay() const;

  void addView(IUserInfoView* view);
  void removeView(IUserInfoView* view);

  // One game-clock tick: grant whole refill intervals that have passed and report the countdown.
  void onTick(float dt);
  // Seconds until the next strength point as `onTick` would report it now (0 when full).
  int getStrengthLeftTime() const;

 private:
  UserInfo();
  ~UserInfo();

  int refillIntervalSeconds() const;
  void saveColumn(const char* column, int value);
  void applyRow(const std::vector<std::string>& row);

  int diamond = 0;
  int food = 0;
  int strength = 0;
  int runeStone = 0;
  int key = 0;
  bool firstPlay = true;
  int firstPlayTime = 0;
  int lastLoginIn = 0;
  int strengthLastSaveTime = 0;
  engine::ViewList<IUserInfoView> views;
  std::unique_ptr<TickClock> tickClock;
  bool initialised = false;
};
