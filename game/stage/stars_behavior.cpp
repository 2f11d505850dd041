// Spreads live vines by one cell after a round that left their number unchanged.
#include "stage/stars_behavior.h"

#include "stage/star_kinds.h"
#include "stage/star_node.h"
#include "stage/stars_controller.h"

// Compares the number of live vines at the end of a round with the number at its start, and if
// none was lost, grows one vine when the next round begins.
int StarsBehavior::countLiveVines() {
  int count = 0;
  for (const StarNode* star : StarsController::theModel()->getStars())
    if (star->getType() == kStarLiveVine) ++count;
  return count;
}

void StarsBehavior::onOneRoundEnd() {
  const int count = countLiveVines();
  if (liveVineCount > 0 && count == liveVineCount) growVine = true;
}

void StarsBehavior::growOneVine() {
  StarsController* controller = StarsController::theModel();
  const std::vector<StarNode*> stars = controller->getStars();  // the replacement changes the list
  // The first vine in board order with a normal neighbour grows, trying right, left, down, then
  // up; with no such neighbour nothing happens.
  for (const StarNode* vine : stars) {
    if (vine->getType() != kStarLiveVine) continue;
    for (const StarNode* n : vine->getNeighbours()) {
      if (n->getType() != kStarNormal) continue;
      controller->replaceStar({kStarLiveVine, n->getColor(), n->getGrid()});
      return;
    }
  }
}

void StarsBehavior::onOneRoundBegin() {
  if (growVine) growOneVine();
  growVine = false;
  // Counted after the growth: if 3 vines became 4, the next round compares with 4, so an untouched
  // 4 grows again.
  liveVineCount = countLiveVines();
}
