// Pause and fail-hint dialogs: sound buttons, resume, the way home, the gift package, closing the hint.
#include "stage_view/pause_dialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/menu_scene.h"
#include "app/sound_mgr.h"
#include "platform/desktop_pay_api.h"
#include "stage_view/fail_hit_dialog.h"
#include "game/stage_view/stage_ui_fixture.h"

namespace {

using stage_ui_test::StageUiTest;

// The tests open the dialog over a running stage, tap its buttons through the layout and then look
// at what is left on screen. Playing the stage comes first, since resume and home are judged by
// what happens to it.
class PauseDialogTest : public StageUiTest {
 protected:
  PauseDialog* openPause() {
    main->showDialog(PauseDialog::create());
    // Past the pop-in, so taps land where the layout says.
    stepSeconds(0.3f);
    return dialogOf<PauseDialog>();
  }
  // Finds the button in the dialog open at that moment, without a null check, so it must not be
  // called once a tap has closed the dialog.
  engine::Node* button(int id) const { return dialogOf<PauseDialog>()->getLayout()->getChildById(id); }
};

TEST_F(PauseDialogTest, OnlyTheButtonThatFlipsTheSoundShowsAndTappingItFlipsIt) {
  playStage();
  for (bool muted : {false, true}) {
    SCOPED_TRACE(muted);
    SoundMgr::theMgr()->setMute(muted);
    ASSERT_NE(openPause(), nullptr);
    // The button shown is the one for the opposite state: with sound on only mute is visible, with
    // sound off only sound-on is.
    EXPECT_EQ(button(PauseDialog::kMuteButton)->isVisible(), !muted);
    EXPECT_EQ(button(PauseDialog::kSoundOnButton)->isVisible(), muted);
    tapNode(button(muted ? PauseDialog::kSoundOnButton : PauseDialog::kMuteButton));
    EXPECT_EQ(SoundMgr::theMgr()->isMute(), !muted);
    EXPECT_EQ(button(PauseDialog::kMuteButton)->isVisible(), muted);
    EXPECT_EQ(button(PauseDialog::kSoundOnButton)->isVisible(), !muted);
    // The dialog stays open.
    EXPECT_NE(dialogOf<PauseDialog>(), nullptr);
    // Closes the dialog so that the next round builds a new one, which must pick up the other
    // sound state when it opens.
    main->closeDialog();
  }
}

TEST_F(PauseDialogTest, ResumeClosesTheDialogAndTheStageGoesOn) {
  playStage();
  ASSERT_NE(openPause(), nullptr);
  tapNode(button(PauseDialog::kResumeButton));
  EXPECT_EQ(main->getCurrentDialog(), nullptr);
  // Comparing with the stage from the fixture shows that the old scene goes on and no new one was
  // opened.
  EXPECT_EQ(panelOf<StageScene>(), stage);
}

TEST_F(PauseDialogTest, HomeLeavesTheStageForTheMainMenuAndReportsItLost) {
  playStage();
  ASSERT_NE(openPause(), nullptr);
  tapNode(button(PauseDialog::kHomeButton));
  EXPECT_EQ(main->getCurrentDialog(), nullptr);
  EXPECT_NE(panelOf<MenuScene>(), nullptr);
  EXPECT_EQ(StageScene::currentScene(), nullptr);
  // The analytics log may hold earlier events, so only its last line is judged. It must name
  // endStage and carry false, which reports the stage as not won.
  std::ifstream log(DesktopPayApi::analyticsLogPath());
  std::string line, last;
  while (std::getline(log, line)) last = line;
  EXPECT_NE(last.find("endStage"), std::string::npos) << last;
  EXPECT_NE(last.find("false"), std::string::npos) << last;
}

TEST_F(PauseDialogTest, TheGiftPackageClosesTheDialogOnlyWhenBought) {
  playStage();
  // Refusing comes first because it leaves the dialog open, while buying closes it.
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    ASSERT_NE(openPause(), nullptr);
    tapNode(button(PauseDialog::kBuyButton));
    // The purchase stays pending until the test answers it, so both answers can be played through
    // without a real shop.
    ASSERT_TRUE(DesktopPayApi::theApi()->pendingPurchase().has_value());
    DesktopPayApi::theApi()->answerPurchase(yes);
    stepSeconds(0.6f);
    EXPECT_EQ(dialogOf<PauseDialog>() != nullptr, !yes);
  }
}

TEST_F(StageUiTest, ClosingTheFailHintRunsItsCallbackOnceAndCloses) {
  playStage();
  FailHitDialog* hint = FailHitDialog::create();
  // The callback holds this counter by reference. Counting, instead of setting a flag, would
  // reveal a second call.
  int closed = 0;
  hint->onClosed = [&] { ++closed; };
  main->showDialog(hint);
  stepSeconds(0.3f);
  tapNode(hint->getLayout()->getChildById(FailHitDialog::kCloseButton));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(main->getCurrentDialog(), nullptr);
}

}  // namespace
