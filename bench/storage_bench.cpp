// Start-up cost of the data layer on the shipped databases: first launch (copy, then load) and a warm launch.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "storage/data_manager.h"
#include "storage/game_data_pre_loader.h"

namespace {

namespace fs = std::filesystem;

std::string makeTempDir() {
  std::string pattern = (fs::temp_directory_path() / "zs-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern + "/";
}

void setUp(const std::string& writable) {
  engine::setLogLevel(engine::LogLevel::Warning);
  engine::FileUtils::instance().setResourceRoot(std::string(ZS_ASSETS_DIR) + "/");
  engine::FileUtils::instance().setWritablePath(writable);
}

// The data part of start-up: put the files in place, then load every configuration table.
void loadData() {
  GameDataPreLoader::copySqlFiles();
  GameDataPreLoader::LoadGameConfigs();
}

void BM_FirstLaunch(benchmark::State& state) {
  const std::string root = makeTempDir();
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string writable = root + std::to_string(run++) + "/";
    setUp(writable);
    state.ResumeTiming();
    loadData();
    benchmark::DoNotOptimize(DataManager::GetSelf()->getStageConfigs().size());
  }
  fs::remove_all(root);
}
BENCHMARK(BM_FirstLaunch)->Unit(benchmark::kMillisecond);

void BM_WarmLaunch(benchmark::State& state) {
  const std::string writable = makeTempDir();
  setUp(writable);
  loadData();  // the first launch has already copied the files
  for (auto _ : state) {
    loadData();
    benchmark::DoNotOptimize(DataManager::GetSelf()->getStageConfigs().size());
  }
  fs::remove_all(writable);
}
BENCHMARK(BM_WarmLaunch)->Unit(benchmark::kMillisecond);

// One opening board, read from stage.db each time a stage starts.
void BM_OpeningBoard(benchmark::State& state) {
  const std::string writable = makeTempDir();
  setUp(writable);
  loadData();
  StageStarRows rows;
  for (auto _ : state) benchmark::DoNotOptimize(DataManager::GetSelf()->getNewStageStarsData(rows, 5));
  fs::remove_all(writable);
}
BENCHMARK(BM_OpeningBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
