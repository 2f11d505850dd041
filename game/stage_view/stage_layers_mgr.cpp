// Stage layer registration and the broadcasts from the rules to the stage presentation.
#include "stage_view/stage_layers_mgr.h"

#include <algorithm>

// Passes stage events on to whichever layers are registered. Each event method wraps one
// IStageLayer callback in a lambda and gives it to broadcast, which calls the layers one after
// another before it returns. The single instance is created on first use and holds bare pointers,
// so a layer must be removed before it is destroyed.
StageLayersMgr* StageLayersMgr::theMgr() {
  static StageLayersMgr instance;
  return &instance;
}

void StageLayersMgr::addLayer(IStageLayer* layer) {
  // A layer listed twice would handle every event twice, so repeats are dropped, as is null.
  if (layer != nullptr && std::find(layers.begin(), layers.end(), layer) == layers.end()) layers.push_back(layer);
}

void StageLayersMgr::removeLayer(IStageLayer* layer) {
  const auto it = std::find(layers.begin(), layers.end(), layer);
  // An unknown layer is ignored, which lets a layer unregister both when it leaves the screen and
  // in its destructor.
  if (it != layers.end()) layers.erase(it);
}

template <typename Fn>
void StageLayersMgr::broadcast(Fn fn) {
  // A layer may leave the screen (and unregister) while it handles a broadcast; one that has left is
  // not called any more.
  const std::vector<IStageLayer*> snapshot = layers;
  // With A, B and C registered, if A removes B while handling the event, B fails the lookup and C
  // is still called. A layer added meanwhile is not in the snapshot and first hears the next
  // event.
  for (IStageLayer* layer : snapshot)
    if (std::find(layers.begin(), layers.end(), layer) != layers.end()) fn(layer);
}

void StageLayersMgr::initStarDone() { broadcast([](IStageLayer* l) { l->onInitStarsDone(); }); }
void StageLayersMgr::targetPanelDone() { broadcast([](IStageLayer* l) { l->onTargetPanelDone(); }); }
void StageLayersMgr::highLightStars(const std::vector<LogicGrid>& cells, int halfWidth, int halfHeight) {
  // Capturing by reference is enough because the broadcast finishes before this method returns.
  broadcast([&](IStageLayer* l) { l->onHighLightStars(cells, halfWidth, halfHeight); });
}
void StageLayersMgr::toNormalState() { broadcast([](IStageLayer* l) { l->onToNormalState(); }); }
void StageLayersMgr::starErased(const engine::Vec2& position, int starType, int starColor) {
  broadcast([&](IStageLayer* l) { l->onStarErased(position, starType, starColor); });
}
void StageLayersMgr::linkErase(int count) { broadcast([&](IStageLayer* l) { l->onLinkErase(count); }); }
void StageLayersMgr::highLightPets(const std::vector<int>& petIds) {
  broadcast([&](IStageLayer* l) { l->onHighLightPets(petIds); });
}
void StageLayersMgr::doubleScore() { broadcast([](IStageLayer* l) { l->onScoreBouble(); }); }
void StageLayersMgr::touchEnable(bool enable) { broadcast([&](IStageLayer* l) { l->onTouchEnable(enable); }); }
void StageLayersMgr::eraseStarsStart() { broadcast([](IStageLayer* l) { l->onEraseStarsStart(); }); }
void StageLayersMgr::eraseStarsEnd() { broadcast([](IStageLayer* l) { l->onEraseStarsEnd(); }); }
void StageLayersMgr::explodeGrid(const LogicGrid& cell) { broadcast([&](IStageLayer* l) { l->onExplodeGrid(cell); }); }
void StageLayersMgr::removeGuideView() { broadcast([](IStageLayer* l) { l->onGuideViewRemoved(); }); }
