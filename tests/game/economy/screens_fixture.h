// The real game launched headless on the shipped data, for tests of the shop, package, event and ranking screens.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/base_panel.h"
#include "app/main_scene.h"
#include "app/sound_mgr.h"
#include "engine/audio/audio.h"
#include "engine/audio/null/null_audio.h"
#include "engine/core/director.h"
#include "engine/core/file_utils.h"
#include "engine/host/headless_host.h"
#include "engine/nodes/menu_item.h"
#include "platform/desktop_pay_api.h"
#include "storage/game_data_pre_loader.h"
#include "storage/time_util.h"
#include "support/launched_game.h"
#include "support/sql_script.h"
#include "ui/ui_layout.h"

namespace screens_fixture {

constexpr float kFrame = 1.0f / 60.0f;

// Runs SQL on one of the databases copied into the writable directory.
inline void execOn(const std::string& file, const std::string& sql) { test_support::runSqlOnWritable(file, sql); }

using test_support::centreOf;

class ScreenTest : public test_support::LaunchedGameTest {
 protected:
  static constexpr long kStartTime = 1'800'000'000;

  void SetUp() override {
    LaunchedGameTest::SetUp();
    time_util::setFixedTime(kStartTime);
    // The shipped files, copied before the launch so each test can change rows first. Tutorials
    // are off unless a test turns them on: their overlays take every touch.
    GameDataPreLoader::copySqlFiles();
    execOn("saving.db", "update save_guide set enabled = 0 where id = 1;");
  }

  void TearDown() override { time_util::clearFixedTime(); }

  // Before the launch: every later thief shows at this place (row weights of the thief table).
  void thiefOnlyAt(int place) {
    execOn("config.db", "update thief set percent = case when thief_id = " + std::to_string(place) +
                            " then 100 else 0 end;");
  }
  // After the launch: the thief's 40 minutes pass and it shows.
  void letThiefOut() {
    time_util::setFixedTime(kStartTime + 2400);
    stepFrames(1);
  }

  // The game's own launch; the greeting gift dialog is closed and sound is on.
  void launch() {
    ASSERT_NO_FATAL_FAILURE(startGame());
    SoundMgr::theMgr()->setMute(false);
    scene->closeDialog();
    host->stepFrames(1);
  }

  void stepFrames(int n) { host->stepFrames(n, kFrame); }
  void stepSeconds(float s) { host->stepSeconds(s, kFrame); }

  void showPanel(int kind) {
    scene->showPanel(kind, 0, true);
    stepFrames(1);
  }
  void showDialog(engine::Node* dialog) {
    scene->showDialog(dialog);
    // Past the pop-in scale, so taps land where the layout says.
    stepSeconds(0.3f);
  }

  template <class T>
  T* currentPanel() const {
    return dynamic_cast<T*>(scene->getCurrentPanel());
  }
  template <class T>
  T* currentDialog() const {
    return dynamic_cast<T*>(scene->getCurrentDialog());
  }

  static engine::MenuItem* button(const UiLayout* layout, int id) {
    return layout ? dynamic_cast<engine::MenuItem*>(layout->getChildById(id)) : nullptr;
  }

  // The desktop store answers the purchase it holds; a success pays 0.5 s later.
  DesktopPayApi* store() const { return DesktopPayApi::theApi(); }
  void answerPurchase(bool yes) {
    store()->answerPurchase(yes);
    stepSeconds(0.6f);
  }
};

}  // namespace screens_fixture
