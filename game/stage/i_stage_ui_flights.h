// The two flights the board operations ask of the stage UI; the UI layer registers one while it is on screen.
#pragma once

#include <functional>

#include "stage/logic_grid.h"
#include "storage/goods_data.h"

class IStageUiFlights {
 public:
  virtual ~IStageUiFlights() = default;
  // A pet's effect flying to attr.grid; `done` changes the board when it lands (a pet not on screen
  // never calls it).
  virtual void showPetSpreadStarsAction(int petId, const StarAttr& attr, const std::function<void()>& done) = 0;
  // A win reward flying to the cell; `done` clears the cell and uses up a step when it lands.
  virtual void gameOverSpreadStars(const GoodsData& goods, const LogicGrid& cell, const std::function<void()>& done) = 0;
};
