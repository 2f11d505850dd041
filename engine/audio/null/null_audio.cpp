// The null sound engine: state only, no output.
#include "engine/audio/null/null_audio.h"

namespace engine {

// Tracks playback state without opening a file or device. Play, pause, resume and stop only set
// flags, and requested paths are appended to lists in call order, repeats included. end() is
// final: preloads and plays are ignored afterwards, since nothing here clears ended_.
void NullAudio::preloadBackgroundMusic(const std::string& path) {
  if (!ended_) preloaded_.push_back(path);
}

void NullAudio::playBackgroundMusic(const std::string& path, bool loop) {
  if (ended_) return;
  musicPath_ = path;
  musicOn_ = true;
  musicLoop_ = loop;
  musicPaused_ = false;
}

void NullAudio::stopBackgroundMusic() {
  musicOn_ = false;
  musicPaused_ = false;
}

void NullAudio::pauseBackgroundMusic() {
  if (musicOn_) musicPaused_ = true;
}

// Needs no check for a tune, because isBackgroundMusicPlaying also requires musicOn_.
void NullAudio::resumeBackgroundMusic() { musicPaused_ = false; }

bool NullAudio::isBackgroundMusicPlaying() const { return musicOn_ && !musicPaused_; }

void NullAudio::preloadEffect(const std::string& path) {
  if (!ended_) preloaded_.push_back(path);
}

unsigned NullAudio::playEffect(const std::string& path, bool /*loop*/) {
  if (ended_) return 0;
  playedEffects_.push_back(path);
  // Ids start at 1, which leaves 0 to mean that nothing started.
  return nextEffectId_++;
}

void NullAudio::stopEffect(unsigned /*id*/) {}
void NullAudio::pauseAllEffects() { effectsPaused_ = true; }
void NullAudio::resumeAllEffects() { effectsPaused_ = false; }
void NullAudio::stopAllEffects() { effectsPaused_ = false; }

void NullAudio::end() {
  stopBackgroundMusic();
  ended_ = true;
}

}  // namespace engine
