// Base of the two stage result panels: adds up and credits the stage's rewards, shows them, offers the rune-stone chest.
#pragma once

#include <string>

#include "app/base_panel.h"
#include "engine/core/touch.h"

class UiLayout;

class GameResultLayer : public BasePanel, public engine::TouchDelegate {
 public:
  // Layout widgets shared by both panels.
  static constexpr int kConfirmButton = 40;
  static constexpr int kStageLabel = 26;
  static constexpr int kFoodLabel = 30;
  static constexpr int kDiamondLabel = 31;
  static constexpr int kKeyLabel = 32;
  static constexpr int kFoodLanding = 27;
  static constexpr int kDiamondLanding = 28;
  static constexpr int kKeyLanding = 29;
  static constexpr int kChest = 8;
  static constexpr int kFirstRuneStone = 21;
  static constexpr int kRuneStones = 5;
  static constexpr int kChestGlow = 5;
  static constexpr const char* kOpenChestPicture = "lottery/cjjm_baoxiang2.png";
  static constexpr const char* kFoodIcon = "common/title_food.png";
  static constexpr const char* kDiamondIcon = "common/title_diamond.png";
  static constexpr const char* kKeyIcon = "lottery/cjjm_yaoshi.png";
  static constexpr float kIconFlightTime = 0.3f;

  ~GameResultLayer() override;

  // Adds the three totals to the player's purse.
  void saveRewards();
  // One chest reward: an icon flies from the chest to its label; it is credited when it lands.
  void addFood(int amount);
  void addDiamond(int amount);
  void addKey(int amount);
  // Opens the chest of five rune stones.
  void getRuneStoneReward();

  // The stage's reward of this kind of result (the base adds nothing).
  virtual void addGameResultReward() {}
  // Where the confirm button leads (the base goes nowhere).
  virtual void onConfirm() {}
  // Claims a touch on the chest while five stones are there.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  void onEnter() override;
  void onExit() override;

  UiLayout* getLayout() const { return layout; }
  int getFood() const { return food; }
  int getDiamond() const { return diamond; }
  int getKey() const { return key; }

 protected:
  GameResultLayer() = default;
  bool init(const std::string& layoutPath);
  // The next screen after a result: the lottery with keys to spend, otherwise the next stage's pets.
  void leadOn();

  UiLayout* layout = nullptr;
  int food = 0;
  int diamond = 0;
  int key = 0;

 private:
  enum Goods { kFood, kDiamond, kKey, kGoodsKinds };

  void collectRewards();
  void showTotals();
  void showRuneStones();
  void flyIcon(Goods goods, int amount);
  static void credit(Goods goods, int amount);
  // Credits chest rewards still in flight, so leaving early loses nothing.
  void creditPending();

  int inFlight[kGoodsKinds] = {0, 0, 0};
};
