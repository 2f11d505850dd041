// Whole stages played headless by a greedy player (largest group) at 1/60 s frames: simulated seconds per CPU second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "economy/user_info.h"
#include "engine/core/director.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "guide/guide_mgr.h"
#include "stage/stage_data_mgr.h"
#include "stage/stage_operator.h"
#include "stage/star_node.h"
#include "stage/stars_controller.h"
#include "stage/stars_erase_module.h"
#include "storage/data_manager.h"
#include "storage/game_data_pre_loader.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFramesPerStage = 60 * 60 * 20;  // a stuck stage ends the run instead of hanging it

// Answers the board as the stage screen would: a move when the round begins, the win sequence on a
// win, giving up when the steps run out.
class GreedyPlayer : public IStarsControlView {
 public:
  void onOneRoundBegan() override { canMove = !decided; }
  void onGameWin() override {
    decided = true;
    StageOperator::theOperator()->gameOverRandomReplace();
  }
  void onRunOutSteps() override {
    decided = true;
    StarsController::theModel()->gameOver(false);
  }
  void onShowGameResult(int win) override {
    finished = true;
    won = win == 1;
  }

  void begin() {
    canMove = decided = finished = won = false;
  }

  // Taps the largest group (the first in board order among equals).
  void move() {
    canMove = false;
    const std::vector<StarNode*>& stars = StarsController::theModel()->getStars();
    std::vector<StarNode*> seen;
    StarNode* best = nullptr;
    size_t bestSize = 1;
    for (StarNode* star : stars) {
      if (std::find(seen.begin(), seen.end(), star) != seen.end()) continue;
      std::vector<StarNode*> group;
      StarNode::getConnectedStars(star, group);
      seen.insert(seen.end(), group.begin(), group.end());
      if (group.size() > bestSize) {
        bestSize = group.size();
        best = star;
      }
    }
    if (best != nullptr) StarsEraseModule::theModel()->handleClick(best->getGrid());
  }

  bool canMove = false;
  bool decided = false;
  bool finished = false;
  bool won = false;
};

// A writable directory with the shipped databases, the configuration loaded and the models a stage needs.
class StageWorld {
 public:
  StageWorld() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern + "/";
    engine::FileUtils::instance().setResourceRoot(std::string(ZS_ASSETS_DIR) + "/");
    engine::FileUtils::instance().setWritablePath(dir_);
    engine::setLogLevel(engine::LogLevel::Error);
    GameDataPreLoader::copySqlFiles();
    GameDataPreLoader::LoadGameConfigs();
    UserInfo::theInfo()->init();
    StageDataMgr::theMgr()->init();
    GuideMgr::theMgr()->init();
    StarsController::theModel()->addView(&player);
  }
  ~StageWorld() {
    StarsController::theModel()->removeView(&player);
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

  // Plays the stage from its opening board to its result; answers the simulated seconds.
  double playStage(int stage) {
    StageDataMgr::theMgr()->topStage = stage;
    StarsController* controller = StarsController::theModel();
    controller->resetStage(0);
    controller->initStarsData();
    player.begin();
    controller->onOneRoundBegan();  // the opening drop has landed
    int frames = 0;
    while (!player.finished && frames < kMaxFramesPerStage) {
      if (player.canMove) player.move();
      engine::Director::getInstance()->step(kFrame);
      ++frames;
    }
    return frames * static_cast<double>(kFrame);
  }

  GreedyPlayer player;

 private:
  std::string dir_;
};

void BM_GreedyStages(benchmark::State& state) {
  StageWorld world;
  const int stages = std::max(1, DataManager::GetSelf()->getSystemConfig().stageAmount);
  srand48(2024);
  double simulated = 0.0;
  int played = 0;
  int won = 0;
  const std::clock_t cpuStart = std::clock();
  for (auto _ : state) {
    simulated += world.playStage(played % stages + 1);
    won += world.player.won ? 1 : 0;
    ++played;
  }
  const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  state.counters["simulated_s_per_cpu_s"] = cpu > 0.0 ? simulated / cpu : 0.0;
  state.counters["simulated_s_per_stage"] = played > 0 ? simulated / played : 0.0;
  state.counters["win_rate"] = played > 0 ? static_cast<double>(won) / played : 0.0;
}
BENCHMARK(BM_GreedyStages)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
