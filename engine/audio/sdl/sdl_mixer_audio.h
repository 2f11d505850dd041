// The device sound engine on SDL2_mixer.
//
// Supports: one background tune (looping or once, pause/resume keeps its place), up to 16 effects at a
// time (WAV always; OGG/MP3/FLAC when the installed SDL2_mixer has them), files loaded once and cached by
// path, each unloadable file logged once.
// Does not: fade, pan or change volumes; an effect started while effects are paused plays at once.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace engine {

class SdlMixerAudio final : public Audio {
 public:
  // Opens the default device; answers nullptr (with the reason in `error`) when none opens.
  static std::unique_ptr<SdlMixerAudio> open(std::string* error);
  ~SdlMixerAudio() override;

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
  const char* backendName() const override { return "sdl-mixer"; }

  // Whether the effect with this id is still sounding (paused counts as sounding).
  bool isEffectPlaying(unsigned id) const;
  bool effectsPaused() const;

 private:
  SdlMixerAudio() = default;
  Mix_Music* music(const std::string& path);
  Mix_Chunk* chunk(const std::string& path);
  // The cached file at `path`, loaded by `load` (a full path in, nullptr on failure) the first time.
  template <class T, class Load>
  T* cached(std::map<std::string, T*>& cache, const std::string& path, const char* what, Load load);
  void logOnce(const std::string& path, const char* what, const char* reason);

  bool open_ = false;
  std::map<std::string, Mix_Music*> musics_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::set<std::string> reported_;
  // Which effect id owns each mixer channel, so a stale id never stops a newer effect.
  std::vector<unsigned> channelOwner_;
  unsigned nextEffectId_ = 1;
};

}  // namespace engine
