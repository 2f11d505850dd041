// New-piece choice for the refills: designated pieces, or a normal piece unless a queued special wins its one chance.
#include "stage/stars_loader.h"

#include <algorithm>

#include "engine/core/log.h"
#include "stage/stage_data_mgr.h"
#include "stage/star_kinds.h"
#include "stage/stars_controller.h"
#include "storage/common_util.h"
#include "storage/data_manager.h"

// Builds a stage's queue of special pieces and decides what a new piece will be. The table rows
// are expanded into single entries sorted by minScore, so a later pick needs to look only at the
// front. Designated mode, entered through designateStar and counted down by onOneRoundEnd,
// bypasses that queue without using it up.
void StarsLoader::init() {
  loaderQueue.clear();
  for (const StarsLoaderConfig& row : DataManager::GetSelf()->getStarsLoaderConfig(StageDataMgr::theMgr()->curStage))
    for (int i = 0; i < row.count; ++i) loaderQueue.push_back({row.type, row.minScore, row.percent});
  std::stable_sort(loaderQueue.begin(), loaderQueue.end(),
                   [](const StarsLoaderData& a, const StarsLoaderData& b) { return a.minScore < b.minScore; });
  designatedRounds = 0;
  loadMode = 0;
}

StarAttr StarsLoader::genNewStars(const LogicGrid& cell) {
  if (loadMode == 1) return {designatedType, designatedColor, cell};
  return genStarRandomByConfig(cell);
}

// With entries at 100, 100 and 500 and a score of 300, one call may use up both 100s if the first
// loses its draw, while the 500 stays queued. The colour stays 0 either way.
StarAttr StarsLoader::genStarRandomByConfig(const LogicGrid& cell) {
  StarAttr attr{kStarNormal, 0, cell};
  const int score = StageDataMgr::theMgr()->curScore;
  // Every entry reached is used up, chosen or not.
  while (!loaderQueue.empty()) {
    const StarsLoaderData entry = loaderQueue.front();
    if (entry.minScore > score) break;
    loaderQueue.pop_front();
    if (CommonUtil::isSelected(entry.percent)) {
      attr.type = entry.type;
      ZS_LOG_DEBUG("type = %d", attr.type);
      break;
    }
  }
  return attr;
}

void StarsLoader::designateStar(int type, int color, int rounds) {
  designatedType = type;
  designatedColor = color;
  designatedRounds = rounds;
  if (rounds > 0) loadMode = 1;
}

void StarsLoader::onOneRoundEnd() {
  if (loadMode == 1) {
    --designatedRounds;
    // The mode ends below zero, not at it: 1 becomes 0 on the first call and -1 on the second,
    // which restores random pieces.
    if (designatedRounds < 0) loadMode = 0;
  }
  StarsController::theModel()->onDesignatedStarChanged(designatedType, designatedColor, designatedRounds);
}
