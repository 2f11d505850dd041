// Everything around the board during a stage: top and bottom bars, flights into pets, bonuses, the end-of-stage flows.
#pragma once

#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "app/game_clock.h"
#include "economy/red_package_module.h"
#include "engine/core/node.h"
#include "engine/core/touch.h"
#include "stage/i_stage_ui_flights.h"
#include "stage/stage_data_mgr.h"
#include "stage/stars_controller.h"
#include "stage_view/i_stage_layer.h"

namespace engine {
class ProgressTimer;
}
class NoTouchLayer;
class PropItemView;
class StagePetNode;
class StageStateOwner;
class UiLayout;

class StageUiLayer : public engine::Node,
                     public IStageDataView,
                     public IStarsControlView,
                     public IStageLayer,
                     public engine::TouchDelegate,
                     public IStageUiFlights {
 public:
  static constexpr const char* kTopLayoutFile = "layout/stage_top.xml";
  static constexpr const char* kBottomLayoutFile = "layout/stage_bottom.xml";
  static constexpr const char* kEraseBonusLayoutFile = "layout/erase_bonus.xml";
  static constexpr int kTouchPriority = -30;
  static constexpr int kColorChooserPriority = -31;
  static constexpr int kBonusPopupTag = -100;
  // Touch-blocking reasons of the no-touch layer.
  static constexpr int kBlockGame = 0;
  static constexpr int kBlockErase = 1;
  // The red package's arrival holds its own reason: its release must not end the win sequence's.
  static constexpr int kBlockRedPackage = 2;
  static constexpr float kEraseUnblockDelay = 0.5f;

  // Top layout widgets.
  static constexpr int kFirstPetSlot = 10;
  static constexpr int kPetSlots = 4;
  static constexpr int kScoreLabel = 15;
  static constexpr int kStepsLabel = 17;
  static constexpr int kFirstTargetSlot = 18;
  static constexpr int kTargetSlots = 3;
  static constexpr int kScoreBarSlot = 22;
  static constexpr int kStageLabel = 30;
  static constexpr int kFirstTargetBackground = 31;
  // Bottom layout widgets.
  static constexpr int kPauseButton = 2;
  static constexpr int kFirstPropSlot = 12;
  static constexpr int kRedPackageIcon = 15;
  // Erase bonus popup widgets.
  static constexpr int kBonusCountLabel = 2;
  static constexpr int kBonusFoodLabel = 3;

  // Builds the bars and starts the stage (fail hint or target introduction). Pet and prop taps go
  // to `owner` (the stage scene's state machine); without one they are dropped.
  static StageUiLayer* create(StageStateOwner* owner);
  ~StageUiLayer() override;

  // Pet id -> world position of its node.
  std::map<int, engine::Vec2> getPetViewsInfo() const;
  // The cell's position in this layer, recorded when the opening drop landed ((0, 0) before).
  engine::Vec2 getStarPos(const LogicGrid& cell) const;
  bool hasStarPos(const LogicGrid& cell) const;
  void handlePetClicked(int petId);
  void handlePropsItemClicked(int propIndex);
  void showChangeColorPanel(int starColor, const LogicGrid& cell);
  void showTargetPanel();
  void playExplosionAction(const engine::Vec2& position);
  // Brings the red package in once the score has earned it.
  void refreshRedPackage();
  void showPropsGuide();

  // IStageUiFlights
  void showPetSpreadStarsAction(int petId, const StarAttr& attr, const std::function<void()>& done) override;
  void gameOverSpreadStars(const GoodsData& goods, const LogicGrid& cell, const std::function<void()>& done) override;

  // IStageLayer
  void onInitStarsDone() override;
  void onTargetPanelDone() override;
  void onStarErased(const engine::Vec2& position, int starType, int starColor) override;
  void onHighLightPets(const std::vector<int>& petIds) override;
  void onToNormalState() override;
  void onScoreBouble() override;
  void onTouchEnable(bool enable) override;
  void onEraseStarsStart() override;
  void onEraseStarsEnd() override;
  void onExplodeGrid(const LogicGrid& cell) override;
  void onGuideViewRemoved() override;
  void onLinkErase(int count) override;

  // IStageDataView
  void onStepsChanged() override;
  void onScoreChanged() override;
  void onCoinsChanged() override {}

  // IStarsControlView
  void onShowGameResult(int won) override;
  void onRunOutSteps() override;
  void onGameWin() override;
  void onOneRoundBegan() override;
  void onOneRoundEnd() override {}

  void onEnter() override;
  void onExit() override;
  // Claims a tap on the visible red package.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  UiLayout* getTopLayout() const { return topLayout; }
  UiLayout* getBottomLayout() const { return bottomLayout; }
  engine::ProgressTimer* getScoreBar() const { return scoreBar; }
  const std::unordered_map<int, StagePetNode*>& getPetNodes() const { return petNodes; }
  PropItemView* getPropItem(int propIndex) const;
  NoTouchLayer* getNoTouchLayer() const { return noTouchLayer; }
  RedPackageModule& getRedPackage() { return redPackage; }
  TickClock& getIdleClock() { return idleClock; }

 protected:
  explicit StageUiLayer(StageStateOwner* owner) : stateOwner(owner) {}
  bool init() override;

 private:
  void initTopBar();
  void initPets();
  void initBottomBar();
  void startStage();
  void onTick(float dt);
  void flyStarToPet(const engine::Vec2& from, StagePetNode* petNode, int starColor);
  void showRedPackageArrival(engine::Node* icon);
  void openRedPackage(engine::Node* icon);
  void onPauseClicked();
  // Where a board cell's piece is now, in this layer (its recorded cell position if it has no view).
  engine::Vec2 pieceLayerPos(const LogicGrid& cell) const;
  engine::Vec2 layerPosOf(const engine::Node* node) const;
  // Through the main scene; a dialog with no main scene to show it is dropped (logged).
  static void showDialog(engine::Node* dialog);
  static void showPanel(int kind, int arg = 0);

  UiLayout* bottomLayout = nullptr;
  UiLayout* topLayout = nullptr;
  StageStateOwner* stateOwner = nullptr;
  engine::ProgressTimer* scoreBar = nullptr;
  std::unordered_map<int, StagePetNode*> petNodes;  // the top layout owns them
  RedPackageModule redPackage;
  NoTouchLayer* noTouchLayer = nullptr;
  std::unordered_map<int, engine::Vec2> starPositions;  // key y * 8 + x
  TickClock idleClock;
  PropItemView* propItems[3] = {nullptr, nullptr, nullptr};  // the bottom layout owns them
  std::vector<int> petOrder;  // the pets in slot order
  int playedStage = 0;
};
