// What a piece asks of the view that draws it; the board view implements it for every piece it shows.
#pragma once

#include "stage/logic_grid.h"

class IStarView {
 public:
  virtual ~IStarView() = default;
  // Animate towards the cell; the piece stores its new cell itself.
  virtual void doMove(const LogicGrid& cell) = 0;
  // Leave the board, with the erase animation when withEffect is set.
  virtual void removeSelf(bool withEffect) = 0;
};
