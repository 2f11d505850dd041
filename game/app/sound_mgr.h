// Owner of the game's audio: one looping tune, three numbered effects and the saved mute switch.
#pragma once

#include <map>
#include <string>

class SoundMgr final {
 public:
  static SoundMgr* theMgr();

  // Start-up, after the configuration store has loaded: file maps, preloading, the saved mute flag.
  void init();
  void loadLastSetting();
  void playBackground();
  // Nothing while muted; an id without a file plays nothing.
  void playEffect(int id);
  void setMute(bool mute);
  void saveCurSetting();
  bool isMute() const { return mute; }

  const std::map<int, std::string>& musicFiles() const { return music; }
  const std::map<int, std::string>& effectFiles() const { return effects; }

 private:
  SoundMgr() = default;
  ~SoundMgr();
  friend struct SoundMgrDeleter;

  bool mute = true;
  std::map<int, std::string> music;
  std::map<int, std::string> effects;
};
