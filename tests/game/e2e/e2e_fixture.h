// The whole game on the headless host: the real launch on the shipped data, taps at screen positions, board lookups.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "app/base_panel.h"
#include "app/main_scene.h"
#include "engine/audio/audio.h"
#include "engine/audio/null/null_audio.h"
#include "engine/core/director.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/node_queries.h"
#include "engine/host/headless_host.h"
#include "engine/nodes/clipping_node.h"
#include "economy/lottery_node.h"
#include "economy/lottery_scene.h"
#include "guide/guide_view.h"
#include "stage/stars_erase_module.h"
#include "stage/star_node.h"
#include "stage/stars_controller.h"
#include "stage_view/game_fail_layer.h"
#include "stage_view/game_win_layer.h"
#include "stage_view/stage_mask_layer.h"
#include "stage_view/stage_pet_node.h"
#include "stage_view/stage_scene.h"
#include "stage_view/stage_target_panel.h"
#include "stage_view/stage_ui_layer.h"
#include "stage_view/stars_layer.h"
#include "ui/no_touch_layer.h"
#include "ui/ui_layout.h"

namespace e2e {

inline constexpr float kFrame = 1.0f / 60.0f;

using engine::centreOf;
using engine::collect;
using engine::findFirst;
using engine::shownOnScreen;

// A board cell whose piece belongs to a group a tap would erase (scanned bottom row first).
inline std::optional<LogicGrid> findTappableGroup() {
  StarsController* board = StarsController::theModel();
  for (int y = 0; y < kBoardSize; ++y) {
    for (int x = 0; x < kBoardSize; ++x) {
      StarNode* star = board->getStarNode({x, y});
      if (star != nullptr && star->canClickErase()) return LogicGrid{x, y};
    }
  }
  return std::nullopt;
}

// Runs SQL on the player's save in the writable directory (after GameDataPreLoader::copySqlFiles).
inline void execOnSave(const std::string& sql) {
  const std::string path = engine::FileUtils::instance().getWritablePath() + "saving.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK) << path;
  char* error = nullptr;
  const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(code, SQLITE_OK) << message << "\n" << sql;
}

// One integer of the player's save, read straight from saving.db in the writable directory.
inline int savedInt(const std::string& sql) {
  const std::string path = engine::FileUtils::instance().getWritablePath() + "saving.db";
  sqlite3* db = nullptr;
  int value = -1;
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      value = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return value;
}

// Every board cell whose piece belongs to a group a tap would erase, bottom row first.
inline std::vector<LogicGrid> tappableCells() {
  std::vector<LogicGrid> out;
  StarsController* board = StarsController::theModel();
  for (int y = 0; y < kBoardSize; ++y) {
    for (int x = 0; x < kBoardSize; ++x) {
      StarNode* star = board->getStarNode({x, y});
      if (star != nullptr && star->canClickErase()) out.push_back({x, y});
    }
  }
  return out;
}

// Lines of the engine log saying that shipped content could not be loaded (and so shows a placeholder).
inline std::vector<std::string> missingContentLines(const engine::LogCapture& log) {
  std::vector<std::string> out;
  for (const std::string& line : log.lines()) {
    for (const char* sign : {"cannot load", "cannot open", "is not registered", "could not be created", "no movement"}) {
      if (line.find(sign) != std::string::npos) {
        out.push_back(line);
        break;
      }
    }
  }
  return out;
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto audio = std::make_unique<engine::NullAudio>();
    audioRecorder = audio.get();
    engine::Audio::setShared(std::move(audio));
    log = std::make_unique<engine::LogCapture>();
  }

  // The real launch: the application delegate copies the shipped databases into this test's fresh
  // writable directory, loads every table and model and runs the main scene.
  void launch(int width = 480, int height = 800) {
    host = std::make_unique<engine::HeadlessHost>(width, height);
    ASSERT_TRUE(host->launch(app));
    scene = MainScene::existingScene();
    ASSERT_NE(scene, nullptr);
    step(1);
  }

  void step(int frames = 1) { host->stepFrames(frames, kFrame); }
  void stepSeconds(float seconds) { host->stepSeconds(seconds, kFrame); }

  // Steps frames until `done` holds, for at most `seconds` of game time; answers whether it held.
  bool waitUntil(const std::function<bool()>& done, float seconds) {
    const int frames = static_cast<int>(seconds / kFrame) + 1;
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      step(1);
    }
    return done();
  }

  void tapAt(const engine::Vec2& at) {
    host->tap(at.x, at.y);
    step(1);
  }
  void tap(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    tapAt(centreOf(node));
  }
  // A button (or any widget) of a layout, by id, tapped at its centre.
  void tapWidget(UiLayout* layout, int id) {
    ASSERT_NE(layout, nullptr);
    engine::Node* widget = layout->getChildById(id);
    ASSERT_NE(widget, nullptr) << layout->getPath() << " has no widget " << id;
    ASSERT_TRUE(shownOnScreen(widget)) << layout->getPath() << " widget " << id << " is hidden";
    tap(widget);
  }
  // A finger drag from one point to another in `steps` moves, one frame apart.
  void drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 6) {
    host->touchBegan(from.x, from.y);
    step(1);
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      host->touchMoved(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
      step(1);
    }
    host->touchEnded(to.x, to.y);
    step(1);
  }

  template <class T>
  T* panel() const {
    return dynamic_cast<T*>(scene->getCurrentPanel());
  }
  template <class T>
  T* dialog() const {
    return dynamic_cast<T*>(scene->getCurrentDialog());
  }
  GuideView* guideView() const { return findFirst<GuideView>(scene->getGuideLayer()); }

  // Where a board cell's piece is drawn, in design coordinates, through the live stage's board view.
  static engine::Vec2 cellOnScreen(const LogicGrid& cell) {
    StageScene* stage = StageScene::currentScene();
    if (stage == nullptr || stage->starsLayer == nullptr) return {};
    return stage->starsLayer->getClipNode()->convertToWorldSpace(StarsLayer::getPosByGrid(cell));
  }
  void tapCell(const LogicGrid& cell) { tapAt(cellOnScreen(cell)); }

  // How a stage run ended.
  enum class StageEnd { Won, Lost, Dialog, NoMove, TooLong };
  // Which group to tap next; nullopt when the player sees none.
  using MovePicker = std::function<std::optional<LogicGrid>()>;

  // The live stage answers taps again: no erase running and nothing blocking the board.
  static bool stageReady() {
    StageScene* stage = StageScene::currentScene();
    if (stage == nullptr || stage->uiLayer == nullptr) return false;
    // The target introduction claims every touch until it has flown its targets to the top bar.
    return stage->uiLayer->getNoTouchLayer()->isCanTouch() && !StarsEraseModule::theModel()->isErasing() &&
           findFirst<StageTargetPanel>(stage) == nullptr;
  }
  bool resultShown() const { return panel<GameResultLayer>() != nullptr; }

  // Plays the live stage with real taps on the board until a result panel shows or a dialog asks
  // something. A running tutorial step is followed: its group, its pet, or its target rectangle.
  StageEnd playStage(const MovePicker& pick, int maxMoves = 200) {
    for (int move = 0; move < maxMoves; ++move) {
      waitUntil([&] { return resultShown() || scene->getCurrentDialog() != nullptr || stageReady(); }, 20.f);
      // Let the refill land and the round begin before looking at the board.
      stepSeconds(0.5f);
      if (panel<GameWinLayer>() != nullptr) return StageEnd::Won;
      if (panel<GameFailLayer>() != nullptr) return StageEnd::Lost;
      if (scene->getCurrentDialog() != nullptr) return StageEnd::Dialog;
      if (!stageReady()) continue;
      if (followGuide()) continue;
      if (StageScene::currentScene()->maskLayer->isVisible()) {
        tapCell(tappableCells().empty() ? LogicGrid{3, 3} : tappableCells().front());
        continue;
      }
      const std::optional<LogicGrid> cell = pick();
      if (!cell) return StageEnd::NoMove;
      tapCell(*cell);
    }
    return StageEnd::TooLong;
  }

  // A tutorial overlay on the stage: taps what it points at. False when none is shown.
  bool followGuide() {
    GuideView* guide = guideView();
    if (guide == nullptr) return false;
    for (const LogicGrid& cell : tappableCells()) {
      if (guide->isTargetArea(cellOnScreen(cell))) {
        tapCell(cell);
        return true;
      }
    }
    std::vector<StagePetNode*> pets;
    collect(StageScene::currentScene(), pets);
    for (StagePetNode* pet : pets) {
      if (shownOnScreen(pet) && guide->isTargetArea(centreOf(pet))) {
        tap(pet);
        return true;
      }
    }
    const engine::Rect r = guide->getTargetRect();
    tapAt({r.getMidX(), r.getMidY()});
    return true;
  }

  // After a stage, keys open boxes (following the lottery's tutorial) until the start button shows;
  // then it leads to the next pre-stage panel.
  void openBoxesUntilTheWayOn() {
    for (int opened = 0; opened < 12; ++opened) {
      LotteryScene* lottery = panel<LotteryScene>();
      ASSERT_NE(lottery, nullptr);
      engine::Node* start = lottery->getBottomLayout()->getChildById(LotteryScene::kStartButtonId);
      if (start != nullptr && shownOnScreen(start) && guideView() == nullptr) break;
      if (followGuideOnPanel()) continue;
      std::vector<LotteryNode*> boxes;
      collect(lottery, boxes);
      auto closed = std::find_if(boxes.begin(), boxes.end(), [](LotteryNode* b) { return !b->isOpened(); });
      ASSERT_NE(closed, boxes.end());
      tap(*closed);
      stepSeconds(2.f);
    }
    LotteryScene* lottery = panel<LotteryScene>();
    ASSERT_NE(lottery, nullptr);
    tapWidget(lottery->getBottomLayout(), LotteryScene::kStartButtonId);
    step(30);
  }

  // A tutorial overlay on a panel: taps the middle of what it points at. False when none is shown.
  bool followGuideOnPanel() {
    GuideView* guide = guideView();
    if (guide == nullptr) return false;
    const engine::Rect r = guide->getTargetRect();
    tapAt({r.getMidX(), r.getMidY()});
    step(30);
    return true;
  }

  AppDelegate app;
  std::unique_ptr<engine::HeadlessHost> host;
  MainScene* scene = nullptr;
  engine::NullAudio* audioRecorder = nullptr;
  std::unique_ptr<engine::LogCapture> log;
};

}  // namespace e2e
