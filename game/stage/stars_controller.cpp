// The board model: pieces by cell, the fall toward the stage's direction, refills, the round cycle and the stage end.
#include "stage/stars_controller.h"

#include <algorithm>
#include <memory>

#include "economy/game_back_end_state.h"
#include "economy/user_info.h"
#include "engine/core/log.h"
#include "guide/guide_mgr.h"
#include "stage/stage_data_mgr.h"
#include "stage/stage_operator.h"
#include "stage/star_node.h"
#include "stage/stars_erase_module.h"
#include "storage/data_manager.h"

namespace {

// Owns the pieces in one list, whose order also settles which piece answers for a cell that two
// share, and keeps a lazily built cell index in step with it. A stage starts with resetStage, then
// initStarsData fills the board. After an erase, moveOneStep closes the round and checks for the
// end, while genNewStars refills, lets everything fall and opens the next round. Views are told of
// changes through notifications, and gameOver records the result.
constexpr int kMaxReorderAttempts = 3;

// Sort keys of the fall: pieces nearest the edge they move toward come first.
bool nearerToEdge(int direction, const StarNode* a, const StarNode* b) {
  // y grows upward, so a fall up handles the largest y first and a fall down the smallest. The
  // default case is a fall to the right.
  switch (direction) {
    case kFallUp: return a->getGrid().y > b->getGrid().y;
    case kFallDown: return a->getGrid().y < b->getGrid().y;
    case kFallLeft: return a->getGrid().x < b->getGrid().x;
    default: return a->getGrid().x > b->getGrid().x;
  }
}

}  // namespace

struct StarsControllerDeleter {
  void operator()(StarsController* c) const { delete c; }
};

StarsController* StarsController::theModel() {
  static std::unique_ptr<StarsController, StarsControllerDeleter> instance(new StarsController());
  return instance.get();
}

StarsController::~StarsController() { clearStars(); }

void StarsController::addView(IStarsControlView* view) { views.add(view); }

void StarsController::removeView(IStarsControlView* view) { views.remove(view); }

// The list is emptied before the pieces are released, so a lookup made during a release finds an
// empty board. Views get no removal notice, and a piece held by a StarHandle outlives this call.
void StarsController::clearStars() {
  std::vector<StarNode*> old;
  old.swap(stars);
  indexValid = false;
  for (StarNode* star : old) star->release();
}

bool StarsController::inIndex(const LogicGrid& cell) {
  return cell.x >= kIndexMin && cell.x < kIndexMin + kIndexSpan && cell.y >= kIndexMin &&
         cell.y < kIndexMin + kIndexSpan;
}

// Valid only for cells that pass inIndex. Cells run row by row: one step in x adds 1, one step in
// y adds kIndexSpan.
int StarsController::indexOf(const LogicGrid& cell) { return (cell.y - kIndexMin) * kIndexSpan + (cell.x - kIndexMin); }

StarNode* StarsController::scanFirst(const LogicGrid& cell) const {
  for (StarNode* star : stars)
    if (star->getGrid() == cell) return star;
  return nullptr;
}

// Runs on the first lookup after the index was marked invalid. The first piece in board order
// keeps a shared slot, which matches what scanFirst would return.
void StarsController::rebuildIndex() const {
  cellIndex.fill(nullptr);
  for (StarNode* star : stars) {
    const LogicGrid& cell = star->getGrid();
    if (!inIndex(cell)) continue;
    StarNode*& slot = cellIndex[static_cast<size_t>(indexOf(cell))];
    if (slot == nullptr) slot = star;
  }
  indexValid = true;
}

// With an invalid index there is nothing to repair, since the next lookup rebuilds it whole.
void StarsController::reindexCell(const LogicGrid& cell) {
  if (indexValid && inIndex(cell)) cellIndex[static_cast<size_t>(indexOf(cell))] = scanFirst(cell);
}

void StarsController::onStarMoved(StarNode* star, const LogicGrid& from) {
  if (!indexValid || !isOnBoard(star)) return;
  // The piece already carries its new cell, so the rescan of the old one can find only another
  // piece standing there. If the slot names a different piece, that one stays.
  if (inIndex(from) && cellIndex[static_cast<size_t>(indexOf(from))] == star) reindexCell(from);
  const LogicGrid& to = star->getGrid();
  if (!inIndex(to)) return;
  StarNode*& slot = cellIndex[static_cast<size_t>(indexOf(to))];
  // Another piece already there (only for a moment, as in a shuffle): the earlier in board order wins.
  if (slot == nullptr) {
    slot = star;
  } else if (slot != star) {
    slot = scanFirst(to);
  }
}

void StarsController::resetStage(int mode) {
  clearStars();
  StageDataMgr::theMgr()->reset(mode);
  StarsEraseModule::theModel()->reset();
  // Timed work of the last stage must not reach into this one.
  StageOperator::theOperator()->reset();
  // Reads the record of curStage, so the stage progress has to be reset before this.
  target.init();
  loader.init();
}

// Row 0 of the stage data is the top of the board: row r lands on y = kBoardSize - 1 - r. Short or
// missing rows and unknown types leave empty cells. Views are not told of these pieces one by one.
void StarsController::initStarsData() {
  StageStarRows rows;
  StageDataMgr::theMgr()->getStageStars(rows);
  for (int x = 0; x < kBoardSize; ++x) {
    for (int r = 0; r < kBoardSize && r < static_cast<int>(rows.size()); ++r) {
      if (x >= static_cast<int>(rows[static_cast<size_t>(r)].size())) continue;
      const StageStarInfo& info = rows[static_cast<size_t>(r)][static_cast<size_t>(x)];
      StarNode* star = StarNode::createNodeFatory({info.type, info.color, {x, kBoardSize - 1 - r}});
      if (star == nullptr) {
        ZS_LOG_ERROR("stage %d: no piece of type %d at (%d, %d)", StageDataMgr::theMgr()->curStage, info.type, x,
                     kBoardSize - 1 - r);
        continue;
      }
      appendStar(star, false);
    }
  }
  StageDataMgr::theMgr()->doSave();
}

// Cells outside the indexed window are still answered, by a scan of the whole list.
StarNode* StarsController::getStarNode(const LogicGrid& cell) const {
  if (!inIndex(cell)) return scanFirst(cell);
  if (!indexValid) rebuildIndex();
  return cellIndex[static_cast<size_t>(indexOf(cell))];
}

bool StarsController::isGridEmpty(const LogicGrid& cell) const { return getStarNode(cell) == nullptr; }

bool StarsController::isOnBoard(const StarNode* star) const {
  return std::find(stars.begin(), stars.end(), star) != stars.end();
}

// Takes over the reference the new piece was created with, so the caller must not release it. If
// the cell is occupied, the earlier piece keeps the slot until it is removed.
void StarsController::appendStar(StarNode* star, bool announce) {
  stars.push_back(star);
  if (indexValid && inIndex(star->getGrid())) {
    StarNode*& slot = cellIndex[static_cast<size_t>(indexOf(star->getGrid()))];
    if (slot == nullptr) slot = star;
  }
  if (announce) views.notify([star](IStarsControlView* v) { v->onCreateNewStar(star); });
}

void StarsController::genStar(const StarAttr& attr) {
  StarNode* star = StarNode::createNodeFatory(attr);
  if (star == nullptr) {
    ZS_LOG_ERROR("no piece of type %d", attr.type);
    return;
  }
  appendStar(star, true);
}

// attr must not refer to the old piece's own attributes, because the removal may destroy that
// piece before genStar reads them. An empty cell stays empty.
void StarsController::replaceStar(const StarAttr& attr) {
  StarNode* old = getStarNode(attr.grid);
  if (old == nullptr) return;
  old->doRemove(false);
  genStar(attr);
}

// The piece leaves the list before its cell is rescanned, otherwise the scan would find it again.
// A piece not on the board is ignored, so a repeated call releases nothing twice.
void StarsController::removeStarNode(StarNode* star) {
  const auto it = std::find(stars.begin(), stars.end(), star);
  if (it == stars.end()) return;
  stars.erase(it);
  if (indexValid && inIndex(star->getGrid()) && cellIndex[static_cast<size_t>(indexOf(star->getGrid()))] == star)
    reindexCell(star->getGrid());
  star->release();
  views.notify([](IStarsControlView* v) { v->onStarRemove(); });
}

// The piece moves by the number of empty cells between it and the edge. Falling down from y = 5
// with cells 3 and 4 empty and 0 to 2 filled, it counts 2 and lands on y = 3.
void StarsController::moveStar(StarNode* star) {
  const int direction = StageDataMgr::theMgr()->getCurDirection();
  const LogicGrid from = star->getGrid();
  LogicGrid to = from;
  int count = 0;
  switch (direction) {
    case kFallUp:
      for (int y = from.y + 1; y < kBoardSize; ++y) count += isGridEmpty({from.x, y}) ? 1 : 0;
      to.y += count;
      break;
    case kFallDown:
      for (int y = 0; y < from.y; ++y) count += isGridEmpty({from.x, y}) ? 1 : 0;
      to.y -= count;
      break;
    case kFallLeft:
      for (int x = 0; x < from.x; ++x) count += isGridEmpty({x, from.y}) ? 1 : 0;
      to.x -= count;
      break;
    default:
      for (int x = from.x + 1; x < kBoardSize; ++x) count += isGridEmpty({x, from.y}) ? 1 : 0;
      to.x += count;
      break;
  }
  if (to == from) return;
  star->moveTo(to);
  star->setGrid(to);
}

// Pieces nearest the edge must settle first. In a downward fall with pieces at 0, 2, 4 and 5,
// moving 5 first puts it on 3; the piece at 4 then counts one hole and lands on 3 as well.
void StarsController::moveStars() {
  const int direction = StageDataMgr::theMgr()->getCurDirection();
  std::stable_sort(stars.begin(), stars.end(),
                   [direction](const StarNode* a, const StarNode* b) { return nearerToEdge(direction, a, b); });
  indexValid = false;  // the order decides which of two pieces on one cell comes first
  // Handles keep the pieces alive if a view removes some while the moves run; the board check then
  // skips those.
  const std::vector<StarHandle> order(stars.begin(), stars.end());
  for (const StarHandle& star : order)
    if (isOnBoard(star.get())) moveStar(star.get());
}

// Holes are counted before the fall, which is enough because a fall along a column or row does not
// change how many it has.
void StarsController::genNewStars() {
  int columnEmpty[kBoardSize] = {};
  int rowEmpty[kBoardSize] = {};
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y)
      if (isGridEmpty({x, y})) {
        ++columnEmpty[x];
        ++rowEmpty[y];
      }

  const int direction = StageDataMgr::theMgr()->getCurDirection();
  std::vector<LogicGrid> waiting;
  for (int line = 0; line < kBoardSize; ++line) {
    const bool byColumn = direction == kFallUp || direction == kFallDown;
    const int empty = byColumn ? columnEmpty[line] : rowEmpty[line];
    for (int j = 0; j < empty; ++j) {
      switch (direction) {
        case kFallUp: waiting.push_back({line, j - kBoardSize}); break;
        // Refills wait beyond the far edge, one for each hole. In a full refill, the one at 2 *
        // kBoardSize - 1 - j lands on kBoardSize - 1 - j, so it travels exactly one board length.
        case kFallDown: waiting.push_back({line, 2 * kBoardSize - 1 - j}); break;
        case kFallLeft: waiting.push_back({2 * kBoardSize - 1 - j, line}); break;
        default: waiting.push_back({j - kBoardSize, line}); break;
      }
    }
  }

  for (const LogicGrid& cell : waiting) {
    StarNode* star = StarNode::createNodeFatory(loader.genNewStars(cell));
    if (star == nullptr) {
      ZS_LOG_ERROR("the refill chose no valid piece for (%d, %d)", cell.x, cell.y);
      continue;
    }
    appendStar(star, true);
  }
  // Old pieces and refills fall in one pass, and the round begins only once they have their final
  // cells, which the vine growth and the no-move check read.
  moveStars();
  onOneRoundBegan();
}

void StarsController::moveOneStep(bool countStep) {
  StageDataMgr* progress = StageDataMgr::theMgr();
  // Counted before checkGameOver, which reads the steps left. With countStep false the round ends
  // without costing a step.
  if (countStep) progress->setCurStep(progress->curStep + 1);
  onOneRoundEnd();
  checkGameOver();
}

void StarsController::onOneRoundEnd() {
  behavior.onOneRoundEnd();
  loader.onOneRoundEnd();
  views.notify([](IStarsControlView* v) { v->onOneRoundEnd(); });
}

void StarsController::onOneRoundBegan() {
  // A growing vine can break up the last group, so it goes before the no-move check.
  behavior.onOneRoundBegin();
  StageDataMgr::theMgr()->newRound();
  if (noStarsToErase()) reOrderStars(0);
  views.notify([](IStarsControlView* v) { v->onOneRoundBegan(); });
}

void StarsController::checkGameOver() {
  if (!target.isGameOver()) return;
  GuideMgr* guide = GuideMgr::theMgr();
  guide->finishGuide();
  guide->suspended = true;
  // The target is tested first, so reaching it on the very last step is a win. Only the views are
  // told here; the stage is closed by gameOver, which also lifts the guide's suspension.
  if (target.isReachTarget()) {
    views.notify([](IStarsControlView* v) { v->onGameWin(); });
  } else {
    views.notify([](IStarsControlView* v) { v->onRunOutSteps(); });
  }
}

void StarsController::gameOver(bool win) {
  GuideMgr::theMgr()->suspended = false;
  GameBackEndState::theModel()->recordStageEnd(win);
  StageDataMgr* progress = StageDataMgr::theMgr();
  progress->failRecord.recordFailState(win);
  UserInfo* user = UserInfo::theInfo();
  // One rune stone is added for a loss as well as a win.
  user->setRuneStone(user->getRuneStone() + 1);
  // Comes after both records, so they are made before the progress moves to the next stage.
  if (win) progress->toNextStage();
  const int result = win ? 1 : 0;
  views.notify([result](IStarsControlView* v) { v->onShowGameResult(result); });
}

// An empty board also counts as having no move.
bool StarsController::noStarsToErase() const {
  return std::none_of(stars.begin(), stars.end(), [](const StarNode* s) { return s->canClickErase(); });
}

// Starting from attempt 0 allows three shuffles and stops at the first that yields a group. If
// none does, the stage ends as lost.
void StarsController::reOrderStars(int attempt) {
  for (; attempt < kMaxReorderAttempts; ++attempt) {
    StageOperator::theOperator()->reOrderStars();
    if (!noStarsToErase()) return;
  }
  gameOver(false);
}

void StarsController::addScore(int n) { StageDataMgr::theMgr()->addCurScore(n); }

int StarsController::getStageAmount() const { return DataManager::GetSelf()->getSystemConfig().stageAmount; }

void StarsController::loadDesignatedStar(int type, int color, int rounds) {
  // The loader takes the new values before the views hear of them.
  loader.designateStar(type, color, rounds);
  onDesignatedStarChanged(type, color, rounds);
}

void StarsController::onDesignatedStarChanged(int type, int color, int rounds) {
  views.notify([=](IStarsControlView* v) { v->onDesignatedStarChanged(type, color, rounds); });
}
