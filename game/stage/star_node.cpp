// Piece rules shared by every kind: config lookup, neighbours, groups and removal.
#include "stage/star_node.h"

#include <algorithm>

#include "stage/i_star_view.h"
#include "stage/star_kinds.h"
#include "stage/stars_controller.h"
#include "storage/common_util.h"
#include "storage/data_manager.h"

namespace {

// Creates pieces from their attributes and answers the rules that depend on the type's config
// record and on the surrounding cells. Pieces hold no links to each other: neighbours are looked
// up through StarsController at each call, so the answers follow the board as it changes. Groups
// grow from getNeighbours through canLink, and removal passes through doRemove, which reports to
// the view, the score and the target before the controller drops the piece.
bool contains(const std::vector<int>& values, int value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// Kinds whose colour 0 means "draw one at creation".
bool isColouredKind(int type) {
  return type == kStarNormal || type == kStarBounceBall || type == kStarDeadVine || type == kStarLiveVine;
}

}  // namespace

// Works on a copy, so the caller's attributes keep colour 0 while the piece gets the drawn one. A
// kind outside the coloured four keeps 0: a bomb given as {6, 0} stays colourless.
StarNode* StarNode::createNodeFatory(const StarAttr& given) {
  StarAttr attr = given;
  if (isColouredKind(attr.type) && attr.color == 0) attr.color = CommonUtil::getRandomValue(1, 5);
  switch (attr.type) {
    case kStarNormal: return new ColorStar(attr);
    case kStarBounceBall: return new BounceBallNode(attr);
    case kStarDeadVine: return new DeadVineNode(attr);
    case kStarLiveVine: return new LiveVineNode(attr);
    case kStarStump: return new StumpNode(attr);
    case kStarBomb: return new BombNode(attr);
    case kStarIron: return new IronNode(attr);
    case kStarDiamond: return new DiamondNode(attr);
    case kStarKey: return new KeyNode(attr);
    case kStarStone1: return new Stone1Node(attr);
    case kStarStone2: return new Stone2Node(attr);
    case kStarStone3: return new Stone3Node(attr);
    default: return nullptr;
  }
}

std::string StarNode::getResPath() { return getConfig().resPath; }
std::string StarNode::getExtraResPath() { return {}; }
std::string StarNode::getExplosionPath() { return getConfig().explosionPath; }
std::string StarNode::getBornAnimationPath() { return getConfig().bornAnimation; }

const StarsConfig& StarNode::getConfig() const { return DataManager::GetSelf()->getStarsConfig(attr.type); }

// The new cell is stored before the controller is told, because onStarMoved reads it from the
// piece and needs the old one passed in.
void StarNode::setGrid(const LogicGrid& cell) {
  const LogicGrid from = attr.grid;
  attr.grid = cell;
  StarsController::theModel()->onStarMoved(this, from);
}

void StarNode::moveTo(const LogicGrid& cell) {
  if (view != nullptr) view->doMove(cell);
}

void StarNode::doRemove(bool withEffects) {
  if (view != nullptr) view->removeSelf(withEffects);
  StarsController* controller = StarsController::theModel();
  if (withEffects) {
    controller->addScore(getConfig().score);
    controller->target.starErased(attr.type, attr.color);
    // The piece is still on the board here, so what a reaction creates shares its cell for a
    // moment. A dead vine's normal star stands behind it in board order until the vine is taken
    // out.
    onRemove();
  }
  // Must stay last: this gives up the board's reference, which may destroy the piece.
  controller->removeStarNode(this);
}

std::vector<StarNode*> StarNode::getNeighbours() const {
  const StarsController* controller = StarsController::theModel();
  const LogicGrid& g = attr.grid;
  const LogicGrid around[4] = {{g.x + 1, g.y}, {g.x - 1, g.y}, {g.x, g.y - 1}, {g.x, g.y + 1}};
  std::vector<StarNode*> neighbours;
  neighbours.reserve(4);
  for (const LogicGrid& cell : around)
    if (StarNode* star = controller->getStarNode(cell)) neighbours.push_back(star);
  return neighbours;
}

// The asked piece's own linkTypes decide, so a link holds both ways only if both types list each
// other.
bool StarNode::canLink(int type, int color) const {
  return attr.color == color && contains(getConfig().linkTypes, type);
}

std::vector<StarNode*> StarNode::getLinkNeighbours() const {
  std::vector<StarNode*> linked;
  for (StarNode* n : getNeighbours())
    if (n->canLink(attr.type, attr.color)) linked.push_back(n);
  return linked;
}

// out is both the result and the record of visited pieces, so it should start empty. The start
// piece goes in unconditionally: a piece without links gives a group of one.
void StarNode::getConnectedStars(StarNode* start, std::vector<StarNode*>& out) {
  if (std::find(out.begin(), out.end(), start) != out.end()) return;
  out.push_back(start);
  for (StarNode* n : start->getLinkNeighbours()) getConnectedStars(n, out);
}

bool StarNode::canClickErase() const {
  // The walk adds at least one more piece exactly when a neighbour links, so this is the group test
  // without walking the whole group (the no-move check asks it of every piece).
  for (StarNode* n : getNeighbours())
    if (n->canLink(attr.type, attr.color)) return true;
  return false;
}

bool StarNode::canBeRemoved() const { return !hasEraseType(kEraseNotByArea); }

bool StarNode::hasEraseType(int eraseType) const { return contains(getConfig().eraseTypes, eraseType); }

// The list is fixed before the first removal, so a stone loses at most one level per call: the
// second-level stone left by a first-level one is not in it.
void StarNode::removeNeighbours() {
  // Each neighbour is kept alive until the loop is past it: a reaction may create pieces meanwhile.
  std::vector<StarHandle> neighbours;
  for (StarNode* n : getNeighbours()) neighbours.emplace_back(n);
  StarsController* controller = StarsController::theModel();
  for (const StarHandle& n : neighbours)
    if (controller->isOnBoard(n.get()) && n->hasEraseType(kEraseByNeighbour)) n->doRemove(true);
}
