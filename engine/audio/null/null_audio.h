// A sound engine that plays nothing but remembers what it was asked, for headless runs and logic tests.
//
// Supports: every Audio call, with the same state rules as the device engine (pause, resume, stop).
// Does not: produce any sound, or notice missing files (it never opens them).
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace engine {

class NullAudio final : public Audio {
 public:
  void preloadBackgroundMusic(const std::string& path) override;
  void playBackgroundMusic(const std::string& path, bool loop) override;
  void stopBackgroundMusic() override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override;

  void preloadEffect(const std::string& path) override;
  unsigned playEffect(const std::string& path, bool loop = false) override;
  void stopEffect(unsigned id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;

  void end() override;
  const char* backendName() const override { return "null"; }

  // What a test can look at.
  const std::string& musicPath() const { return musicPath_; }
  bool musicLooping() const { return musicLoop_; }
  bool musicPaused() const { return musicPaused_; }
  bool effectsPaused() const { return effectsPaused_; }
  const std::vector<std::string>& playedEffects() const { return playedEffects_; }
  const std::vector<std::string>& preloaded() const { return preloaded_; }
  bool ended() const { return ended_; }

 private:
  std::string musicPath_;
  bool musicOn_ = false;
  bool musicLoop_ = false;
  bool musicPaused_ = false;
  bool effectsPaused_ = false;
  unsigned nextEffectId_ = 1;
  std::vector<std::string> playedEffects_;
  std::vector<std::string> preloaded_;
  bool ended_ = false;
};

}  // namespace engine
