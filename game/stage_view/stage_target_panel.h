// The stage's opening card: slides in with the target score and targets, then flies them to the top bar.
#pragma once

#include <vector>

#include "engine/core/node.h"
#include "engine/core/touch.h"

class UiLayout;

class StageTargetPanel : public engine::Node, public engine::TouchDelegate {
 public:
  static constexpr const char* kLayoutFile = "layout/stage_target_panel.xml";
  static constexpr int kTouchPriority = -41;
  static constexpr uint8_t kDimOpacity = 175;
  // Layout widgets: the target score, the three target backgrounds and the three target slots.
  static constexpr int kScoreWidget = 10;
  static constexpr int kFirstBackground = 2;
  static constexpr int kFirstSlot = 5;
  static constexpr int kSlots = 3;
  // Seconds: the wait before sliding in, the slide, the pause on screen, the flight to the top bar.
  static constexpr float kSlideDelay = 1.0f;
  static constexpr float kSlideTime = 0.5f;
  static constexpr float kShowTime = 2.0f;
  static constexpr float kFlyTime = 1.0f;
  static constexpr int kGuideTargetsShown = 31;

  static StageTargetPanel* create();
  ~StageTargetPanel() override;

  // World points the score and the three target slots fly to, in that order; set by the owner
  // before the flight starts (3.5 s after the panel is made).
  std::vector<engine::Vec2> flyTargets;

  // Claims every touch: nothing below can be touched during the introduction.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onEnter() override;
  void onExit() override;

  UiLayout* getLayout() const { return layout; }

 protected:
  StageTargetPanel() = default;
  bool init() override;

 private:
  void build();
  void slideIn();
  void flyOut();
  void finish();

  UiLayout* layout = nullptr;
};
