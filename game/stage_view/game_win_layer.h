// The result panel of a won stage: the stage's win reward, the pets cheering, then the lottery or the next stage.
#pragma once

#include "stage_view/game_result_layer.h"

class GameWinLayer : public GameResultLayer {
 public:
  static constexpr const char* kLayoutFile = "layout/game_win.xml";
  static constexpr int kFirstPetAnimation = 41;
  static constexpr int kPetAnimations = 4;

  // wonStage: the stage just won; 0 takes the one before the current stage (the progress has
  // already moved on).
  static GameWinLayer* create(int wonStage = 0);
  bool init() override;

  void addGameResultReward() override;
  void onConfirm() override;

  int getWonStage() const { return wonStage; }

 protected:
  explicit GameWinLayer(int stage);

 private:
  void showPets();

  int wonStage;
};
