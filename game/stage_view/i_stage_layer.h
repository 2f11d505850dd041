// What the stage's layers hear from the rules about on-screen-only events (erase start and end, explosions, highlights).
#pragma once

#include <vector>

#include "engine/core/geometry.h"
#include "stage/logic_grid.h"

class IStageLayer {
 public:
  virtual ~IStageLayer() = default;
  virtual void onInitStarsDone() {}
  virtual void onTargetPanelDone() {}
  // The cells that may be chosen and the half-extents of the area a choice affects.
  virtual void onHighLightStars(const std::vector<LogicGrid>& /*cells*/, int /*halfWidth*/, int /*halfHeight*/) {}
  virtual void onToNormalState() {}
  // position: the erased star in world coordinates.
  virtual void onStarErased(const engine::Vec2& /*position*/, int /*starType*/, int /*starColor*/) {}
  // The number of stars one tap erased.
  virtual void onLinkErase(int /*count*/) {}
  virtual void onHighLightPets(const std::vector<int>& /*petIds*/) {}
  virtual void onScoreBouble() {}
  virtual void onTouchEnable(bool /*enable*/) {}
  virtual void onEraseStarsStart() {}
  virtual void onEraseStarsEnd() {}
  virtual void onExplodeGrid(const LogicGrid& /*cell*/) {}
  virtual void onGuideViewRemoved() {}
};
