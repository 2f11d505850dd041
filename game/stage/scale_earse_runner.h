// One expanding-square erase: ring after ring around a centre, 0.4 s apart, within a half-width and half-height.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "stage/logic_grid.h"

class ActionRunner;

// Starts working when constructed. A Ref so that the module can let go of it from inside its own last
// action: the release then waits for the end of the frame instead of pulling the runner from under
// its own update.
class ScaleEarseRunner final : public engine::Ref {
 public:
  ScaleEarseRunner(const LogicGrid& center, int halfWidth, int halfHeight);
  ~ScaleEarseRunner() override;

  static bool isBomb(const LogicGrid& cell);
  // One ring: removable pieces go with effects (a bomb reached by a later ring starts its own
  // full-board erase), then every cell of the ring explodes.
  void eraseStars(const std::vector<LogicGrid>& cells, bool first);
  // Ring r clipped to the half-extents, in getSquareRoundGrids order.
  std::vector<LogicGrid> ringCells(int r) const;
  // Drops the pending rings at once.
  void stop();

  LogicGrid center;
  int halfWidth = 0;
  int halfHeight = 0;

 private:
  ActionRunner* actionRunner = nullptr;  // retained
};
