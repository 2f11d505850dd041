// The erase rules: the tapped group piece by piece, expanding-square erases that settle once, and random erases.
#include "stage/stars_erase_module.h"

#include <algorithm>

#include "app/sound_mgr.h"
#include "stage/scale_earse_runner.h"
#include "stage/star_kinds.h"
#include "stage/star_node.h"
#include "stage/stars_controller.h"
#include "stage/stage_data_mgr.h"
#include "stage_view/stage_layers_mgr.h"
#include "storage/data_manager.h"
#include "ui/action_runner.h"

namespace {

constexpr float kTapEraseInterval = 0.1f;
constexpr int kTapEraseSound = 2;
constexpr int kWholeBoard = 8;

bool byColumnThenRow(const StarNode* a, const StarNode* b) {
  if (a->getGrid().x != b->getGrid().x) return a->getGrid().x < b->getGrid().x;
  return a->getGrid().y < b->getGrid().y;
}

// One piece of a tapped group. The group was captured at the tap; a member that has left the board
// since (taken as another member's neighbour, say) is skipped rather than erased twice.
void eraseGroupMember(const StarHandle& star) {
  StarsController* controller = StarsController::theModel();
  if (!controller->isOnBoard(star.get())) return;
  star->removeNeighbours();
  if (!controller->isOnBoard(star.get())) return;
  StageLayersMgr::theMgr()->explodeGrid(star->getGrid());
  star->doRemove(true);
  SoundMgr::theMgr()->playEffect(kTapEraseSound);
}

// A move made by an erase other than a tap: no step, then the refill.
void settleWithoutStep() {
  StageLayersMgr::theMgr()->eraseStarsEnd();
  StarsController::theModel()->moveOneStep(false);
  StarsController::theModel()->genNewStars();
}

}  // namespace

StarsEraseModule* StarsEraseModule::theModel() {
  // Kept for the whole process: its runners unschedule from the director's scheduler when they die,
  // which must not happen after the director itself has gone at exit.
  static StarsEraseModule* instance = new StarsEraseModule();
  return instance;
}

StarsEraseModule::StarsEraseModule() : actionRunner(ActionRunner::create()) { actionRunner->retain(); }

StarsEraseModule::~StarsEraseModule() {
  reset();
  actionRunner->clear();
  actionRunner->release();
}

void StarsEraseModule::handleClick(const LogicGrid& cell) {
  StarNode* star = StarsController::theModel()->getStarNode(cell);
  if (star == nullptr || !star->canClickErase()) return;
  std::vector<StarNode*> group;
  StarNode::getConnectedStars(star, group);
  std::sort(group.begin(), group.end(), byColumnThenRow);
  if (group.size() <= 1) return;

  StageLayersMgr::theMgr()->eraseStarsStart();
  for (StarNode* member : group) {
    const StarHandle handle(member);
    actionRunner->queueAction(CallFuncAction::withFunctor([handle] { eraseGroupMember(handle); }));
    actionRunner->queueAction(DelayAction::withDelay(kTapEraseInterval));
  }
  const int size = static_cast<int>(group.size());
  actionRunner->queueAction(CallFuncAction::withFunctor([this, size] {
    addLinkEraseBonus(size);
    StageLayersMgr::theMgr()->eraseStarsEnd();
    StarsController::theModel()->moveOneStep(true);
    StarsController::theModel()->genNewStars();
  }));
}

void StarsEraseModule::addLinkEraseBonus(int n) {
  StageDataMgr::theMgr()->addResultBonus({DataManager::GetSelf()->getEraseBonus(n), 0, 0});
  StageLayersMgr::theMgr()->linkErase(n);
}

void StarsEraseModule::scaleErase(const LogicGrid& cell, int halfWidth, int halfHeight) {
  if (runners.empty()) StageLayersMgr::theMgr()->eraseStarsStart();
  runners.push_back(new ScaleEarseRunner(cell, halfWidth, halfHeight));
}

void StarsEraseModule::onScaleEraseDone(ScaleEarseRunner* runner) {
  const auto it = std::find(runners.begin(), runners.end(), runner);
  if (it == runners.end()) return;
  runners.erase(it);
  // This is called from the runner's own last action: it is released after the frame.
  runner->autorelease();
  if (runners.empty()) settleWithoutStep();
}

void StarsEraseModule::randomErase(int n) {
  const std::vector<LogicGrid> picked = getRandomGrids(getAllGridsByRow(), n);
  StageLayersMgr::theMgr()->eraseStarsStart();
  StarsController* controller = StarsController::theModel();
  bool bombFound = false;
  for (const LogicGrid& cell : picked) {
    StarNode* star = controller->getStarNode(cell);
    if (star == nullptr || !star->canBeRemoved()) continue;
    if (star->getType() == kStarBomb) {
      // Its own erase removes it in its first ring.
      scaleErase(cell, kWholeBoard, kWholeBoard);
      bombFound = true;
    } else {
      star->doRemove(true);
    }
  }
  if (!bombFound) settleWithoutStep();
}

bool StarsEraseModule::isErasing() const { return !runners.empty() || actionRunner->isScheduled(); }

void StarsEraseModule::removeStar(const LogicGrid& cell) {
  if (StarNode* star = StarsController::theModel()->getStarNode(cell)) star->doRemove(false);
}

void StarsEraseModule::reset() {
  std::vector<ScaleEarseRunner*> old;
  old.swap(runners);
  for (ScaleEarseRunner* runner : old) {
    runner->stop();
    runner->release();
  }
  // A tap still being erased belongs to the stage that is being left.
  actionRunner->clear();
}
