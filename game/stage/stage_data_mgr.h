// Progress through the stages and the running numbers of the stage being played: steps, score, rate, rewards.
#pragma once

#include <vector>

#include "engine/core/view_list.h"
#include "stage/fail_state_record.h"
#include "stage/logic_grid.h"
#include "storage/stage_configs.h"

class IStageDataView {
 public:
  virtual ~IStageDataView() = default;
  virtual void onStepsChanged() {}
  virtual void onScoreChanged() {}
  virtual void onCoinsChanged() {}
};

// Food, diamonds and keys earned in a stage.
struct GameResultReward {
  int food = 0;
  int diamond = 0;
  int key = 0;

  bool operator==(const GameResultReward&) const = default;
};

class StageDataMgr final {
 public:
  static StageDataMgr* theMgr();

  // Launch: the saved top stage, then a fresh stage.
  void init();
  void reset(int mode);

  void setCurStep(int step);
  void setCurScore(int score);
  // n scaled by 1 + the round's rate, in single precision, truncated.
  void addCurScore(int n);
  void newRound();

  void addResultBonus(const GameResultReward& reward);
  void resetResultBonus();

  int getLeftSteps() const;
  int getTargetScore() const;
  int getCurDirection() const;
  void getStageStars(StageStarRows& out) const;
  bool isTheLastStage() const;
  void toNextStage();
  void doSave();

  void addView(IStageDataView* view);
  void removeView(IStageDataView* view);

  const StageConfig& getCurStageConfig() const;

  int curStage = 1;
  int topStage = 1;  // a save row that cannot be read leaves the player on the first stage
  int curStep = 0;
  int curScore = 0;
  float scoreBonus = 0.0f;
  int bonusFood = 0;
  int bonusDiamond = 0;
  int bonusKey = 0;
  FailStateRecord failRecord;

 private:
  StageDataMgr() = default;
  engine::ViewList<IStageDataView> views;
};
