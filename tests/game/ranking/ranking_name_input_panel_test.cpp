// Ranking name dialog: the edit box, random names the confirm accepts, invalid names refused with a message box.
#include "ranking/ranking_name_input_panel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/panel_registry.h"
#include "engine/core/log.h"
#include "engine/nodes/message_box.h"
#include "game/economy/screens_fixture.h"
#include "ranking/ranking_model.h"
#include "ranking/ranking_scene.h"

namespace {

// Drives the ranking name dialog by tapping its buttons in a launched game. A test opens the
// dialog, puts a name in the edit box with the random button or refreshName(), and looks at what
// confirm makes of it. An accepted name opens the ranking in the model, closes the dialog and
// brings up the ranking panel. A refused one leaves the model and the dialog as they were and puts
// a message box on the running scene.
class RankingNameInputPanelTest : public screens_fixture::ScreenTest {
 protected:
  RankingNameInputPanel* open() {
    auto* dialog = RankingNameInputPanel::create();
    showDialog(dialog);
    return dialog;
  }
  void tapConfirm(RankingNameInputPanel* dialog) {
    tap(button(dialog->getLayout(), RankingNameInputPanel::kConfirmButtonId));
  }
  void tapRandom(RankingNameInputPanel* dialog) {
    tap(button(dialog->getLayout(), RankingNameInputPanel::kRandomButtonId));
  }
  // Looks only at the direct children of the running scene and returns the first box found; null
  // means that no message is showing.
  static engine::MessageBox* messageBox() {
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
      if (auto* box = dynamic_cast<engine::MessageBox*>(child)) return box;
    }
    return nullptr;
  }
};

TEST_F(RankingNameInputPanelTest, EditBoxSitsOnItsMarkAheadOfTheButtonsWithARandomValidName) {
  launch();
  RankingNameInputPanel* dialog = open();
  engine::EditBox* box = dialog->getEditBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getContentSize(), engine::Size(200, 50));
  EXPECT_EQ(box->getAnchorPoint(), engine::Vec2(0, 0));
  engine::Node* mark = dialog->getLayout()->getChildById(RankingNameInputPanel::kEditBoxPlaceId);
  ASSERT_NE(mark, nullptr);
  // Compared in world space, because the box and its mark may hang under different parents.
  EXPECT_EQ(box->getParent()->convertToWorldSpace(box->getPosition()),
            mark->getParent()->convertToWorldSpace(mark->getPosition()));
  EXPECT_EQ(box->getTouchPriority(), -51);
  EXPECT_EQ(box->getMaxLength(), 4);
  EXPECT_EQ(box->getDelegate(), dialog);
  EXPECT_TRUE(RankingModel::isValidName(box->getText())) << box->getText();
  EXPECT_EQ(dialog->getContentSize(), dialog->getLayout()->getContentSize());
}

TEST_F(RankingNameInputPanelTest, EveryRandomNameIsOneTheConfirmAccepts) {
  launch();
  // Seeded before the dialog opens, so that whatever draws on this generator, the opening name
  // included, repeats from run to run.
  srand48(7);
  RankingNameInputPanel* dialog = open();
  for (int i = 0; i < 40; ++i) {
    tapRandom(dialog);
    ASSERT_TRUE(RankingModel::isValidName(dialog->getEditBox()->getText())) << dialog->getEditBox()->getText();
  }
  EXPECT_TRUE(lastEffectIsZero());
  // Copied before the tap, since confirming closes the dialog that owns the edit box.
  const std::string name = dialog->getEditBox()->getText();

  tapConfirm(dialog);

  EXPECT_TRUE(RankingModel::theModel()->isOpened());
  EXPECT_EQ(RankingModel::theModel()->getMyName(), name);
  EXPECT_EQ(scene->getCurrentDialog(), nullptr);
  EXPECT_NE(currentPanel<RankingScene>(), nullptr);
  EXPECT_EQ(messageBox(), nullptr);
}

TEST_F(RankingNameInputPanelTest, InvalidNameKeepsTheDialogWithAMessageAndSavesNothing) {
  launch();
  RankingNameInputPanel* dialog = open();
  for (const char* name : {"", "a b", "ab-", "\xC3\xA9t\xC3\xA9"}) {
    SCOPED_TRACE(name);
    dialog->refreshName(name);
    // A new capture for each name, so the line logged for the previous one cannot satisfy the
    // check.
    engine::LogCapture log;
    tapConfirm(dialog);
    EXPECT_TRUE(log.contains("message box: title: invalid name"));
    engine::MessageBox* box = messageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getMessage(), "invalid name");
    EXPECT_EQ(box->getTitle(), "title");
    EXPECT_FALSE(RankingModel::theModel()->isOpened());
    EXPECT_EQ(scene->getCurrentDialog(), dialog);
    // Without closing the box and running a frame, the next pass could find this box instead of
    // its own.
    box->close();
    stepFrames(1);
  }
  EXPECT_EQ(currentPanel<RankingScene>(), nullptr);
}

TEST_F(RankingNameInputPanelTest, EditingIsReportedToTheLog) {
  launch();
  RankingNameInputPanel* dialog = open();
  engine::EditBox* box = dialog->getEditBox();
  // Two characters leave room for the inserted one under the limit of four.
  dialog->refreshName("ab");
  engine::LogCapture log;

  tap(box);
  EXPECT_TRUE(box->isEditing());
  EXPECT_TRUE(log.contains("start edit"));
  box->insertText("c");
  EXPECT_EQ(box->getText(), "abc");
  EXPECT_TRUE(log.contains("textchanged"));
  box->returnPressed();
  EXPECT_TRUE(log.contains("editboxreturn"));
  EXPECT_TRUE(log.contains("end edit"));
  // Return ends the editing but does not confirm the name.
  EXPECT_FALSE(RankingModel::theModel()->isOpened());
}

TEST_F(RankingNameInputPanelTest, ShellOpensTheRankingScreensByKindAndName) {
  launch();
  engine::Node* dialog = PanelRegistry::createDialog(kRankingNameInputDialog, 0);
  EXPECT_NE(dynamic_cast<RankingNameInputPanel*>(dialog), nullptr);
  RankingModel::theModel()->initFirstOpenRanking("Me");
  showPanel(kPanelRanking);
  EXPECT_NE(currentPanel<RankingScene>(), nullptr);
}

}  // namespace
