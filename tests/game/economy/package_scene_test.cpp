// Pet package panel: the package 3 offer, leaving by cancel, back key or purchase, and catching the thief on it.
#include "economy/package_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/menu_scene.h"
#include "app/panel_registry.h"
#include "economy/msg_notifier.h"
#include "economy/package_model.h"
#include "economy/thief_dialog.h"
#include "economy/thief_model.h"
#include "economy/user_info.h"
#include "game/economy/screens_fixture.h"
#include "pet/pet_manager.h"
#include "storage/data_manager.h"

namespace {

// Opens the pet package panel in a running main scene and follows the ways out of it and the thief
// that may appear on it. The panel holds a PackageDialog as its own child, not in the scene's
// dialog slot, so that slot stays free for the thief's dialog or another offer. While open, the
// panel is listed with both MsgNotifier and the touch dispatcher. A tap on the visible thief goes
// to the thief and not to the offer beneath it, and ThiefModel holds the place where the thief is.
constexpr int kPetPackagePurchase = 6;

// Counts the pet package message, to show that a purchase reaches watchers other than the panel.
class PetPackageWatcher : public IMsgWatcherView {
 public:
  void onPetPackageBuy() override { ++bought; }
  int bought = 0;
};

class PackageSceneTest : public screens_fixture::ScreenTest {
 protected:
  PackageScene* openPanel() {
    showPanel(kPanelPetPackage);
    // Waits for the pop-in to end, so that taps and positions refer to the offer at its final
    // size.
    stepSeconds(0.3f);  // the offer's pop-in
    return currentPanel<PackageScene>();
  }
  // Launches with every thief showing at `place`, opens this panel and lets the thief out.
  PackageScene* openWithThiefAt(int place) {
    // The place is fixed before launch() and the thief let out only once the panel is open, so the
    // panel learns of the thief by being told, not while it is being built.
    thiefOnlyAt(place);
    launch();
    PackageScene* panel = openPanel();
    letThiefOut();
    return panel;
  }
  void tapThief(PackageScene* panel) { tap(panel->getThief()); }
  // True only if the panel is in the notifier's list and also a touch delegate.
  bool registered(PackageScene* panel) const {
    const auto& views = MsgNotifier::theModel()->views();
    return std::find(views.begin(), views.end(), panel) != views.end() &&
           engine::Director::getInstance()->getTouchDispatcher()->hasDelegate(panel);
  }
};

TEST_F(PackageSceneTest, ShowsThePetPackageCentredWithTheThiefLowOnIt) {
  launch();
  PackageScene* panel = openPanel();
  ASSERT_NE(panel, nullptr);
  PackageDialog* dialog = panel->getDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getPackageIndex(), 3);
  EXPECT_EQ(dialog->getParent(), panel);
  // With the anchor in the middle, the position checked next is the dialog's centre, so half the
  // panel's size centres it.
  EXPECT_EQ(dialog->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  EXPECT_EQ(dialog->getPosition(), engine::Vec2(panel->getContentSize().width / 2, panel->getContentSize().height / 2));

  engine::Sprite* thief = panel->getThief();
  ASSERT_NE(thief, nullptr);
  EXPECT_EQ(thief->getFile(), PackageScene::kThiefPicture);
  EXPECT_FLOAT_EQ(thief->getScale(), 0.1f);
  // The spot follows the dialog's size: a dialog of 400 by 500 would put the thief at 200, 100.
  EXPECT_EQ(thief->getPosition(),
            engine::Vec2(dialog->getContentSize().width * 0.5f, dialog->getContentSize().height * 0.2f));
  EXPECT_FALSE(thief->isVisible());
  EXPECT_TRUE(registered(panel));
}

TEST_F(PackageSceneTest, CancelAndBackKeyBothLeaveForTheMainMenuAndUnregister) {
  launch();
  for (bool useBackKey : {false, true}) {
    SCOPED_TRACE(useBackKey ? "back key" : "cancel");
    PackageScene* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    // Leaving removes the panel from the scene. This reference keeps it alive, so the pointer
    // looked up by registered() still belongs to it.
    const engine::RefPtr<PackageScene> keep(panel);
    if (useBackKey) {
      host->backKey();
      // The key press is followed by a frame before the panel change is checked.
      stepFrames(1);
    } else {
      tap(button(panel->getDialog()->getLayout(), PackageDialog::kCancelButtonId));
    }
    EXPECT_NE(currentPanel<MenuScene>(), nullptr);
    EXPECT_FALSE(registered(panel));
  }
}

TEST_F(PackageSceneTest, BuyingGrantsThePetTellsTheWatchersAndReturnsToTheMenu) {
  launch();
  const int petId = PackageModel::theModel()->getPetPacakagePetId();
  ASSERT_FALSE(PetManager::petMgr()->ownedThisPet(petId));
  PetPackageWatcher watcher;
  MsgNotifier::theModel()->addView(&watcher);
  PackageScene* panel = openPanel();
  ASSERT_NE(panel, nullptr);

  tap(button(panel->getDialog()->getLayout(), PackageDialog::kBuyButtonId));
  ASSERT_EQ(store()->pendingPurchase(), kPetPackagePurchase);
  // The payment is only pending, so the message must not be out yet.
  EXPECT_EQ(watcher.bought, 0);
  answerPurchase(true);

  EXPECT_TRUE(PetManager::petMgr()->ownedThisPet(petId));
  EXPECT_EQ(watcher.bought, 1);
  EXPECT_NE(currentPanel<MenuScene>(), nullptr);
  // The watcher lives on the stack and has to leave the shared notifier before the test ends.
  MsgNotifier::theModel()->removeView(&watcher);
}

TEST_F(PackageSceneTest, ThiefOnThisPanelIsCaughtByATapAndItsDialogPaysOnce) {
  PackageScene* panel = openWithThiefAt(PackageScene::kThiefPlace);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->getThief()->isVisible());
  // Read before the catch, so the later comparison covers the whole reward.
  const int food = UserInfo::theInfo()->getFood();
  const std::size_t effects = effectCount();

  tapThief(panel);
  EXPECT_EQ(effectCount(), effects + 1);
  EXPECT_TRUE(lastEffectIsZero());
  // The picture changes at the tap, before the dialog is confirmed.
  EXPECT_EQ(panel->getThief()->getFile(), PackageScene::kThiefCaughtPicture);
  auto* dialog = currentDialog<ThiefDialog>();
  ASSERT_NE(dialog, nullptr);
  // The tap went to the thief, not through to the offer underneath.
  EXPECT_FALSE(store()->pendingPurchase().has_value());

  stepSeconds(0.3f);
  tap(button(dialog->getLayout(), ThiefDialog::kConfirmButtonId));
  const GoodsData& reward = DataManager::GetSelf()->getRewardsConfig().thiefReward;
  // The food comparison below holds only for a reward of kind 1, so another kind in the rewards
  // row stops the test here.
  ASSERT_EQ(reward.kind, 1);  // food in the shipped rewards row
  EXPECT_EQ(UserInfo::theInfo()->getFood(), food + reward.amount);
  // Confirming clears the thief's place, and the panel hides its sprite in response.
  EXPECT_EQ(ThiefModel::theModel()->getPlace(), ThiefModel::kPlaceNone);
  EXPECT_FALSE(panel->getThief()->isVisible());
  EXPECT_EQ(scene->getCurrentDialog(), nullptr);
}

TEST_F(PackageSceneTest, ThiefUnderADialogTakesNoTap) {
  PackageScene* panel = openWithThiefAt(PackageScene::kThiefPlace);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->getThief()->isVisible());
  PackageDialog* offer = PackageDialog::create(1);
  // This offer goes into the scene's dialog slot and so lies over the panel, unlike the panel's
  // own dialog.
  showDialog(offer);

  tapThief(panel);
  EXPECT_EQ(scene->getCurrentDialog(), offer);
  EXPECT_EQ(panel->getThief()->getFile(), PackageScene::kThiefPicture);
  // The blocked tap leaves the thief uncaught and still in place, so it can be caught once the
  // offer is closed.
  EXPECT_TRUE(ThiefModel::theModel()->isThisPanel(PackageScene::kThiefPlace));
}

TEST_F(PackageSceneTest, ThiefElsewhereLeavesItsSpotToTheOffer) {
  PackageScene* panel = openWithThiefAt(5);  // the shop
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->getThief()->isVisible());

  // The tap goes to the spot of a hidden thief. It must neither open the thief's dialog nor change
  // the picture.
  tapThief(panel);
  EXPECT_EQ(scene->getCurrentDialog(), nullptr);
  EXPECT_EQ(panel->getThief()->getFile(), PackageScene::kThiefPicture);
  EXPECT_TRUE(ThiefModel::theModel()->isThisPanel(5));
}

TEST_F(PackageSceneTest, ANewThiefAfterACatchComesBackUncaught) {
  PackageScene* panel = openWithThiefAt(PackageScene::kThiefPlace);
  ASSERT_NE(panel, nullptr);
  tapThief(panel);
  // Ends the current visit as confirming the dialog would, without going through its button.
  ThiefModel::theModel()->triggerThief();
  ASSERT_FALSE(panel->getThief()->isVisible());

  // Moves the clock to 4801 past kStartTime, and the next frame brings the thief out again.
  time_util::setFixedTime(kStartTime + 2 * 2400 + 1);
  stepFrames(1);
  EXPECT_TRUE(panel->getThief()->isVisible());
  // The panel uses one sprite for successive visits, so the caught picture has to be put back for
  // the new thief.
  EXPECT_EQ(panel->getThief()->getFile(), PackageScene::kThiefPicture);
}

}  // namespace
