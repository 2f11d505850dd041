// Choosing a star on the mask: highlighted pieces, the preview of the area a choice affects, release to choose.
#pragma once

#include <utility>
#include <vector>

#include "stage/logic_grid.h"
#include "stage_view/mask_operator.h"

namespace engine {
class Sprite;
struct Vec2;
}

class StarMaskOperator final : public MaskOperator {
 public:
  using MaskOperator::MaskOperator;

  // Re-draws the pieces on `cells` above the dimming; the area of a choice reaches halfWidth and
  // halfHeight cells either side of it.
  void onHighLightStars(const std::vector<LogicGrid>& cells, int halfWidth, int halfHeight);

  bool onTouchBegan(engine::Touch* touch) override;
  void OnTouchMoved(engine::Touch* touch) override;
  void onTouchEnd(engine::Touch* touch) override;
  void onMaskEnded() override;

  const LogicGrid& getLastCell() const { return lastCell; }
  int getHalfWidth() const { return halfWidth; }
  int getHalfHeight() const { return halfHeight; }
  const std::vector<std::pair<engine::Sprite*, LogicGrid>>& getTargets() const { return targets; }

 private:
  // The target sprite whose box holds the touch, or nullptr.
  const std::pair<engine::Sprite*, LogicGrid>* targetAt(const engine::Vec2& worldPoint) const;

  // Each highlight sprite (a child of the mask's highlight node) with the cell it stands for, in the
  // order the cells came.
  std::vector<std::pair<engine::Sprite*, LogicGrid>> targets;
  LogicGrid lastCell{-1, -1};
  int halfWidth = 0;
  int halfHeight = 0;
};
