// Drawing paths and removal reactions of the piece kinds.
#include "stage/star_kinds.h"

#include "stage/stars_controller.h"
#include "storage/data_manager.h"

namespace {

const StarsColorConfig& colourConfig(int color) { return DataManager::GetSelf()->getStarsColorConfig(color); }

// The next piece on the same cell and colour; made before the old one leaves the board.
void leaveBehind(const StarNode& star, int type) {
  StarsController::theModel()->genStar({type, star.getColor(), star.getGrid()});
}

}  // namespace

std::string ColorStar::getResPath() { return colourConfig(attr.color).starImage; }

std::string BounceBallNode::getResPath() { return colourConfig(attr.color).ballImage; }

std::string DeadVineNode::getResPath() { return colourConfig(attr.color).starImage; }
std::string DeadVineNode::getExtraResPath() { return getConfig().resPath; }
void DeadVineNode::onRemove() { leaveBehind(*this, kStarNormal); }

void Stone1Node::onRemove() { leaveBehind(*this, kStarStone2); }
void Stone2Node::onRemove() { leaveBehind(*this, kStarStone3); }
