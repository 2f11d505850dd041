// Stage progress: the current and top stage, steps and score with their observers, the fall direction and the next stage.
#include "stage/stage_data_mgr.h"

#include <algorithm>

#include "economy/prop_manager.h"
#include "engine/core/log.h"
#include "guide/guide_mgr.h"
#include "stage/stage_saving_helper.h"
#include "stage/stars_controller.h"
#include "storage/data_manager.h"

StageDataMgr* StageDataMgr::theMgr() {
  static StageDataMgr* instance = new StageDataMgr();  // lives for the whole process
  return instance;
}

void StageDataMgr::init() {
  StageSavingHelper::LoadLastSavedStageData();
  reset(0);
}

void StageDataMgr::reset(int /*mode*/) {
  curStep = 0;
  curScore = 0;
  scoreBonus = 0.0f;
  curStage = topStage;
  GuideMgr::theMgr()->suspended = false;
  PropManager::propMgr()->freeUse = false;
}

void StageDataMgr::setCurStep(int step) {
  curStep = step;
  views.notify([](IStageDataView* v) { v->onStepsChanged(); });
}

void StageDataMgr::setCurScore(int score) {
  curScore = score;
  views.notify([](IStageDataView* v) { v->onScoreChanged(); });
}

void StageDataMgr::addCurScore(int n) {
  const float scaled = static_cast<float>(curScore) + static_cast<float>(n) * (scoreBonus + 1.0f);
  setCurScore(static_cast<int>(scaled));
}

void StageDataMgr::newRound() { scoreBonus = 0.0f; }

void StageDataMgr::addResultBonus(const GameResultReward& reward) {
  bonusFood += reward.food;
  bonusDiamond += reward.diamond;
  bonusKey += reward.key;
}

void StageDataMgr::resetResultBonus() {
  bonusFood = 0;
  bonusDiamond = 0;
  bonusKey = 0;
}

const StageConfig& StageDataMgr::getCurStageConfig() const { return DataManager::GetSelf()->getStageConfig(curStage); }

int StageDataMgr::getLeftSteps() const { return std::max(getCurStageConfig().stepLimit - curStep, 0); }

int StageDataMgr::getTargetScore() const { return getCurStageConfig().targetScore; }

int StageDataMgr::getCurDirection() const {
  const std::vector<int>& directions = getCurStageConfig().directions;
  if (directions.empty()) {
    // A stage row without directions would otherwise divide by zero; pieces fall down as on most stages.
    ZS_LOG_ERROR("stage %d has no fall directions: falling down", curStage);
    return kFallDown;
  }
  const int n = static_cast<int>(directions.size());
  // Steps given back can make curStep negative; the cycle still starts from entry 0 then.
  const int index = curStep > 0 ? (curStep - 1) % n : 0;
  return directions[static_cast<size_t>(index)];
}

void StageDataMgr::getStageStars(StageStarRows& out) const { DataManager::GetSelf()->getNewStageStarsData(out, curStage); }

bool StageDataMgr::isTheLastStage() const { return curStage >= DataManager::GetSelf()->getSystemConfig().stageAmount; }

void StageDataMgr::toNextStage() {
  reset(0);
  if (isTheLastStage()) return;
  ++curStage;
  if (curStage > topStage) {
    topStage = curStage;
    StageSavingHelper::saveCurStageData();
  }
}

void StageDataMgr::doSave() { StageSavingHelper::saveCurStageData(); }

void StageDataMgr::addView(IStageDataView* view) { views.add(view); }

void StageDataMgr::removeView(IStageDataView* view) { views.remove(view); }
