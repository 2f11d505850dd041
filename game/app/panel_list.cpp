// The one list of screen modules whose panel kinds the main scene can show; each module adds one line.
#include "app/panel_registry.h"

// Each module's function calls PanelRegistry::add for its kinds.
void registerMenuPanels();
void registerShopPanels();
void registerRankingPanels();
void registerPetPanels();
void registerLotteryPanels();
void registerStageScenePanel();
void registerStageResultPanels();

void registerAllPanels() {
  static bool done = false;
  if (done) return;
  done = true;
  registerMenuPanels();
  registerShopPanels();
  registerRankingPanels();
  registerPetPanels();
  registerLotteryPanels();
  registerStageScenePanel();
  registerStageResultPanels();
}
