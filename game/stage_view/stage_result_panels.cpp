// Puts the two stage result panels into the main scene's panel table.
#include "app/base_panel.h"
#include "app/panel_registry.h"
#include "stage_view/game_fail_layer.h"
#include "stage_view/game_win_layer.h"

void registerStageResultPanels() {
  PanelRegistry::add(kPanelLostResult, [](int) -> BasePanel* { return GameFailLayer::create(); });
  PanelRegistry::add(kPanelWonResult, [](int stage) -> BasePanel* { return GameWinLayer::create(stage); });
}
