// The ranking panel: every ranking entry in a sliding list, built one row per frame behind a waiting layer.
#pragma once

#include "app/base_panel.h"
#include "engine/core/ref.h"

class ActionRunner;
class ListSlideView;
class TitlePanel;
class UiLayout;

class RankingScene : public BasePanel {
 public:
  static constexpr const char* kPanelLayoutFile = "layout/ranking_panel.xml";
  static constexpr const char* kBottomLayoutFile = "layout/ranking_bottom.xml";
  static constexpr const char* kWaitLayoutFile = "layout/ranking_wait.xml";
  static constexpr int kListCornerId = 7;  // in the panel layout
  static constexpr int kRewardButtonId = 1;  // in the bottom layout
  static constexpr int kSpinnerId = 1;  // in the waiting layout
  // Where the thief shows on this panel (bottom bar).
  static constexpr int kThiefPlace = 4;
  static constexpr int kGuideStartEvent = 60;
  static constexpr float kListWidth = 356.f;
  static constexpr float kListHeight = 400.f;
  static constexpr float kListSpacing = 10.f;
  // The waiting layer's key on its touch blocker.
  static constexpr int kWaitBlockKey = 0;

  static RankingScene* create();
  ~RankingScene() override;
  bool init() override;
  void initLayout();
  void initWaitingLayer();
  void addRankingNodes();
  void initBottomLayout();
  void onRewardClicked();
  // Back to the main menu.
  void onBackKeyTouched() override;
  void onExit() override;

  UiLayout* getLayout() const { return layout; }
  UiLayout* getBottomLayout() const { return bottomLayout; }
  TitlePanel* getTitlePanel() const { return titlePanel; }
  ListSlideView* getList() const { return list; }
  // Null once every row is in.
  engine::Node* getWaitingLayer() const { return waitingLayer; }
  // The list index of the player's own row (-1 when the ranking has none).
  int getPlayerIndex() const { return playerIndex; }

 protected:
  RankingScene() = default;

 private:
  void onRowsAdded();

  UiLayout* layout = nullptr;
  UiLayout* bottomLayout = nullptr;  // only while the reward can be collected
  TitlePanel* titlePanel = nullptr;
  ListSlideView* list = nullptr;
  engine::Node* waitingLayer = nullptr;
  engine::RefPtr<ActionRunner> runner;
  int playerIndex = -1;
};
