// Owner of the game's audio: one looping tune, three numbered effects and the saved mute switch.
#include "app/sound_mgr.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "storage/data_manager.h"
#include "storage/sqlite_helper.h"

struct SoundMgrDeleter {
  void operator()(SoundMgr* mgr) const { delete mgr; }
};

SoundMgr* SoundMgr::theMgr() {
  // Touch the shared sound engine first: statics die in reverse order of construction, so the engine
  // outlives this manager, whose destruction ends it.
  static bool audioFirst = (engine::Audio::shared(), true);
  (void)audioFirst;
  static std::unique_ptr<SoundMgr, SoundMgrDeleter> instance(new SoundMgr());
  return instance.get();
}

SoundMgr::~SoundMgr() { engine::Audio::shared().end(); }

void SoundMgr::init() {
  const SoundConfig& config = DataManager::GetSelf()->getSoundConfig();
  music = {{0, config.musicFile}};
  effects = {{0, config.effectFile0}, {1, config.effectFile1}, {2, config.effectFile2}};

  engine::Audio& audio = engine::Audio::shared();
  if (!config.musicFile.empty()) audio.preloadBackgroundMusic(config.musicFile);
  for (const auto& [id, file] : effects) {
    if (!file.empty()) audio.preloadEffect(file);
  }
  loadLastSetting();
}

void SoundMgr::loadLastSetting() {
  SqliteHelper db("saving.db");
  const SqliteHelper::Rows rows = db.readRecord("select * from save_state");
  db.closeDB();
  int stored = 0;
  if (rows.empty() || rows.front().size() < 3) {
    ZS_LOG_WARN("SoundMgr: save_state has no row; sound stays on");
  } else {
    stored = std::atoi(rows.front()[2].c_str());
  }
  // The tune starts before the flag is applied, so a muted player's music starts paused at once.
  playBackground();
  setMute(stored == 1);
}

void SoundMgr::playBackground() {
  auto it = music.find(0);
  if (it == music.end() || it->second.empty()) return;
  engine::Audio::shared().playBackgroundMusic(it->second, true);
}

void SoundMgr::playEffect(int id) {
  if (mute) return;
  auto it = effects.find(id);
  if (it == effects.end() || it->second.empty()) return;
  engine::Audio::shared().playEffect(it->second, false);
}

void SoundMgr::setMute(bool value) {
  engine::Audio& audio = engine::Audio::shared();
  if (value) {
    audio.pauseAllEffects();
    audio.pauseBackgroundMusic();
  } else {
    audio.resumeAllEffects();
    audio.resumeBackgroundMusic();
  }
  mute = value;
  saveCurSetting();
}

void SoundMgr::saveCurSetting() {
  char sql[100];
  std::snprintf(sql, sizeof sql, "update save_state set %s = '%d' where id = 1;", "is_mute", mute ? 1 : 0);
  SqliteHelper db("saving.db");
  db.executeSql(sql);
}
