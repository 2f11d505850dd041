// The process-wide sound engine and the choice between the device engine and the null one.
#include "engine/audio/audio.h"

#include "engine/audio/null/null_audio.h"
#include "engine/audio/sdl/sdl_mixer_audio.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Keeps the one shared engine in a function-local static and decides which engine to build.
// shared() fills an empty slot with a silent engine, so it can return a reference; setShared swaps
// the content; createAudio only returns an engine and leaves installing it to the caller.
std::unique_ptr<Audio>& sharedSlot() {
  static std::unique_ptr<Audio> slot;
  return slot;
}
}  // namespace

Audio& Audio::shared() {
  auto& slot = sharedSlot();
  if (!slot) slot = std::make_unique<NullAudio>();
  return *slot;
}

void Audio::setShared(std::unique_ptr<Audio> audio) {
  auto& slot = sharedSlot();
  if (slot) slot->end();
  // Destroys the previous engine, so a reference taken from shared() must not be kept across this
  // call.
  slot = audio ? std::move(audio) : std::make_unique<NullAudio>();
}

std::unique_ptr<Audio> createAudio(bool useDevice) {
  if (!useDevice) return std::make_unique<NullAudio>();
  std::string error;
  if (auto device = SdlMixerAudio::open(&error)) return device;
  ZS_LOG_WARN("audio: no sound device (%s); playing without sound", error.c_str());
  return std::make_unique<NullAudio>();
}

}  // namespace engine
