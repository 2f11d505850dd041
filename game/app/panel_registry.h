// Panel kinds shown by MainScene::showPanel, and the table of factories that create them.
#pragma once

#include <functional>
#include <string>

class BasePanel;
namespace engine {
class Node;
}

// The kinds the game navigates between; the argument of showPanel matters only to kinds 2 and 4.
enum PanelKind {
  kPanelMainMenu = 1,
  kPanelPets = 2,
  kPanelShop = 3,
  kPanelLottery = 4,
  kPanelPetPackage = 5,
  kPanelRanking = 6,
  kPanelPreStage = 7,
  kPanelStage = 8,
  kPanelLostResult = 9,
  kPanelWonResult = 10,
};

// Each screen module registers its kinds from its own registration function (listed in
// app/panel_list.cpp), so adding a screen never means editing the main scene.
class PanelRegistry final {
 public:
  // Returns the panel for a kind (autoreleased, or a retained singleton such as the stage), or null.
  using Factory = std::function<BasePanel*(int arg)>;

  static constexpr int kFirstKind = kPanelMainMenu;
  static constexpr int kLastKind = kPanelWonResult;

  // A later registration of the same kind replaces the earlier one; kinds outside 1…10 are refused.
  static bool add(int kind, Factory factory);
  static bool has(int kind);
  // Null when nothing is registered for the kind or the factory gave nothing.
  static BasePanel* create(int kind, int arg);
  static bool isKnownKind(int kind) { return kind >= kFirstKind && kind <= kLastKind; }
  // Forgets every panel and dialog factory (tests that want an empty table).
  static void clear();

  // Dialogs of other screen modules that the shell opens by name (the greeting gift dialog, the
  // ranking name entry). The factory answers an autoreleased ScaleDialog, or null.
  using DialogFactory = std::function<engine::Node*(int arg)>;
  static void addDialog(const std::string& name, DialogFactory factory);
  static bool hasDialog(const std::string& name);
  // Null when nothing is registered under the name.
  static engine::Node* createDialog(const std::string& name, int arg);
};

// Dialog names of addDialog / createDialog.
inline constexpr const char* kPackageDialog = "package";                  // arg: package id
inline constexpr const char* kRankingNameInputDialog = "ranking_name_input";  // arg unused
inline constexpr const char* kThiefDialog = "thief";                      // arg unused

// Runs every screen module's registration function once (app/panel_list.cpp); later calls do nothing.
void registerAllPanels();
