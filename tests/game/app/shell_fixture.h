// Launches the whole game on the headless host with the shipped data, plus probe panels and dialogs for screen tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/base_panel.h"
#include "app/main_scene.h"
#include "app/panel_registry.h"
#include "app/sound_mgr.h"
#include "engine/audio/audio.h"
#include "engine/audio/null/null_audio.h"
#include "engine/core/director.h"
#include "engine/core/file_utils.h"
#include "engine/host/headless_host.h"
#include "storage/game_data_pre_loader.h"
#include "support/launched_game.h"
#include "support/sql_script.h"
#include "ui/scale_dialog.h"

namespace shell_fixture {

// A panel that remembers how it was made and how often the back key reached it.
class ProbePanel : public BasePanel {
 public:
  static ProbePanel* create(int kind, int arg) { return engine::createAndInit<ProbePanel>(kind, arg); }
  bool init(int k, int a) {
    kind = k;
    arg = a;
    setContentSize(engine::Director::getInstance()->getWinSize());  // as every real panel does
    return BasePanel::init();
  }
  void onBackKeyTouched() override { ++backPresses; }

  int kind = 0;
  int arg = 0;
  int backPresses = 0;
};

// A dialog standing in for another module's dialog: remembers its name and argument.
class ProbeDialog : public ScaleDialog {
 public:
  static ProbeDialog* create(std::string name, int arg) { return engine::createAndInit<ProbeDialog>(name, arg); }
  bool init(std::string n, int a) {
    name = std::move(n);
    arg = a;
    setContentSize({300, 200});
    return engine::Node::init();
  }

  std::string name;
  int arg = 0;
};

// Runs SQL on one of the databases already copied into the writable directory.
inline void execOn(const std::string& file, const std::string& sql) { test_support::runSqlOnWritable(file, sql); }

using test_support::centreOf;

class ShellTest : public test_support::LaunchedGameTest {
 protected:
  // Copies the shipped databases first, so a test can edit them before the game reads them.
  void prepareData() { GameDataPreLoader::copySqlFiles(); }

  // Probes stand in for every other module's panels (kinds 2…10) and named dialogs; the main
  // menu is the real one. Registered after the game's own list, so they win.
  void useProbes() {
    registerAllPanels();
    for (int kind = kPanelPets; kind <= kPanelWonResult; ++kind) {
      PanelRegistry::add(kind, [this, kind](int arg) -> BasePanel* {
        ProbePanel* panel = ProbePanel::create(kind, arg);
        made.push_back(panel);
        return panel;
      });
    }
    for (const char* name : {kPackageDialog, kRankingNameInputDialog, kThiefDialog}) {
      PanelRegistry::addDialog(name, [this, name](int arg) -> engine::Node* {
        ProbeDialog* dialog = ProbeDialog::create(name, arg);
        dialogs.push_back(dialog);
        return dialog;
      });
    }
  }

  // The game's launch on a window of that size; one frame is stepped.
  void launch(int width = 480, int height = 800) {
    ASSERT_NO_FATAL_FAILURE(startGame(width, height));
    host->stepFrames(1);
  }

  // The panels in the panel layer, bottom first.
  std::vector<engine::Node*> panels() const { return scene->getPanelLayer()->getChildren(); }

  std::vector<ProbePanel*> made;      // not owned; alive while on screen
  std::vector<ProbeDialog*> dialogs;  // not owned; alive while on screen
};

}  // namespace shell_fixture
