// Start-up of the data: the three database files, the configuration store, then the models in order.
#include "storage/game_data_pre_loader.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "app/sound_mgr.h"
#include "economy/game_back_end_state.h"
#include "economy/prop_manager.h"
#include "economy/thief_model.h"
#include "economy/user_info.h"
#include "guide/guide_mgr.h"
#include "pet/pet_manager.h"
#include "ranking/ranking_model.h"
#include "stage/stage_data_mgr.h"
#include "storage/data_manager.h"

namespace {

// Writes the bytes to a temporary file beside the destination and renames it into place, so an
// interrupted first launch never leaves a half-written database that later counts as present.
bool writeWhole(const std::string& dest, const std::string& bytes) {
  const std::string temp = dest + ".part";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  const bool ok = written == bytes.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || std::rename(temp.c_str(), dest.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace

void GameDataPreLoader::initGameData() {
  copySqlFiles();
  LoadGameConfigs();
  intModels();
}

void GameDataPreLoader::copySqlFiles() {
  engine::FileUtils& files = engine::FileUtils::instance();
  for (const char* name : {"config.db", "saving.db", "stage.db"}) {
    const std::string dest = files.getWritablePath() + name;
    if (FILE* existing = std::fopen(dest.c_str(), "rb")) {
      std::fclose(existing);  // an installed copy is never replaced
      continue;
    }
    const std::string source = files.fullPathForFilename(std::string("data/") + name);
    const std::optional<std::string> bytes = files.readFile(source);
    if (!bytes) {
      // Creating an empty file here would count as installed forever; leave it absent so the next
      // launch tries again.
      ZS_LOG_ERROR("cannot read the shipped database %s: not copied", source.c_str());
      continue;
    }
    if (!writeWhole(dest, *bytes)) ZS_LOG_ERROR("cannot write the database copy %s", dest.c_str());
  }
}

void GameDataPreLoader::LoadGameConfigs() { DataManager::GetSelf()->LoadData(); }

void GameDataPreLoader::intModels() {
  // The order is binding: later models read earlier ones while they initialise.
  UserInfo::theInfo()->init();
  SoundMgr::theMgr()->init();
  StageDataMgr::theMgr()->init();
  PropManager::propMgr()->loadPropData();
  PetManager::petMgr()->init();
  GuideMgr::theMgr()->init();
  RankingModel::theModel()->init();
  ThiefModel::theModel()->init();
  GameBackEndState::theModel()->init();
}
