// The stage's input state machine: owns the three states and routes every stage tap to the current one.
#pragma once

#include <functional>

#include "stage/logic_grid.h"

class StageNormalState;
class StagePetSkillState;
class StagePropsClickState;
class StageSceneState;
class StageUiLayer;
class StarsLayer;

class StageStateOwner final {
 public:
  StageStateOwner() = default;
  ~StageStateOwner();
  StageStateOwner(const StageStateOwner&) = delete;
  StageStateOwner& operator=(const StageStateOwner&) = delete;

  // Set before init(): the states copy them when they are made. Either may be null (the states then
  // skip what needs it).
  void setLayers(StarsLayer* stars, StageUiLayer* ui);
  // Opens the brush's colour chooser for the star on `cell` (the stage UI's, set by the stage scene).
  using ColorChooser = std::function<void(int starColor, const LogicGrid& cell)>;
  void setColorChooser(ColorChooser chooser) { colorChooser = std::move(chooser); }
  // Nothing happens when no chooser is set.
  void showColorChooser(int starColor, const LogicGrid& cell);
  // Makes the three states and enters the normal state. A second call changes nothing.
  void init();

  // Each plays the button sound first.
  void clickStar(const LogicGrid& cell);
  void clickPet(int petId);
  void clickProp(int propIndex);

  void enterNormalState();
  void enterPropsClickState(int propIndex);
  void enterPetSkillState(int petId);

  StarsLayer* getStarsLayer() const { return starsLayer; }
  StageUiLayer* getUiLayer() const { return uiLayer; }
  StageSceneState* getCurState() const { return curState; }
  StageNormalState* getNormalState() const { return normalState; }
  StagePropsClickState* getPropsClickState() const { return propsClickState; }
  StagePetSkillState* getPetSkillState() const { return petSkillState; }

 private:
  StarsLayer* starsLayer = nullptr;
  StageUiLayer* uiLayer = nullptr;
  ColorChooser colorChooser;
  StageSceneState* curState = nullptr;
  StageNormalState* normalState = nullptr;  // the three states are owned
  StagePropsClickState* propsClickState = nullptr;
  StagePetSkillState* petSkillState = nullptr;
};
