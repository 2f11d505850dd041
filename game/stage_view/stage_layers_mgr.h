// Broadcaster of the stage's on-screen events to every registered stage layer, in registration order.
#pragma once

#include <vector>

#include "stage_view/i_stage_layer.h"

// Holds no state beyond its layers, so the rules run the same with none registered.
class StageLayersMgr final {
 public:
  static StageLayersMgr* theMgr();

  // No duplicates; removal keeps the order of the rest. Layers are not owned.
  void addLayer(IStageLayer* layer);
  void removeLayer(IStageLayer* layer);
  const std::vector<IStageLayer*>& getLayers() const { return layers; }

  void initStarDone();
  void targetPanelDone();
  void highLightStars(const std::vector<LogicGrid>& cells, int halfWidth, int halfHeight);
  void toNormalState();
  void starErased(const engine::Vec2& position, int starType, int starColor);
  void linkErase(int count);
  void highLightPets(const std::vector<int>& petIds);
  void doubleScore();
  void touchEnable(bool enable);
  void eraseStarsStart();
  void eraseStarsEnd();
  void explodeGrid(const LogicGrid& cell);
  void removeGuideView();

 private:
  StageLayersMgr() = default;
  template <typename Fn>
  void broadcast(Fn fn);

  std::vector<IStageLayer*> layers;
};
