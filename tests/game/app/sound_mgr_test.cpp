// Sound manager: file maps from the second sound row, the saved mute switch and what reaches the audio engine.
#include "app/sound_mgr.h"

#include "app/app_delegate.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio.h"
#include "engine/audio/null/null_audio.h"
#include "engine/core/log.h"
#include "game/economy/model_db_fixture.h"

namespace {

// Runs the sound manager on freshly installed model databases and a recording audio engine, then
// compares what reached the engine and what was saved. SetUp puts in a new recorder for each test,
// and it has to be there before init, which preloads files and starts the music.
// launchWithMuteCell prepares the save and then calls init; tests that need missing rows install
// their own data and call init themselves.
class SoundMgrTest : public ::testing::Test {
 protected:
  // The null engine records every call; it stays installed for the whole test process.
  void SetUp() override {
    auto audio = std::make_unique<engine::NullAudio>();
    // The raw pointer is taken before the move empties audio. The engine owns the recorder from
    // then on, so this pointer holds until the next setShared.
    recorder = audio.get();
    engine::Audio::setShared(std::move(audio));
  }

  void launchWithMuteCell(int isMute) {
    model_fixture::install("", "update save_state set is_mute = " + std::to_string(isMute) + " where id = 1;");
    SoundMgr::theMgr()->init();
  }

  engine::NullAudio* recorder = nullptr;
};

TEST_F(SoundMgrTest, InitUsesTheSecondSoundRowAndPreloadsEveryFile) {
  launchWithMuteCell(0);
  SoundMgr* mgr = SoundMgr::theMgr();
  EXPECT_EQ(mgr->musicFiles().at(0), "sound/music.ogg");
  EXPECT_EQ(mgr->effectFiles().at(0), "sound/click.wav");
  EXPECT_EQ(mgr->effectFiles().at(1), "sound/ring.wav");
  EXPECT_EQ(mgr->effectFiles().at(2), "sound/pop.wav");
  const std::vector<std::string> expected{"sound/music.ogg", "sound/click.wav", "sound/ring.wav",
                                          "sound/pop.wav"};
  // Comparing whole vectors also fixes the order, music first and then effects by id, and rules
  // out a file loaded twice.
  EXPECT_EQ(recorder->preloaded(), expected);
  EXPECT_EQ(recorder->musicPath(), "sound/music.ogg");
  EXPECT_TRUE(recorder->musicLooping());
  EXPECT_FALSE(recorder->musicPaused());
  EXPECT_FALSE(mgr->isMute());
}

TEST_F(SoundMgrTest, SavedMuteStartsTheMusicPausedAndPlaysNoEffect) {
  launchWithMuteCell(1);
  SoundMgr* mgr = SoundMgr::theMgr();
  EXPECT_TRUE(mgr->isMute());
  // Even when muted the tune is started and then held paused, so unmuting has something to resume.
  EXPECT_EQ(recorder->musicPath(), "sound/music.ogg");
  EXPECT_TRUE(recorder->musicPaused());
  mgr->playEffect(0);
  EXPECT_TRUE(recorder->playedEffects().empty());

  // An effect asked for while muted is dropped, not held back for later.
  mgr->setMute(false);
  EXPECT_TRUE(recorder->playedEffects().empty());
  EXPECT_FALSE(recorder->musicPaused());
  EXPECT_EQ(model_fixture::savedCell("save_state", "is_mute"), "0");
}

TEST_F(SoundMgrTest, ComingBackFromTheBackgroundResumesMusicOnlyWhenNotMuted) {
  for (int isMute : {0, 1}) {
    // Both passes share one recorder, so the second starts from the state the first left behind,
    // and init has to set the music state anew.
    launchWithMuteCell(isMute);
    AppDelegate app;
    app.applicationDidEnterBackground();
    EXPECT_TRUE(recorder->musicPaused());
    app.applicationWillEnterForeground();
    EXPECT_EQ(recorder->musicPaused(), isMute == 1) << "mute " << isMute;
  }
}

TEST_F(SoundMgrTest, MutingPausesEverythingAndSavesTheFlag) {
  launchWithMuteCell(0);
  SoundMgr::theMgr()->setMute(true);
  // Read back from the database right after the call: setMute saves at once, not at exit.
  EXPECT_EQ(model_fixture::savedCell("save_state", "is_mute"), "1");
  EXPECT_TRUE(recorder->effectsPaused());
  EXPECT_TRUE(recorder->musicPaused());
  // Unmuting resumes the same tune rather than starting another.
  SoundMgr::theMgr()->setMute(false);
  EXPECT_FALSE(recorder->musicPaused());
  EXPECT_EQ(recorder->musicPath(), "sound/music.ogg");
}

TEST_F(SoundMgrTest, PlayEffectPlaysTheNumberedFileOnceAndIgnoresUnknownIds) {
  launchWithMuteCell(0);
  SoundMgr::theMgr()->playEffect(2);
  SoundMgr::theMgr()->playEffect(0);
  // Only ids 0 to 2 have files, so 7 adds nothing and the record holds pop, then click, in the
  // order asked.
  SoundMgr::theMgr()->playEffect(7);
  const std::vector<std::string> expected{"sound/pop.wav", "sound/click.wav"};
  EXPECT_EQ(recorder->playedEffects(), expected);
}

TEST_F(SoundMgrTest, MissingSaveRowKeepsSoundOn) {
  model_fixture::install("", "delete from save_state;");
  // The capture has to exist before init, or the message about the missing row would go
  // unrecorded.
  engine::LogCapture log;
  SoundMgr::theMgr()->init();
  EXPECT_FALSE(SoundMgr::theMgr()->isMute());
  EXPECT_TRUE(log.contains("save_state has no row"));
  SoundMgr::theMgr()->playEffect(0);
  EXPECT_EQ(recorder->playedEffects().size(), 1u);
}

TEST_F(SoundMgrTest, EmptySoundTableGivesNoFilesAndNoCrash) {
  model_fixture::install("delete from sound;");
  SoundMgr::theMgr()->init();
  // With no sound rows even id 0 is unknown, so the call is dropped like any other id without a
  // file.
  SoundMgr::theMgr()->playEffect(0);
  EXPECT_TRUE(recorder->preloaded().empty());
  EXPECT_TRUE(recorder->playedEffects().empty());
  EXPECT_TRUE(recorder->musicPath().empty());
}

}  // namespace
