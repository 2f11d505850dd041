// The sound engines: device engine state on SDL's dummy driver, fallback to the null engine, the shared slot.
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/null/null_audio.h"
#include "engine/audio/sdl/sdl_mixer_audio.h"
#include <SDL.h>
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "support/test_env.h"

namespace engine {
namespace {

// A mono 16-bit PCM WAV of a 440 Hz tone.
std::string toneWav(float seconds) {
  const int rate = 22050;
  // The count is cut to whole samples: 3.0 seconds give 66150 samples, so 132300 bytes of data.
  const int samples = int(seconds * rate);
  std::string data;
  for (int i = 0; i < samples; ++i) {
    // A peak of 8000 stays well inside the 16-bit range, so the cast cannot overflow.
    int16_t s = int16_t(8000 * std::sin(2 * M_PI * 440 * i / rate));
    // WAV samples are little-endian, so the low byte goes first whatever the host's byte order.
    data.push_back(char(s & 0xff));
    data.push_back(char((s >> 8) & 0xff));
  }
  // Both helpers write the low byte first; 36 becomes the bytes 36, 0, 0, 0.
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // The RIFF size leaves out its own 8 bytes, so it is the 44-byte header less 8, plus the data:
  // 132336 for three seconds. The format fields must agree with the samples above: PCM, one
  // channel, 2 bytes per frame and therefore rate * 2 bytes per second.
  return "RIFF" + u32(36 + uint32_t(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(rate) +
         u32(rate * 2) + u16(2) + u16(16) + "data" + u32(uint32_t(data.size())) + data;
}

// gtest builds a fresh fixture for each test, so every test starts with its own engine and its own
// directory holding tone.wav.
class DeviceAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads the driver name when audio is initialised, so this has to come before open(). The
    // dummy driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    FileUtils::instance().setResourceRoot(dir.path());
    // A failed ASSERT in SetUp makes gtest skip the test body, so the tests can use `audio`
    // without checking it.
    ASSERT_TRUE(FileUtils::instance().writeFile(dir.path() + "tone.wav", toneWav(3.0f)));
    std::string error;
    audio = SdlMixerAudio::open(&error);
    ASSERT_NE(audio, nullptr) << error;
  }
  test_support::TempDir dir;
  // Declared after `dir`, so it is destroyed first and the engine is gone before its directory.
  std::unique_ptr<SdlMixerAudio> audio;
};

TEST_F(DeviceAudioTest, MusicPlaysPausesAndResumes) {
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->playBackgroundMusic("tone.wav", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->pauseBackgroundMusic();
  // A paused tune counts as not playing; resuming brings the same tune back without another play
  // call.
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->resumeBackgroundMusic();
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->stopBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(DeviceAudioTest, EffectsPlayPauseAllAndStopByTheirOwnId) {
  unsigned a = audio->playEffect("tone.wav");
  unsigned b = audio->playEffect("tone.wav");
  // Zero is the id of an effect that did not start. The same file played twice must give two ids,
  // since an id names one playing and not the file.
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, a);
  EXPECT_TRUE(audio->isEffectPlaying(a));
  audio->pauseAllEffects();
  EXPECT_TRUE(audio->effectsPaused());
  audio->resumeAllEffects();
  EXPECT_FALSE(audio->effectsPaused());
  audio->stopEffect(a);
  // Stopping one id leaves the other playing of the same file alone; the tone lasts three seconds,
  // far longer than these calls should take.
  EXPECT_FALSE(audio->isEffectPlaying(a));
  EXPECT_TRUE(audio->isEffectPlaying(b));
  audio->stopAllEffects();
  EXPECT_FALSE(audio->isEffectPlaying(b));
}

TEST_F(DeviceAudioTest, MissingFilesAreLoggedOncePlayNothingAndDoNotCrash) {
  LogCapture log;
  EXPECT_EQ(audio->playEffect("nope.wav"), 0u);
  // The second failure answers 0 just like the first, but adds no second log line for the same
  // name.
  EXPECT_EQ(audio->playEffect("nope.wav"), 0u);
  audio->playBackgroundMusic("nope.ogg", true);
  audio->playBackgroundMusic("nope.ogg", true);
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  EXPECT_EQ(log.count("nope.wav"), 1);
  EXPECT_EQ(log.count("nope.ogg"), 1);
}

TEST_F(DeviceAudioTest, AfterEndEveryCallIsHarmless) {
  audio->playBackgroundMusic("tone.wav", true);
  audio->end();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  EXPECT_EQ(audio->playEffect("tone.wav"), 0u);
  audio->pauseAllEffects();
  audio->resumeBackgroundMusic();
  // A second end() must be accepted too, as must the pause and resume calls made after the first.
  audio->end();
}

// SDL's disk driver writes the mixed output to a file, a little faster than real time here.
class DiskAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    // As with the driver name, the output path must be in the environment before open(). setenv
    // copies the text, so the temporary string may die after the call.
    setenv("SDL_DISKAUDIOFILE", (dir.path() + "out.raw").c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    FileUtils::instance().setResourceRoot(dir.path());
    ASSERT_TRUE(FileUtils::instance().writeFile(dir.path() + "tone.wav", toneWav(3.0f)));
    std::string error;
    audio = SdlMixerAudio::open(&error);
    ASSERT_NE(audio, nullptr) << error;
  }
  // Waits (up to 10 s: the machine may be busy with other tests) until the output has grown past
  // `bytes`, then answers it.
  std::string outputPast(size_t bytes) {
    std::string out;
    // An unreadable file counts as empty and is tried again. When the time runs out, the caller
    // gets whatever was there, which may be shorter than it asked for.
    for (int i = 0; i < 2000 && out.size() <= bytes; ++i) {
      SDL_Delay(5);
      out = FileUtils::instance().readFile(dir.path() + "out.raw").value_or("");
    }
    return out;
  }
  // Looks for any non-zero byte from `from` on. If the output ends before `from`, nothing is
  // examined and the answer is true.
  static bool silent(const std::string& out, size_t from) {
    for (size_t i = from; i < out.size(); ++i) {
      if (out[i] != 0) return false;
    }
    return true;
  }
  test_support::TempDir dir;
  std::unique_ptr<SdlMixerAudio> audio;
};

TEST_F(DiskAudioTest, AnEffectReallySoundsAndPausedMusicFallsSilent) {
  std::string before = outputPast(16 * 1024);
  EXPECT_TRUE(silent(before, 0));
  audio->playEffect("tone.wav");
  // Asks for 64 KiB beyond the silent start, which leaves room for the effect to pass through the
  // buffers and reach the file.
  std::string during = outputPast(before.size() + 64 * 1024);
  EXPECT_FALSE(silent(during, before.size()));
  audio->stopAllEffects();
  audio->playBackgroundMusic("tone.wav", true);
  audio->pauseBackgroundMusic();
  // What was mixed before the pause took hold is at most a few buffers.
  std::string paused = outputPast(during.size() + 128 * 1024);
  // The first 48 KiB after `during` may still hold sound. As the wait was for 128 KiB, more than
  // 80 KiB remain to be checked for silence.
  EXPECT_TRUE(silent(paused, during.size() + 48 * 1024));
}

TEST(AudioFallback, NoDeviceGivesTheNullEngineWithOneLogLine) {
  // SDL knows no driver of this name, so the device cannot be opened even on a machine that has
  // one.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  auto audio = createAudio(true);
  EXPECT_STREQ(audio->backendName(), "null");
  EXPECT_EQ(log.count("no sound device"), 1);
  audio->playBackgroundMusic("x.ogg", true);  // still usable
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST(AudioFallback, NotAskingForADeviceIsSilentlyNull) {
  LogCapture log;
  EXPECT_STREQ(createAudio(false)->backendName(), "null");
  // Asking for no device is a normal choice and not a failure, so there is no log line, unlike in
  // the test above.
  EXPECT_TRUE(log.lines().empty());
}

TEST(NullAudio, KeepsTheSameStateRulesAsTheDeviceEngine) {
  NullAudio a;
  a.pauseBackgroundMusic();  // nothing playing: stays not paused
  EXPECT_FALSE(a.musicPaused());
  a.playBackgroundMusic("bg.ogg", true);
  a.pauseBackgroundMusic();
  EXPECT_FALSE(a.isBackgroundMusicPlaying());
  a.playBackgroundMusic("bg2.ogg", false);  // a new tune starts unpaused
  EXPECT_TRUE(a.isBackgroundMusicPlaying());
  EXPECT_EQ(a.musicPath(), "bg2.ogg");
  // Even without a device, two playings of one file get different ids, and both are recorded.
  EXPECT_NE(a.playEffect("e.wav"), a.playEffect("e.wav"));
  EXPECT_EQ(a.playedEffects().size(), 2u);
  a.end();
  EXPECT_EQ(a.playEffect("e.wav"), 0u);
  EXPECT_FALSE(a.isBackgroundMusicPlaying());
}

TEST(SharedAudio, IsNullUntilInstalledAndNullAgainWhenCleared) {
  Audio& initial = Audio::shared();
  EXPECT_STREQ(initial.backendName(), "null");
  auto mine = std::make_unique<NullAudio>();
  // The move below empties `mine`, so the address is taken first. Once the slot is cleared, `raw`
  // is only compared and not followed.
  NullAudio* raw = mine.get();
  Audio::setShared(std::move(mine));
  EXPECT_EQ(&Audio::shared(), raw);
  Audio::setShared(nullptr);
  EXPECT_NE(&Audio::shared(), raw);
  EXPECT_STREQ(Audio::shared().backendName(), "null");
}

}  // namespace
}  // namespace engine
