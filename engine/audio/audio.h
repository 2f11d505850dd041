// The sound engine the game talks to: looping background music and one-shot effects, behind one small interface.
#pragma once

#include <memory>
#include <string>

namespace engine {

// Paths are relative to the resource root (absolute paths are used as they are). A file that cannot be
// loaded is logged once and then plays nothing; no call ever fails loudly, because a game without sound
// must still be playable.
class Audio {
 public:
  virtual ~Audio() = default;

  virtual void preloadBackgroundMusic(const std::string& path) = 0;
  // Replaces whatever tune is playing. `loop` repeats it until stopped.
  virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
  virtual void stopBackgroundMusic() = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  // True while a tune is playing and not paused.
  virtual bool isBackgroundMusicPlaying() const = 0;

  virtual void preloadEffect(const std::string& path) = 0;
  // Starts the effect; returns an id for stopEffect, or 0 when nothing could be started.
  virtual unsigned playEffect(const std::string& path, bool loop = false) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void stopAllEffects() = 0;

  // Stops everything and releases the device; later calls do nothing.
  virtual void end() = 0;

  // "sdl-mixer" or "null", for logs and tests.
  virtual const char* backendName() const = 0;

  // The process-wide sound engine. Until a host installs one this is a null engine, so models and
  // tests can call it freely.
  static Audio& shared();
  // Installs `audio` (nullptr puts a fresh null engine back). The previous engine is ended first.
  static void setShared(std::unique_ptr<Audio> audio);
};

// Opens the sound device through SDL2_mixer when `useDevice` is set; when that is not asked for, or no
// device opens (CI, a headless machine), answers the null engine, writing one log line in the second case.
std::unique_ptr<Audio> createAudio(bool useDevice);

}  // namespace engine
