// Red package and thief dialogs: what they show, and the one grant their confirm button makes.
#include <gtest/gtest.h>

#include "economy/msg_notifier.h"
#include "economy/red_package_dialog.h"
#include "economy/thief_dialog.h"
#include "economy/thief_model.h"
#include "economy/user_info.h"
#include "engine/nodes/label_atlas.h"
#include "game/economy/screens_fixture.h"
#include "storage/data_manager.h"

namespace {

// Counts the calls it gets, so a test can tell a thief reported gone once from one reported twice.
class ThiefWatcher : public IMsgWatcherView {
 public:
  void onThiefDisappear() override { ++gone; }
  int gone = 0;
};

class EventDialogsTest : public screens_fixture::ScreenTest {};

TEST_F(EventDialogsTest, RedPackageShowsItsRewardAmountAndConfirmGrantsItOnce) {
  // Goods text is kind, id, amount: '0,0,50' is 50 diamonds, so the label must read "50" and the
  // purse must grow by 50.
  screens_fixture::execOn("config.db", "update rewards set red_package_reward = '0,0,50';");
  launch();
  const int diamonds = UserInfo::theInfo()->getDiamond();
  RedPackageDialog* dialog = RedPackageDialog::create();
  showDialog(dialog);
  auto* amount = dynamic_cast<engine::LabelAtlas*>(dialog->getLayout()->getChildById(RedPackageDialog::kAmountLabelId));
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->getString(), "50");
  EXPECT_EQ(dialog->getContentSize(), dialog->getLayout()->getContentSize());
  // Read after the dialog is up, so the difference checked below covers the confirm tap alone.
  const std::size_t effects = effectCount();

  engine::MenuItem* confirm = button(dialog->getLayout(), RedPackageDialog::kConfirmButtonId);
  ASSERT_NE(confirm, nullptr);
  // Confirming closes the dialog; this reference keeps the object alive for the direct
  // onConfirmClicked() call at the end.
  const engine::RefPtr<RedPackageDialog> keep(dialog);
  tap(confirm);
  EXPECT_EQ(UserInfo::theInfo()->getDiamond(), diamonds + 50);
  EXPECT_EQ(scene->getCurrentDialog(), nullptr);
  EXPECT_EQ(effectCount(), effects + 1);
  EXPECT_TRUE(lastEffectIsZero());

  // A confirm that still reaches the closed dialog pays nothing more.
  dialog->onConfirmClicked();
  EXPECT_EQ(UserInfo::theInfo()->getDiamond(), diamonds + 50);
}

TEST_F(EventDialogsTest, ThiefDialogConfirmCatchesTheThiefOnce) {
  thiefOnlyAt(5);
  launch();
  letThiefOut();
  ASSERT_TRUE(ThiefModel::theModel()->isThisPanel(5));
  ThiefWatcher watcher;
  // Added before the tap, so the notification that the confirm sends is counted.
  MsgNotifier::theModel()->addView(&watcher);
  const int food = UserInfo::theInfo()->getFood();
  ThiefDialog* dialog = ThiefDialog::create();
  showDialog(dialog);
  EXPECT_EQ(dialog->getContentSize(), dialog->getLayout()->getContentSize());
  const engine::RefPtr<ThiefDialog> keep(dialog);

  tap(button(dialog->getLayout(), ThiefDialog::kConfirmButtonId));

  EXPECT_EQ(ThiefModel::theModel()->getPlace(), ThiefModel::kPlaceNone);
  EXPECT_EQ(ThiefModel::theModel()->getLastTime(), kStartTime + 2400);
  const GoodsData& reward = DataManager::GetSelf()->getRewardsConfig().thiefReward;
  // The next check reads the food balance, which says something about the reward only if its kind
  // is food; another kind in the row stops the test here.
  ASSERT_EQ(reward.kind, 1);  // food in the shipped rewards row
  EXPECT_EQ(UserInfo::theInfo()->getFood(), food + reward.amount);
  EXPECT_EQ(watcher.gone, 1);
  EXPECT_EQ(scene->getCurrentDialog(), nullptr);
  EXPECT_TRUE(lastEffectIsZero());

  // The thief is already caught and the dialog closed, so a second confirm must add no food and
  // send no second notification.
  dialog->onConfirmClicked();
  EXPECT_EQ(UserInfo::theInfo()->getFood(), food + reward.amount);
  EXPECT_EQ(watcher.gone, 1);
  MsgNotifier::theModel()->removeView(&watcher);
}

}  // namespace
