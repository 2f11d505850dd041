// Headless stage test bench: fixture databases from SQL, a board written as text, 1/60 s frames and a log of every notification.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "economy/user_info.h"
#include "engine/core/file_utils.h"
#include "guide/guide_mgr.h"
#include "stage/i_star_view.h"
#include "stage/logic_grid.h"
#include "stage/stage_data_mgr.h"
#include "stage/stage_operator.h"
#include "stage/star_node.h"
#include "stage/stars_controller.h"
#include "stage/stars_erase_module.h"
#include "stage_view/stage_layers_mgr.h"
#include "storage/data_manager.h"
#include "storage/game_data_pre_loader.h"
#include "support/sql_script.h"

namespace stage_test {

constexpr float kFrame = 1.0f / 60.0f;

inline std::string cellText(const LogicGrid& g) {
  return "(" + std::to_string(g.x) + "," + std::to_string(g.y) + ")";
}

// Every notification of the three observer interfaces, with the frame it arrived in.
class Recorder : public IStarsControlView, public IStageDataView, public IStageLayer {
 public:
  struct Event {
    std::string what;
    int frame;
  };

  explicit Recorder(const int* frameCounter) : frame_(frameCounter) {}

  void attach() {
    StarsController::theModel()->addView(this);
    StageDataMgr::theMgr()->addView(this);
    StageLayersMgr::theMgr()->addLayer(this);
  }
  void detach() {
    StarsController::theModel()->removeView(this);
    StageDataMgr::theMgr()->removeView(this);
    StageLayersMgr::theMgr()->removeLayer(this);
  }

  // IStarsControlView
  void onCreateNewStar(StarNode* star) override {
    created.push_back(star);
    add("create" + cellText(star->getGrid()));
  }
  void onStarRemove() override { add("remove"); }
  void onShowGameResult(int win) override { add("result " + std::to_string(win)); }
  void onRunOutSteps() override { add("runOutSteps"); }
  void onGameWin() override { add("gameWin"); }
  void onOneRoundBegan() override { add("roundBegan"); }
  void onOneRoundEnd() override { add("roundEnd"); }
  void onDesignatedStarChanged(int type, int color, int rounds) override {
    add("designated " + std::to_string(type) + "," + std::to_string(color) + "," + std::to_string(rounds));
  }
  // IStageDataView
  void onStepsChanged() override { add("steps " + std::to_string(StageDataMgr::theMgr()->curStep)); }
  void onScoreChanged() override { add("score " + std::to_string(StageDataMgr::theMgr()->curScore)); }
  // IStageLayer
  void onLinkErase(int count) override { add("linkErase " + std::to_string(count)); }
  void onEraseStarsStart() override { add("eraseStart"); }
  void onEraseStarsEnd() override { add("eraseEnd"); }
  void onExplodeGrid(const LogicGrid& cell) override { add("explode" + cellText(cell)); }

  void clear() {
    events.clear();
    created.clear();
  }

  // Names only, optionally keeping just those that start with one of the prefixes.
  std::vector<std::string> names(const std::vector<std::string>& prefixes = {}) const {
    std::vector<std::string> out;
    for (const Event& e : events)
      if (matches(e.what, prefixes)) out.push_back(e.what);
    return out;
  }
  // Frame of the n-th (from 0) event with that exact name; -1 when there is none.
  int frameOf(const std::string& what, int nth = 0) const {
    for (const Event& e : events)
      if (e.what == what && nth-- == 0) return e.frame;
    return -1;
  }
  int count(const std::string& what) const {
    int n = 0;
    for (const Event& e : events) n += e.what == what ? 1 : 0;
    return n;
  }

  std::vector<Event> events;
  std::vector<StarNode*> created;  // in creation order; valid while they are on the board

 private:
  static bool matches(const std::string& what, const std::vector<std::string>& prefixes) {
    if (prefixes.empty()) return true;
    for (const std::string& p : prefixes)
      if (what.rfind(p, 0) == 0) return true;
    return false;
  }
  void add(std::string what) { events.push_back({std::move(what), *frame_}); }

  const int* frame_;
};

// Stands in for a piece's view: remembers what the piece asked of it.
class FakeStarView : public IStarView {
 public:
  void doMove(const LogicGrid& cell) override { moves.push_back(cell); }
  void removeSelf(bool withEffect) override { removals.push_back(withEffect); }
  std::vector<LogicGrid> moves;
  std::vector<bool> removals;
};

// Cell tokens of a board row, separated by blanks: a digit 1…5 is a normal piece of that colour;
// O<c> bounce ball, V<c> dead vine, L<c> live vine, T stump, B bomb, I iron, D diamond, K key,
// S stone 1, M stone 2, N stone 3; or any "type,colour" pair. "." is a background piece whose colour
// never matches a neighbour's, so the background forms no group.
inline std::string tokenToCell(const std::string& token, int x, int y) {
  if (token == ".") return "1," + std::to_string((x + 2 * y) % 5 + 1);
  if (token.find(',') != std::string::npos) return token;
  const char kind = token[0];
  const std::string colour = token.size() > 1 ? token.substr(1) : "0";
  switch (kind) {
    case 'O': return "2," + colour;
    case 'V': return "3," + colour;
    case 'L': return "4," + colour;
    case 'T': return "5,0";
    case 'B': return "6,0";
    case 'I': return "7,0";
    case 'D': return "8,0";
    case 'K': return "9,0";
    case 'S': return "10,0";
    case 'M': return "11,0";
    case 'N': return "12,0";
    default: return "1," + token;
  }
}

// The default piece types: normal pieces and balls link with both, vines, stones, diamonds, keys and
// stumps go when a tapped neighbour goes (erase type 2), iron resists area erases (erase type 4).
constexpr const char* kStarsTable = R"SQL(
DROP TABLE IF EXISTS stars;
CREATE TABLE stars (type INTEGER, title TEXT, score INTEGER, born_animation TEXT, res_path TEXT,
                    explosion_path TEXT, link_types TEXT, erase_types TEXT);
INSERT INTO stars VALUES
  (1, 'star', 10, '', 'star.png', 'spark.png', '1,2', ''),
  (2, 'ball', 20, 'ball.ExportJson', 'ball.png', '', '1,2', ''),
  (3, 'dead vine', 30, '', 'vine_dead.png', '', '', '2'),
  (4, 'live vine', 40, '', 'vine_live.png', '', '', '2'),
  (5, 'stump', 50, '', 'stump.png', '', '', '2'),
  (6, 'bomb', 60, '', 'bomb.png', '', '', ''),
  (7, 'iron', 70, '', 'iron.png', '', '', '4'),
  (8, 'diamond', 80, '', 'diamond.png', '', '', '2'),
  (9, 'key', 90, '', 'key.png', '', '', '2'),
  (10, 'stone 1', 100, '', 'stone1.png', '', '', '2'),
  (11, 'stone 2', 110, '', 'stone2.png', '', '', '2'),
  (12, 'stone 3', 120, '', 'stone3.png', '', '', '2');
)SQL";

constexpr const char* kStageTables = R"SQL(
DROP TABLE IF EXISTS stages_config;
CREATE TABLE stages_config (id INTEGER, target_kind INTEGER, target_score INTEGER, target_list TEXT,
                            step_limit INTEGER, directions TEXT, recommend_pets TEXT, win_reward TEXT,
                            fail_reward TEXT);
DROP TABLE IF EXISTS stars_loader;
CREATE TABLE stars_loader (id INTEGER, stage INTEGER, type INTEGER, min_score INTEGER, percent INTEGER,
                           count INTEGER);
DROP TABLE IF EXISTS erase_bonus;
CREATE TABLE erase_bonus (id INTEGER, link_count INTEGER, bonus INTEGER);
INSERT INTO erase_bonus VALUES (1, 2, 0), (2, 3, 1), (3, 4, 2), (4, 5, 3), (5, 6, 4);
DROP TABLE IF EXISTS game_win_bonus;
CREATE TABLE game_win_bonus (id INTEGER, goods_type INTEGER, percent INTEGER, amount INTEGER);
INSERT INTO game_win_bonus VALUES (1, 1, 100, 20);
)SQL";

// One stage row for the fixture; stage ids are given in order from 1.
struct StageRow {
  int targetKind = 0;
  int targetScore = 0;
  std::string targetList;
  int stepLimit = 20;
  std::string directions = "1";
};

class StageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    GameDataPreLoader::copySqlFiles();
    exec("config.db", kStarsTable);
    exec("stage.db", kStageTables);
    setStageAmount(1);
  }

  void TearDown() override { recorder.detach(); }

  static void exec(const std::string& file, const std::string& sql) { test_support::runSqlOnWritable(file, sql); }

  static void setStageAmount(int n) { exec("config.db", "UPDATE system SET stage_amount = " + std::to_string(n) + ";"); }

  static void addStage(int id, const StageRow& row) {
    std::ostringstream sql;
    sql << "INSERT INTO stages_config VALUES (" << id << ", " << row.targetKind << ", " << row.targetScore << ", '"
        << row.targetList << "', " << row.stepLimit << ", '" << row.directions << "', '', '0,0,0', '0,0,0');";
    exec("stage.db", sql.str());
  }

  // rows[0] is the top row (y = 7); missing rows are background.
  static void setBoard(int stage, const std::vector<std::string>& rows) {
    const std::string table = "stage" + std::to_string(stage) + "_stars";
    std::ostringstream sql;
    sql << "DROP TABLE IF EXISTS " << table << "; CREATE TABLE " << table
        << " (c0 TEXT, c1 TEXT, c2 TEXT, c3 TEXT, c4 TEXT, c5 TEXT, c6 TEXT, c7 TEXT);";
    for (int r = 0; r < kBoardSize; ++r) {
      std::istringstream tokens(r < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(r)] : "");
      std::vector<std::string> cells;
      std::string token;
      while (tokens >> token) cells.push_back(token);
      sql << "INSERT INTO " << table << " VALUES (";
      for (int x = 0; x < kBoardSize; ++x) {
        const std::string t = x < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(x)] : ".";
        sql << (x ? ", '" : "'") << tokenToCell(t, x, kBoardSize - 1 - r) << "'";
      }
      sql << ");";
    }
    exec("stage.db", sql.str());
  }

  static void setSave(int topStage, int failState) {
    exec("saving.db", "UPDATE save_cur_stage SET top_stage = " + std::to_string(topStage) +
                          ", fail_state = " + std::to_string(failState) + " WHERE id = 1;");
  }

  static int readSave(const char* column) {
    const std::string path = engine::FileUtils::instance().getWritablePath() + "saving.db";
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = std::string("SELECT ") + column + " FROM save_cur_stage WHERE id = 1";
    int value = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
      value = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
  }

  // Loads the configuration and the models a stage needs, as the launch does, then resets and fills the board.
  void startStage() {
    loadGame();
    beginStage();
  }

  // Stage 1 on that board with a target no single move reaches, so a move never ends the stage.
  void startOpenStage(const std::vector<std::string>& board) {
    StageRow row;
    row.targetScore = 100000;
    addStage(1, row);
    setBoard(1, board);
    startStage();
  }

  void loadGame() {
    GameDataPreLoader::LoadGameConfigs();
    UserInfo::theInfo()->init();
    StageDataMgr::theMgr()->init();
    GuideMgr::theMgr()->init();
  }

  void beginStage() {
    StarsController::theModel()->resetStage(0);
    StarsController::theModel()->initStarsData();
    recorder.attach();
  }

  // One engine frame of 1/60 s.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      ++frame;
      engine::Director::getInstance()->step(kFrame);
    }
  }

  // Steps until the erase runners have nothing left (bounded).
  void settle(int maxFrames = 60 * 30) {
    for (int i = 0; i < maxFrames; ++i) step();
  }

  // Gives every piece now on the board a fake view; answers the view of each piece.
  FakeStarView* viewOf(StarNode* star) {
    for (auto& entry : views)
      if (entry.first == star) return entry.second.get();
    views.emplace_back(star, std::make_unique<FakeStarView>());
    star->setView(views.back().second.get());
    return views.back().second.get();
  }
  void attachViews() {
    for (StarNode* star : StarsController::theModel()->getStars()) viewOf(star);
  }

  static StarNode* at(int x, int y) { return StarsController::theModel()->getStarNode({x, y}); }
  static int typeAt(int x, int y) {
    const StarNode* s = at(x, y);
    return s ? s->getType() : 0;
  }

  // Seconds between two frames.
  static double seconds(int fromFrame, int toFrame) { return (toFrame - fromFrame) * static_cast<double>(kFrame); }

  int frame = 0;
  Recorder recorder{&frame};
  std::vector<std::pair<StarNode*, std::unique_ptr<FakeStarView>>> views;
};

// Frame times come from float accumulation: a documented time may land one frame either way.
#define EXPECT_AT_SECONDS(fromFrame, toFrame, expected)                                              \
  EXPECT_NEAR(::stage_test::StageFixture::seconds((fromFrame), (toFrame)), (expected),              \
              ::stage_test::kFrame + 1e-4)                                                           \
      << "frames " << (fromFrame) << " -> " << (toFrame)

}  // namespace stage_test
