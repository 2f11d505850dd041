// The panel before every stage: stage number, steps and targets, four pet slots and the start button.
#pragma once

#include "app/base_panel.h"

class NoTouchLayer;
class PreStagePetSlot;
class TitlePanel;
class UiLayout;

class PreStageScene : public BasePanel {
 public:
  static constexpr int kPanelKind = 7;
  static constexpr const char* kMainLayoutFile = "layout/pre_stage.xml";
  static constexpr const char* kBottomLayoutFile = "layout/pre_stage_bottom.xml";
  static constexpr const char* kFlyingStrengthImage = "common/title_strength.png";
  static constexpr int kSlotCount = 4;
  // Main layout ids.
  static constexpr int kFirstSlotBoxId = 11;    // 11…14
  static constexpr int kFirstTargetBoxId = 18;  // 18…20
  static constexpr int kTargetBoxCount = 3;
  static constexpr int kStepsLabelId = 17;
  static constexpr int kStageLabelId = 15;
  // Bottom layout ids.
  static constexpr int kStartButtonId = 1;
  static constexpr int kStrengthTargetId = 2;
  // Guide start event of this panel.
  static constexpr int kGuideStart = 20;
  // Toast and package offered when there is not enough strength.
  static constexpr int kNoStrengthToast = 2;
  static constexpr int kStrengthPackage = 0;
  static constexpr float kStrengthFlyTime = 1.0f;

  static PreStageScene* create();
  bool init() override;

  void onStartClicked();
  // Back to the main menu; the selection is dropped.
  void onBackKeyTouched() override;

  UiLayout* getMainLayout() const { return mainLayout; }
  UiLayout* getBottomLayout() const { return bottomLayout; }
  TitlePanel* getTitlePanel() const { return titlePanel; }
  PreStagePetSlot* getSlot(int index) const;
  // Null until start has been pressed with enough strength.
  NoTouchLayer* getNoTouchLayer() const { return noTouchLayer; }

 protected:
  PreStageScene() = default;

 private:
  void fillMainLayout();
  void flyStrengthToStart();
  void startStage();

  UiLayout* mainLayout = nullptr;
  UiLayout* bottomLayout = nullptr;
  TitlePanel* titlePanel = nullptr;
  NoTouchLayer* noTouchLayer = nullptr;
  PreStagePetSlot* slots[kSlotCount] = {};
};
