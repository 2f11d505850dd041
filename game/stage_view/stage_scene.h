// The panel in which one stage is played: board view, stage UI and target mask, and the input state machine.
#pragma once

#include "app/base_panel.h"
#include "stage_view/stage_state_owner.h"

class StageMaskLayer;
class StageUiLayer;
class StarsLayer;

// Puts kind 8 into the main scene's panel table (listed in app/panel_list.cpp).
void registerStageScenePanel();

class StageScene : public BasePanel {
 public:
  // The scene of the stage being played; a new one (built, autoreleased) when there is none. The
  // main scene asks for it for panel kind 8.
  static StageScene* theScene();
  // The scene of the stage being played, or null; never creates one.
  static StageScene* currentScene() { return s_scene; }
  ~StageScene() override;

  void onEnter() override;
  void onExit() override;

  StageStateOwner stateOwner;
  StarsLayer* starsLayer = nullptr;
  StageUiLayer* uiLayer = nullptr;
  StageMaskLayer* maskLayer = nullptr;

 protected:
  StageScene() = default;
  bool init() override;

 private:
  // Set while the scene exists, cleared when it leaves the screen; the next stage builds a new one.
  static StageScene* s_scene;
};
