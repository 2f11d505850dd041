// Ring-by-ring timing and the ring erase of an expanding-square erase.
#include "stage/scale_earse_runner.h"

#include <algorithm>
#include <cstdlib>

#include "app/sound_mgr.h"
#include "stage/star_kinds.h"
#include "stage/star_node.h"
#include "stage/stars_controller.h"
#include "stage/stars_erase_module.h"
#include "stage_view/stage_layers_mgr.h"
#include "ui/action_runner.h"

namespace {
// Queues the whole erase in the constructor: a ring, a pause, the next ring, and finally a call
// that reports the runner as done to the erase module. Each ring is worked out when its action
// runs, and the pieces are looked up at that moment, so changes on the board in between are
// respected.
constexpr float kRingInterval = 0.4f;
constexpr int kRingSound = 1;
// Two cells of the board are at most 7 apart on either axis, so 8 reaches every cell from any
// bomb.
constexpr int kWholeBoard = 8;
}  // namespace

ScaleEarseRunner::ScaleEarseRunner(const LogicGrid& c, int w, int h)
    : center(c), halfWidth(w), halfHeight(h), actionRunner(ActionRunner::create()) {
  actionRunner->retain();
  // The longer half-extent sets the number of rings: 8 by 0 gives rings 0 to 8, and the done call
  // follows after 9 pauses, 3.6 s.
  const int reach = std::max(halfWidth, halfHeight);
  for (int r = 0; r <= reach; ++r) {
    actionRunner->queueAction(CallFuncAction::withFunctor([this, r] { eraseStars(ringCells(r), r == 0); }));
    actionRunner->queueAction(DelayAction::withDelay(kRingInterval));
  }
  actionRunner->queueAction(
      CallFuncAction::withFunctor([this] { StarsEraseModule::theModel()->onScaleEraseDone(this); }));
}

ScaleEarseRunner::~ScaleEarseRunner() {
  // The queued functors hold this, so they are dropped before the runner is let go.
  actionRunner->clear();
  actionRunner->release();
}

void ScaleEarseRunner::stop() { actionRunner->clear(); }

bool ScaleEarseRunner::isBomb(const LogicGrid& cell) {
  const StarNode* star = StarsController::theModel()->getStarNode(cell);
  return star != nullptr && star->getType() == kStarBomb;
}

std::vector<LogicGrid> ScaleEarseRunner::ringCells(int r) const {
  std::vector<LogicGrid> cells;
  // Clipping turns the square into a rectangle: with halfHeight 0, ring 2 keeps just the two cells
  // at x - 2 and x + 2 in the centre's row.
  for (const LogicGrid& cell : getSquareRoundGrids(center, r))
    if (std::abs(cell.x - center.x) <= halfWidth && std::abs(cell.y - center.y) <= halfHeight) cells.push_back(cell);
  return cells;
}

void ScaleEarseRunner::eraseStars(const std::vector<LogicGrid>& cells, bool first) {
  if (!cells.empty()) SoundMgr::theMgr()->playEffect(kRingSound);
  StarsController* controller = StarsController::theModel();
  for (const LogicGrid& cell : cells) {
    StarNode* star = controller->getStarNode(cell);
    if (star == nullptr || !star->canBeRemoved()) continue;
    // The bomb at the centre is skipped here, otherwise this erase would start another one from
    // its own first cell.
    if (!first && star->getType() == kStarBomb) StarsEraseModule::theModel()->scaleErase(cell, kWholeBoard, kWholeBoard);
    star->doRemove(true);
  }
  for (const LogicGrid& cell : cells) StageLayersMgr::theMgr()->explodeGrid(cell);
}
