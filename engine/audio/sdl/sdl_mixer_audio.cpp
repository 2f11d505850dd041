// SDL2_mixer sound engine: device, caches and channel bookkeeping.
#include "engine/audio/sdl/sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Plays music and effects through SDL2_mixer. open() brings up SDL audio, then the mixer, and only
// then builds the object, whose open_ flag stays set until end(). A play request goes through a
// cache that loads the file on first use; an effect then takes a free channel, and channelOwner_
// ties that channel to the id handed to the caller. end() frees the cached files before it closes
// the device.
constexpr int kChannels = 16;
}

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // Formats beyond WAV are optional: a missing decoder only means those files are logged as unloadable.
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (error) *error = Mix_GetError();
    Mix_Quit();
    // Balances the SDL_InitSubSystem above, because no object exists yet whose destructor could do
    // it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // make_unique cannot reach the private constructor.
  std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio());
  audio->open_ = true;
  // Sized by the channel count the mixer reports, not by kChannels, so the loops below visit only
  // channels that exist. An entry of 0 means no owner.
  audio->channelOwner_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
  return audio;
}

SdlMixerAudio::~SdlMixerAudio() { end(); }

void SdlMixerAudio::logOnce(const std::string& path, const char* what, const char* reason) {
  if (reported_.insert(path).second) ZS_LOG_WARN("audio: cannot load %s \"%s\": %s", what, path.c_str(), reason);
}

// The key is the path as passed, so two spellings of one file are loaded twice. After end() the
// open_ check answers nullptr, which is how the play calls come to do nothing.
template <class T, class Load>
T* SdlMixerAudio::cached(std::map<std::string, T*>& cache, const std::string& path, const char* what, Load load) {
  if (!open_ || path.empty()) return nullptr;
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  const std::string full = FileUtils::instance().fullPathForFilename(path);
  T* loaded = load(full.c_str());
  if (loaded == nullptr) logOnce(path, what, Mix_GetError());
  cache[path] = loaded;  // a failure is remembered too, so it is not retried every call
  return loaded;
}

Mix_Music* SdlMixerAudio::music(const std::string& path) {
  return cached(musics_, path, "music", [](const char* full) { return Mix_LoadMUS(full); });
}

Mix_Chunk* SdlMixerAudio::chunk(const std::string& path) {
  return cached(chunks_, path, "effect", [](const char* full) { return Mix_LoadWAV(full); });
}

void SdlMixerAudio::preloadBackgroundMusic(const std::string& path) { music(path); }

void SdlMixerAudio::playBackgroundMusic(const std::string& path, bool loop) {
  Mix_Music* m = music(path);
  if (m == nullptr) return;
  if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) ZS_LOG_WARN("audio: cannot play \"%s\": %s", path.c_str(), Mix_GetError());
}

void SdlMixerAudio::stopBackgroundMusic() {
  if (open_) Mix_HaltMusic();
}

void SdlMixerAudio::pauseBackgroundMusic() {
  if (open_) Mix_PauseMusic();
}

void SdlMixerAudio::resumeBackgroundMusic() {
  if (open_) Mix_ResumeMusic();
}

bool SdlMixerAudio::isBackgroundMusicPlaying() const {
  return open_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlMixerAudio::preloadEffect(const std::string& path) { chunk(path); }

unsigned SdlMixerAudio::playEffect(const std::string& path, bool loop) {
  Mix_Chunk* c = chunk(path);
  if (c == nullptr) return 0;
  // Channel -1 takes any free one. The last argument counts extra repeats: 0 plays once, -1
  // repeats forever.
  int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (channel < 0 || static_cast<size_t>(channel) >= channelOwner_.size()) return 0;  // every channel busy
  unsigned id = nextEffectId_++;
  // Overwrites the id of an effect that finished here. If 5 ended on channel 2 and 9 now takes it,
  // stopEffect(5) finds no match and 9 plays on.
  channelOwner_[static_cast<size_t>(channel)] = id;
  return id;
}

void SdlMixerAudio::stopEffect(unsigned id) {
  if (!open_ || id == 0) return;
  for (size_t ch = 0; ch < channelOwner_.size(); ++ch) {
    if (channelOwner_[ch] == id) {
      Mix_HaltChannel(static_cast<int>(ch));
      channelOwner_[ch] = 0;
    }
  }
}

bool SdlMixerAudio::isEffectPlaying(unsigned id) const {
  if (!open_ || id == 0) return false;
  for (size_t ch = 0; ch < channelOwner_.size(); ++ch) {
    // An id stays in the table when its effect ends by itself, so the mixer has to be asked as
    // well.
    if (channelOwner_[ch] == id) return Mix_Playing(static_cast<int>(ch)) != 0;
  }
  return false;
}

bool SdlMixerAudio::effectsPaused() const {
  if (!open_) return false;
  for (size_t ch = 0; ch < channelOwner_.size(); ++ch) {
    if (Mix_Playing(static_cast<int>(ch)) && !Mix_Paused(static_cast<int>(ch))) return false;
  }
  // Counts the paused channels, so the answer is false when nothing is paused.
  return Mix_Paused(-1) > 0;
}

void SdlMixerAudio::pauseAllEffects() {
  if (open_) Mix_Pause(-1);
}

void SdlMixerAudio::resumeAllEffects() {
  if (open_) Mix_Resume(-1);
}

void SdlMixerAudio::stopAllEffects() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  channelOwner_.assign(channelOwner_.size(), 0);
}

void SdlMixerAudio::end() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [path, c] : chunks_) {
    // A null entry is a remembered load failure and has nothing to free.
    if (c) Mix_FreeChunk(c);
  }
  for (auto& [path, m] : musics_) {
    if (m) Mix_FreeMusic(m);
  }
  chunks_.clear();
  musics_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // Lets the destructor run end() again after an explicit call without freeing anything twice.
  open_ = false;
}

}  // namespace engine
