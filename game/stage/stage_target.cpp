// Erase targets and the score target of the current stage, counted down as pieces are erased.
#include "stage/stage_target.h"

#include <algorithm>

#include "stage/stage_data_mgr.h"
#include "stage/star_kinds.h"
#include "storage/data_manager.h"

void StageTarget::init() {
  reset();
  const StageConfig& config = DataManager::GetSelf()->getStageConfig(StageDataMgr::theMgr()->curStage);
  targetScore = config.targetScore;
  targetKind = config.targetKind;
  const std::vector<int>& list = config.targetList;
  if (targetKind == 0) {
    for (size_t i = 0; i + 2 < list.size(); i += 3) eraseTargets.push_back({list[i], list[i + 1], list[i + 2]});
  } else if (list.size() >= 2) {
    targetCell = {list[0], list[1]};
  }
}

void StageTarget::reset() {
  targetKind = 0;
  targetScore = 0;
  targetCell = {};
  eraseTargets.clear();
  erasedCounts.clear();
}

void StageTarget::starErased(int type, int color) {
  ++erasedCounts[type];
  // A vine counts whatever its colour.
  const int matching = (type == kStarDeadVine || type == kStarLiveVine) ? 0 : color;
  for (EraseStarsData& entry : eraseTargets)
    if (entry.type == type && entry.color == matching) entry.count = std::max(entry.count - 1, 0);
}

bool StageTarget::isErasedEnoughStars() const {
  return std::all_of(eraseTargets.begin(), eraseTargets.end(), [](const EraseStarsData& e) { return e.count <= 0; });
}

bool StageTarget::isGetEnoughScore() const { return StageDataMgr::theMgr()->curScore >= targetScore; }

bool StageTarget::isReachTarget() const {
  // What reaching a target cell would mean is not decided, so such a stage only ends on its steps.
  return targetKind == 0 && isErasedEnoughStars() && isGetEnoughScore();
}

bool StageTarget::isGameOver() const { return isReachTarget() || StageDataMgr::theMgr()->getLeftSteps() <= 0; }

int StageTarget::getErasedCount(int type) const {
  const auto it = erasedCounts.find(type);
  return it == erasedCounts.end() ? 0 : it->second;
}
