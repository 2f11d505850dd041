// Board operations for props and pet skills, the no-move shuffle and the win sequence that pays for steps left.
#include "stage/stage_operator.h"

#include <algorithm>

#include "pet/pet_manager.h"
#include "stage/i_stage_ui_flights.h"
#include "stage/stage_data_mgr.h"
#include "stage/star_kinds.h"
#include "stage/star_node.h"
#include "stage/stars_controller.h"
#include "stage/stars_erase_module.h"
#include "storage/common_util.h"
#include "storage/data_manager.h"
#include "ui/action_runner.h"

namespace {

// Applies props and pet skills to the board and runs the sequence after a win. Replacements and
// win rewards go through the registered stage UI, which calls back when a flight lands; with no UI
// registered the change is made at once. The win sequence is drawn in advance, played through the
// action runner, and closed by adding the summed rewards and telling the controller that the game
// is over.
constexpr float kWinSequenceLength = 3.0f;
constexpr float kWinMaxDelay = 0.5f;
constexpr int kBoardCells = kBoardSize * kBoardSize;
constexpr int kGoodsDiamond = 0;
constexpr int kGoodsFood = 1;
constexpr int kGoodsKey = 4;

// Collects the pieces into a list of its own, so callers can replace or move pieces without
// walking the controller's container. The pointers are meant for immediate use, since a
// replacement can remove a piece.
std::vector<StarNode*> normalPieces() {
  std::vector<StarNode*> normals;
  for (StarNode* star : StarsController::theModel()->getStars())
    if (star->getType() == kStarNormal) normals.push_back(star);
  return normals;
}

}  // namespace

StageOperator* StageOperator::theOperator() {
  // Kept for the whole process, like the erase module (its runner must not outlive the director).
  static StageOperator* instance = new StageOperator();
  return instance;
}

StageOperator::StageOperator() : actionRunner(ActionRunner::create()) { actionRunner->retain(); }

StageOperator::~StageOperator() {
  actionRunner->clear();
  actionRunner->release();
}

// Only the registered object can unregister itself, so a UI layer that leaves late does not cut
// off the one that has taken its place.
void StageOperator::removeUiFlights(IStageUiFlights* flights) {
  if (uiFlights == flights) uiFlights = nullptr;
}

// Drops what is left of a win sequence, including its closing step that adds the rewards and ends
// the game.
void StageOperator::reset() { actionRunner->clear(); }

// Steps are given back by lowering the number used: with a limit of 20 and 12 used, n = 5 leaves 7
// used and 13 to go. The count may fall below zero, which raises the steps left above the limit.
void StageOperator::addSteps(int n) {
  StageDataMgr* progress = StageDataMgr::theMgr();
  progress->setCurStep(progress->curStep - n);
}

void StageOperator::changeColor(const StarAttr& attr) { StarsController::theModel()->replaceStar(attr); }

void StageOperator::addPetEnergy(int petId, int amount) { PetManager::petMgr()->addPetEnergy(petId, amount); }

void StageOperator::loadDesignatedStar(int color, int rounds) {
  StarsController::theModel()->loadDesignatedStar(kStarNormal, color, rounds);
}

// Pieces that already have the target colour are left out, so the count is not spent on them.
// Fewer than count are replaced when there are not enough candidates.
void StageOperator::randomReplaceStars(int petId, int type, int color, int count) {
  std::vector<LogicGrid> candidates;
  for (const StarNode* star : normalPieces())
    if (star->getColor() != color) candidates.push_back(star->getGrid());
  StarsController* controller = StarsController::theModel();
  for (const LogicGrid& cell : getRandomGrids(candidates, count)) {
    if (controller->isGridEmpty(cell)) continue;
    const StarAttr attr{type, color, cell};
    // attr is captured by value because the flight may land long after this loop has ended.
    auto replace = [attr] { StarsController::theModel()->replaceStar(attr); };
    if (uiFlights != nullptr) {
      uiFlights->showPetSpreadStarsAction(petId, attr, replace);
    } else {
      replace();
    }
  }
}

// Deals the cells of the normal pieces out again among those same pieces, so other kinds keep
// their places and no cell is gained or lost. A piece may draw its own cell.
void StageOperator::reOrderStars() {
  const std::vector<StarNode*> normals = normalPieces();
  std::vector<LogicGrid> cells;
  cells.reserve(normals.size());
  // All cells are noted before the first move; reading them during the moves would pick up cells
  // that were already reassigned.
  for (const StarNode* star : normals) cells.push_back(star->getGrid());
  const std::vector<int> seq = CommonUtil::buildRandomSequence(static_cast<int>(normals.size()));
  for (size_t k = 0; k < normals.size() && k < seq.size(); ++k) {
    const LogicGrid& to = cells[static_cast<size_t>(seq[k])];
    normals[k]->moveTo(to);
    normals[k]->setGrid(to);
  }
}

// Pays for up to one cell per step left. The prizes are drawn now, while the clearing of cells and
// the step counting happen later as the queued actions run.
void StageOperator::gameOverRandomReplace() {
  const int left = StageDataMgr::theMgr()->getLeftSteps();
  const std::vector<LogicGrid> picked = getRandomGrids(getAllGridsByRow(), std::min(left, kBoardCells));
  // Spreads the cells over about 3 seconds but waits no longer than 0.5 s between two: 20 cells
  // give 0.15 s, while 4 would give 0.75 s and are held to 0.5 s. The empty case avoids a division
  // by zero.
  const float delay = picked.empty() ? 0.0f : std::min(kWinSequenceLength / static_cast<float>(picked.size()), kWinMaxDelay);

  const std::vector<GameWinBonusConfig>& prizes = DataManager::GetSelf()->getGameWinBonusConfigs();
  std::vector<float> weights;
  for (const GameWinBonusConfig& prize : prizes) weights.push_back(static_cast<float>(prize.percent));

  GameResultReward total;
  StarsController* controller = StarsController::theModel();
  for (const LogicGrid& cell : picked) {
    // An empty cell brings no reward and uses up no step, yet it was counted in the delay, so the
    // sequence then ends sooner.
    if (controller->isGridEmpty(cell)) continue;
    GoodsData goods;
    // Without a prize table the cell is still cleared and the step used, with default goods for
    // the flight.
    if (!prizes.empty()) {
      // The clamp keeps the index within the table whatever the draw returns.
      const int index = std::clamp(CommonUtil::getResultByPercent(weights), 0, static_cast<int>(prizes.size()) - 1);
      const GameWinBonusConfig& prize = prizes[static_cast<size_t>(index)];
      goods = {prize.goodsType, 0, prize.amount};
      if (prize.goodsType == kGoodsFood) total.food += prize.amount;
      if (prize.goodsType == kGoodsKey) total.key += prize.amount;
      if (prize.goodsType == kGoodsDiamond) total.diamond += prize.amount;
    }
    actionRunner->queueAction(CallFuncAction::withFunctor([this, goods, cell] {
      // Takes only the cell, by value, so the UI can keep the callback after the queued action has
      // finished.
      auto land = [cell] {
        StarsEraseModule::theModel()->removeStar(cell);
        StageDataMgr* progress = StageDataMgr::theMgr();
        progress->setCurStep(progress->curStep + 1);
      };
      // Checked when the action runs, not when it is queued, because the UI may have left in the
      // meantime.
      if (uiFlights != nullptr) {
        uiFlights->gameOverSpreadStars(goods, cell, land);
      } else {
        land();
      }
    }));
    actionRunner->queueAction(DelayAction::withDelay(delay));
  }
  // Queued last and with the finished total, so the rewards are added once. It waits for the
  // delays, not for the flights, so a slow one may land afterwards.
  actionRunner->queueAction(CallFuncAction::withFunctor([total] {
    StageDataMgr::theMgr()->addResultBonus(total);
    StarsController::theModel()->gameOver(true);
  }));
}
