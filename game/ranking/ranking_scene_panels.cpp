// Registers the ranking panel kind and the ranking's name dialog with the main scene.
#include "app/panel_registry.h"
#include "ranking/ranking_name_input_panel.h"
#include "ranking/ranking_scene.h"

void registerRankingPanels() {
  PanelRegistry::add(kPanelRanking, [](int) -> BasePanel* { return RankingScene::create(); });
  PanelRegistry::addDialog(kRankingNameInputDialog, [](int) -> engine::Node* { return RankingNameInputPanel::create(); });
}
