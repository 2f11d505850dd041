// The result panel of a lost stage: the stage's consolation reward, the pets that would help, then on to upgrading or the next try.
#pragma once

#include "stage_view/game_result_layer.h"

class GameFailLayer : public GameResultLayer {
 public:
  static constexpr const char* kLayoutFile = "layout/game_fail.xml";
  static constexpr int kHiddenButton = 19;
  static constexpr int kFirstPortrait = 13;
  static constexpr int kLastPortrait = 18;

  static GameFailLayer* create();
  bool init() override;

  void addGameResultReward() override;
  void onConfirm() override;

 protected:
  GameFailLayer() = default;

 private:
  void showRecommendedPets();
};
