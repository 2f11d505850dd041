// The lottery panel: nine closed boxes opened with keys or diamonds, a new set after the ninth, open-all.
#pragma once

#include <functional>
#include <memory>

#include "app/base_panel.h"
#include "economy/user_info.h"
#include "engine/core/geometry.h"

class ActionRunner;
class NoTouchLayer;
class TitlePanel;
class UiLayout;

class LotteryScene : public BasePanel, public IUserInfoView {
 public:
  static constexpr int kPanelKind = 4;
  static constexpr const char* kPanelLayoutFile = "layout/lottery_panel.xml";
  static constexpr const char* kBottomLayoutFile = "layout/pre_stage_bottom.xml";
  static constexpr const char* kKeyImage = "lottery/cjjm_yaoshi.png";
  // Panel layout ids.
  static constexpr int kKeyIconId = 4;
  static constexpr int kKeyMarkId = 3;
  static constexpr int kFirstBoxHolderId = 6;  // 6…14
  static constexpr int kBoxCount = 9;
  static constexpr int kPetButtonId = 16;
  static constexpr int kKeyCountId = 17;
  static constexpr int kDiamondIconId = 18;
  static constexpr int kCostLabelId = 19;
  static constexpr int kPetBadgeId = 20;
  static constexpr int kOpenAllId = 21;
  // Bottom layout ids.
  static constexpr int kStartButtonId = 1;
  static constexpr int kBottomHiddenId = 2;
  // Guides and purchases.
  static constexpr int kGuideStart = 70;
  static constexpr int kGuideEndPetButton = 71;
  static constexpr int kGuideBoxes = 72;
  static constexpr int kOpenAllPurchase = 9;
  static constexpr float kKeyFlyTime = 0.3f;
  static constexpr float kPanelMoveTime = 0.5f;

  // fromStage: 1 after a won stage, 0 from the menu.
  static LotteryScene* create(int fromStage);
  ~LotteryScene() override;
  bool init(int fromStageArg);

  void onEnter() override;
  void onExit() override;

  // A box has shown its prize.
  void onOpenReward();
  // Slides the opened set away and brings nine closed boxes.
  void newRewardBoxs();
  // A key flies from the key icon to `target` (world space), then `done` runs.
  void runKeyMoveAction(const engine::Vec2& target, std::function<void()> done);
  void onKeyChanged() override;
  // The guide's callback: no way out of the panel while it runs.
  void hideBottomBtns();
  void refreshUi();

  void onPetButton();
  void onStartButton();
  void onOpenAllButton();
  // The paid open-all: every box of a fresh set, one every half second.
  void openAllBoxs();

  int getFromStage() const { return fromStage; }
  int getOpenedCount() const { return openedCount; }
  int getOpenedInSet() const { return openedInSet; }
  UiLayout* getPanelLayout() const { return panelLayout; }
  UiLayout* getBottomLayout() const { return bottomLayout; }
  TitlePanel* getTitlePanel() const { return titlePanel; }
  NoTouchLayer* getNoTouchLayer() const { return noTouchLayer; }
  ActionRunner* getRunner() const { return runner; }

 protected:
  LotteryScene() = default;

 private:
  void initPanel();
  void initLayout();
  engine::Vec2 offScreenTop() const;

  int fromStage = 0;
  int openedCount = 0;
  int openedInSet = 0;
  UiLayout* panelLayout = nullptr;
  UiLayout* bottomLayout = nullptr;
  TitlePanel* titlePanel = nullptr;
  NoTouchLayer* noTouchLayer = nullptr;
  ActionRunner* runner = nullptr;  // retained
  // Lets a purchase that reports after the panel has gone tell that it has.
  std::shared_ptr<int> lifeToken = std::make_shared<int>(0);
};
