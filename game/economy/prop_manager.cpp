// The props inventory: counts of reorder, brush and bomb, their save row, and their use on the board.
#include "economy/prop_manager.h"

#include <algorithm>
#include <string>

#include "economy/game_data_analysis.h"
#include "economy/save_row.h"
#include "engine/core/log.h"
#include "storage/common_util.h"
#include "stage/logic_grid.h"
#include "storage/sqlite_helper.h"
#include "stage/stage_operator.h"
#include "stage/star_node.h"
#include "stage/stars_controller.h"
#include "stage/stars_erase_module.h"
#include "stage_view/stage_layers_mgr.h"

namespace {
constexpr int kNormalStarType = 1;
constexpr int kBombPieceType = 6;
}

PropManager* PropManager::propMgr() {
  static PropManager* instance = new PropManager();
  return instance;
}

// Cell 0 of the row is the id and cell 1 the comma-separated counts, in the order reorder, brush,
// bomb. A saved "3,0" loads as {3, 0} and is padded to {3, 0, 0}.
void PropManager::loadPropData() {
  const SqliteHelper::Row row = readSaveRowOrShipped("save_prop", 2, "select * from save_prop;");
  amounts = row.size() > 1 ? CommonUtil::parseStrToInts(row[1]) : std::vector<int>{};
  if (static_cast<int>(amounts.size()) < kPropKinds) {
    // Every operation names props 0…2; a short list counts the missing ones as none owned.
    ZS_LOG_WARN("PropManager: save_prop holds %zu counts; the missing ones start at 0", amounts.size());
    amounts.resize(kPropKinds, 0);
  }
}

int PropManager::getPropItemAmount(int index) const {
  if (index < 0 || index >= static_cast<int>(amounts.size())) return 0;
  return amounts[index];
}

void PropManager::setPropItemAmount(int index, int value) {
  if (index >= 0 && index < kPropKinds) {
    // Needed when a count is set before loadPropData has filled the list.
    if (static_cast<int>(amounts.size()) <= index) amounts.resize(kPropKinds, 0);
    amounts[index] = value;
    save();
  }
  notifyAll();
}

// Each count is written with a trailing comma and the last one is cut off: {3, 0, 5} builds
// "3,0,5," and stores "3,0,5". The pop_back needs the check, as it is undefined on an empty
// string.
void PropManager::save() {
  std::string list;
  for (int amount : amounts) list += std::to_string(amount) + ",";
  if (!list.empty()) list.pop_back();
  // The list travels as a bound value; the stored column holds the same "3,0,5" text.
  SqliteHelper db("saving.db");
  db.executeSql("replace into save_prop values(1,?);", {list});
}

void PropManager::usePropReorder() {
  StageOperator::theOperator()->reOrderStars();
  usePropItem(kReorder);
}

// A cell without a piece returns before usePropItem, so no brush is spent on it.
void PropManager::usePropBrush(const LogicGrid& cell, int colour) {
  StarNode* star = StarsController::theModel()->getStarNode(cell);
  if (star == nullptr) {
    ZS_LOG_WARN("PropManager: no piece at (%d, %d) to brush", cell.x, cell.y);
    return;
  }
  // Type and grid position are carried over from the piece; only the colour is new.
  StarAttr attr{star->getType(), colour, star->getGrid()};
  StageOperator::theOperator()->changeColor(attr);
  usePropItem(kBrush);
}

void PropManager::usePropBomb(int pieceType, const LogicGrid& cell) {
  // Reach counts cells to each side of the centre, so 1 spans 3 x 3 and 8 spans 17 x 17.
  const int reach = pieceType == kBombPieceType ? 8 : 1;
  StarsEraseModule::theModel()->scaleErase(cell, reach, reach);
  usePropItem(kBomb);
}

// A free use keeps the count but is still reported to analytics. The notification here serves that
// case, since setPropItemAmount is skipped; a paid use therefore reaches the views twice, and they
// must cope with the repeat.
void PropManager::usePropItem(int index) {
  if (!freeUse) setPropItemAmount(index, getPropItemAmount(index) - 1);
  notifyAll();
  GameDataAnalysis::theModel()->consumeProps(index);
}

// Collects the cells of removable pieces first, then hands them over in one call.
void PropManager::highLightCanBombArea() {
  std::vector<LogicGrid> cells;
  for (const StarNode* star : StarsController::theModel()->getStars()) {
    if (star->canBeRemoved()) cells.push_back(star->getGrid());
  }
  // A reach of one shows the 3 x 3 square the bomb would blast around each cell.
  StageLayersMgr::theMgr()->highLightStars(cells, 1, 1);
}

// Only pieces of the normal type are offered for brushing. A reach of zero lights just the cell
// itself, as the brush changes a single piece.
void PropManager::highLightCanBrushArea() {
  std::vector<LogicGrid> cells;
  for (const StarNode* star : StarsController::theModel()->getStars()) {
    if (star->getType() == kNormalStarType) cells.push_back(star->getGrid());
  }
  StageLayersMgr::theMgr()->highLightStars(cells, 0, 0);
}

void PropManager::addView(IPropView* view) { views.add(view); }

void PropManager::removeView(IPropView* view) { views.remove(view); }

// Called after the new count is stored, so a view that reads the amounts back gets current values.
void PropManager::notifyAll() {
  views.notify([](IPropView* view) { view->onPropItemChanged(); });
}
