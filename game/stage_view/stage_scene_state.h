// The stage's input states: what a tap on a star, a pet or a prop button means at this moment.
#pragma once

#include "stage/logic_grid.h"

class StageStateOwner;
class StageUiLayer;
class StarsLayer;

// The base state ignores everything; each state overrides the taps it acts on.
class StageSceneState {
 public:
  explicit StageSceneState(StageStateOwner* owner);
  virtual ~StageSceneState() = default;
  StageSceneState(const StageSceneState&) = delete;
  StageSceneState& operator=(const StageSceneState&) = delete;

  virtual void clickStar(const LogicGrid& cell) { (void)cell; }
  virtual void clickPet(int petId) { (void)petId; }
  // Prop index: 0 reorder, 1 brush, 2 bomb.
  virtual void clickProp(int propIndex) { (void)propIndex; }

 protected:
  StarsLayer* starsLayer = nullptr;  // copied from the owner at construction
  StageUiLayer* uiLayer = nullptr;
  StageStateOwner* owner = nullptr;
};

// Taps erase groups, fire charged pets and arm props.
class StageNormalState final : public StageSceneState {
 public:
  using StageSceneState::StageSceneState;
  void clickStar(const LogicGrid& cell) override;
  void clickPet(int petId) override;
  void clickProp(int propIndex) override;
};

// A brush or bomb is armed and waits for its star; a pet tap cancels.
class StagePropsClickState final : public StageSceneState {
 public:
  using StageSceneState::StageSceneState;
  void clickStar(const LogicGrid& cell) override;
  void clickPet(int petId) override;

  int propId = 0;  // 1 brush, 2 bomb
};

// A charged pet's skill waits for its target: a star or another pet.
class StagePetSkillState final : public StageSceneState {
 public:
  using StageSceneState::StageSceneState;
  void clickStar(const LogicGrid& cell) override;
  void clickPet(int petId) override;
  void outPetSkillState();

  int petId = 0;
};
