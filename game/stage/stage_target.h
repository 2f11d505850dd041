// What the current stage asks for (pieces of a kind and colour, a score) and the count of pieces erased.
#pragma once

#include <map>
#include <vector>

#include "stage/logic_grid.h"

// One erase target: so many pieces of a type and colour (colour 0 for vines) still to erase.
struct EraseStarsData {
  int type = 0;
  int color = 0;
  int count = 0;

  bool operator==(const EraseStarsData&) const = default;
};

class StageTarget final {
 public:
  // Reads the current stage's record.
  void init();
  void reset();

  // Every piece removed with effects reports here.
  void starErased(int type, int color);

  bool isErasedEnoughStars() const;
  bool isGetEnoughScore() const;
  bool isReachTarget() const;
  bool isGameOver() const;

  std::vector<EraseStarsData> getEraseStarsLeft() const { return eraseTargets; }
  // Pieces of the type removed with effects in this stage.
  int getErasedCount(int type) const;
  const std::map<int, int>& getErasedCounts() const { return erasedCounts; }

  int targetKind = 0;  // 0 erase targets and score; 1 a cell target, never reached
  int targetScore = 0;
  LogicGrid targetCell;  // kind 1 only
  std::vector<EraseStarsData> eraseTargets;
  std::map<int, int> erasedCounts;
};
