// The frame most panels share: strength, food and diamonds on top, the way home at the bottom, and the thief.
#pragma once

#include "economy/msg_notifier.h"
#include "economy/user_info.h"
#include "engine/core/geometry.h"
#include "engine/core/node.h"
#include "engine/core/touch.h"

class UiLayout;

class TitlePanel : public engine::Node, public IUserInfoView, public engine::TouchDelegate, public IMsgWatcherView {
 public:
  static constexpr const char* kTopLayoutFile = "layout/common_title.xml";
  static constexpr const char* kBottomLayoutFile = "layout/common_bottom.xml";
  static constexpr const char* kThiefCaughtPicture = "thief/youxijiemian_sentou2.png";

  // Top bar element ids.
  static constexpr int kStrengthLabelId = 16;
  static constexpr int kFoodLabelId = 17;
  static constexpr int kDiamondLabelId = 18;
  static constexpr int kBuyStrengthId = 9;
  static constexpr int kBuyDiamondId = 6;
  static constexpr int kTopThiefId = 19;
  static constexpr int kCountdownId = 20;
  // Bottom bar element ids.
  static constexpr int kBackButtonId = 2;
  static constexpr int kBottomThiefId = 3;

  // Groups of setUiVisible and the elements of getWidgetPos.
  enum Group { kGroupStrength = 0, kGroupFood = 1, kGroupDiamond = 2, kGroupBack = 3 };

  // touchPriority: of both bars' menus and of the thief tap (panels pass their own, -10).
  static TitlePanel* create(int touchPriority);
  ~TitlePanel() override;
  bool init(int touchPriority);

  void onEnter() override;
  void onExit() override;

  void onDiamondChanged() override;
  void onFoodChanged() override;
  void onStrengthChanged() override;
  void onStrengthLeftTimeChanged(int seconds) override;

  // Which bar hosts the thief, and for which thief place.
  void setTopThief(int place);
  void setBottomThief(int place);
  void onThiefShowUp() override;
  void onThiefDisappear() override;

  void setUiVisible(int group, bool visible);
  // World position of the group's main element; (0, 0) for another group number.
  engine::Vec2 getWidgetPos(int which) const;

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  UiLayout* getTopLayout() const { return topLayout; }
  UiLayout* getBottomLayout() const { return bottomLayout; }
  engine::Node* getThiefNode() const { return thiefNode; }
  int getThiefPlace() const { return thiefPlace; }

 protected:
  TitlePanel() = default;

 private:
  void showNumber(int labelId, int value, bool bump);
  void toBuyStrength();
  void toBuyDiamond();
  void toMainMenu();

  int touchPriority = -10;
  UiLayout* topLayout = nullptr;
  UiLayout* bottomLayout = nullptr;
  engine::Node* thiefNode = nullptr;
  int thiefPlace = 0;
};
