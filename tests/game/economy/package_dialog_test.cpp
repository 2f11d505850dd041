// Package dialog: its picture and animations, paying with diamonds or real money, the diamond offer when short, cancel.
#include "economy/package_dialog.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/desktop_overlays.h"
#include "economy/prop_manager.h"
#include "economy/user_info.h"
#include "engine/core/log.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "game/economy/screens_fixture.h"
#include "storage/data_manager.h"

namespace {

// Taps through the package dialog in a running main scene and checks balances, callbacks and the
// dialog slot after each step. A package priced in diamonds is settled within the tap, while a
// real-money one starts a store purchase and waits for answerPurchase. A completed purchase grants
// its goods first, then runs the buy callback, then closes the dialog. The grant does not depend
// on the dialog still being there, but the callback and the closing do.
constexpr int kStrengthPackage = 0;  // 30 diamonds
constexpr int kDiamondPackage = 1;   // real money, purchase 5: 120 diamonds and 1000 food
constexpr int kBombProp = 2;

// The counters tell a purchase, a cancel and a silent replacement apart: the last one leaves both
// at zero.
class PackageDialogTest : public screens_fixture::ScreenTest {
 protected:
  // Shown in the main scene's dialog slot, with both callbacks counted.
  PackageDialog* show(int index) {
    PackageDialog* dialog = PackageDialog::create(index);
    dialog->setBuyCallback([this, dialog] {
      ++bought;
      // Records whether the dialog still fills the slot at the moment of the callback. It would
      // turn false if the dialog closed before calling back.
      shownWhenBought = scene->getCurrentDialog() == dialog;
    });
    dialog->setCancelCallback([this] { ++cancelled; });
    showDialog(dialog);
    return dialog;
  }
  void tapBuy(PackageDialog* dialog) { tap(button(dialog->getLayout(), PackageDialog::kBuyButtonId)); }
  // The desktop overlays take each toast from the store as it comes.
  std::string shownToast() const {
    // The overlays are found by type among the layer's children. If there are none, the returned
    // text differs from a real toast, so a comparison fails with a readable message.
    for (engine::Node* child : scene->getOverlayLayer()->getChildren()) {
      if (auto* overlays = dynamic_cast<DesktopOverlays*>(child)) return overlays->getToastText();
    }
    return "<no overlays>";
  }
  void tapCancel(PackageDialog* dialog) { tap(button(dialog->getLayout(), PackageDialog::kCancelButtonId)); }

  int bought = 0;
  int cancelled = 0;
  bool shownWhenBought = false;
};

TEST_F(PackageDialogTest, ShowsThePackagePictureWithAPulsingBuyButtonAndAHiddenArrowMark) {
  launch();
  for (int index : {0, 1, 3, 6}) {
    SCOPED_TRACE(index);
    PackageDialog* dialog = PackageDialog::create(index);
    UiLayout* layout = dialog->getLayout();
    EXPECT_EQ(dialog->getPackageIndex(), index);
    EXPECT_EQ(dialog->getContentSize(), layout->getContentSize());
    EXPECT_GT(dialog->getContentSize().width, 0.f);

    auto* picture = dynamic_cast<engine::Sprite*>(layout->getChildById(PackageDialog::kPictureId));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getFile(), DataManager::GetSelf()->getPackageConfig(index).image);
    EXPECT_FALSE(picture->isPlaceholder());

    // The single running action is the button's pulse.
    EXPECT_EQ(button(layout, PackageDialog::kBuyButtonId)->getNumberOfRunningActions(), 1u);
    // The mark stays invisible because only its position matters: it is the point the arrow swings
    // to.
    EXPECT_FALSE(layout->getChildById(PackageDialog::kArrowTargetId)->isVisible());
    EXPECT_EQ(layout->getChildById(PackageDialog::kArrowId)->getZOrder(), 2);

    // The touch-swallowing shade behind the content.
    bool hasMask = false;
    for (engine::Node* child : dialog->getChildren()) {
      // A negative z order puts the shade behind the dialog's own content, so it does not cover
      // the buttons.
      if (dynamic_cast<engine::LayerColor*>(child) && child->getZOrder() < 0) hasMask = true;
    }
    EXPECT_TRUE(hasMask);
  }
}

TEST_F(PackageDialogTest, ArrowSwingsToItsMarkAndBackEveryZeroPointSixSeconds) {
  launch();
  PackageDialog* dialog = PackageDialog::create(kStrengthPackage);
  scene->showDialog(dialog);
  engine::Node* arrow = dialog->getLayout()->getChildById(PackageDialog::kArrowId);
  const engine::Vec2 home = arrow->getPosition();
  const engine::Vec2 mark = dialog->getLayout()->getChildById(PackageDialog::kArrowTargetId)->getPosition();
  // If the mark lay on the arrow's home, the checks below would pass even with an arrow that
  // stands still.
  ASSERT_GT(std::fabs(home.y - mark.y) + std::fabs(home.x - mark.x), 1.f);

  // One swing is 0.3 seconds to the mark and 0.3 back. The second round shows that the motion
  // repeats, and the 0.5 tolerance allows for frame steps that do not land exactly on the turning
  // points.
  for (int swing = 0; swing < 2; ++swing) {
    stepSeconds(0.3f);
    EXPECT_NEAR(arrow->getPositionX(), mark.x, 0.5f);
    EXPECT_NEAR(arrow->getPositionY(), mark.y, 0.5f);
    stepSeconds(0.3f);
    EXPECT_NEAR(arrow->getPositionX(), home.x, 0.5f);
    EXPECT_NEAR(arrow->getPositionY(), home.y, 0.5f);
  }
}

TEST_F(PackageDialogTest, DiamondPackageSpendsItsCostGrantsEveryGoodThenCallsBackBeforeClosing) {
  // The goods text is a run of triples of kind, id and amount: 0,0,100 gives 100 diamonds and
  // 5,2,1 gives one of prop 2. With two entries the test shows that the grant goes on past the
  // first.
  screens_fixture::execOn("config.db", "update package set goods = '0,0,100,5,2,1' where package_id = 0;");
  launch();
  UserInfo::theInfo()->setDiamond(50);
  const int bombs = PropManager::propMgr()->getPropItemAmount(kBombProp);
  PackageDialog* dialog = show(kStrengthPackage);
  // Counted after the dialog is shown, so the difference below belongs to the tap alone.
  const std::size_t effects = effectCount();

  tapBuy(dialog);

  // 50 covers the price of 30 and leaves 20, and the package's own 100 diamonds bring it to 120.
  EXPECT_EQ(UserInfo::theInfo()->getDiamond(), 50 - 30 + 100);
  EXPECT_EQ(PropManager::propMgr()->getPropItemAmount(kBombProp), bombs + 1);
  EXPECT_EQ(bought, 1);
  EXPECT_TRUE(shownWhenBought);
  EXPECT_EQ(scene->getCurrentDialog(), nullptr);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(effectCount(), effects + 1);
  EXPECT_TRUE(lastEffectIsZero());
}

TEST_F(PackageDialogTest, TooFewDiamondsSpendNothingAndReplaceTheDialogByTheDiamondOffer) {
  launch();
  // 20 is below the price of 30, so the purchase has to stop before anything is spent or granted.
  UserInfo::theInfo()->setDiamond(20);
  const int strength = UserInfo::theInfo()->getStrength();
  PackageDialog* dialog = show(kStrengthPackage);
  engine::LogCapture log;

  tapBuy(dialog);

  EXPECT_EQ(UserInfo::theInfo()->getDiamond(), 20);
  EXPECT_EQ(UserInfo::theInfo()->getStrength(), strength);
  auto* offer = currentDialog<PackageDialog>();
  ASSERT_NE(offer, nullptr);
  // The slot holds a new dialog for the real-money package, not the old one with another index.
  EXPECT_NE(offer, dialog);
  EXPECT_EQ(offer->getPackageIndex(), kDiamondPackage);
  EXPECT_TRUE(log.contains("not enough diamond"));
  EXPECT_EQ(shownToast(), toastText(0));
  EXPECT_EQ(bought, 0);
  // Being replaced by the offer is not a cancel, so neither callback runs.
  EXPECT_EQ(cancelled, 0);
  // The offer is only shown; no payment starts until the player taps its own buy button.
  EXPECT_FALSE(store()->pendingPurchase().has_value());
}

TEST_F(PackageDialogTest, RealMoneyPackagePaysOnlyOnTheStoresSuccess) {
  launch();
  const int diamonds = UserInfo::theInfo()->getDiamond();
  const int food = UserInfo::theInfo()->getFood();
  PackageDialog* dialog = show(kDiamondPackage);

  tapBuy(dialog);
  ASSERT_EQ(store()->pendingPurchase(), 5);
  EXPECT_EQ(UserInfo::theInfo()->getDiamond(), diamonds);
  // The dialog stays open and the balances stay as they are while the store has not answered.
  EXPECT_EQ(scene->getCurrentDialog(), dialog);

  answerPurchase(true);
  EXPECT_EQ(UserInfo::theInfo()->getDiamond(), diamonds + 120);
  EXPECT_EQ(UserInfo::theInfo()->getFood(), food + 1000);
  EXPECT_EQ(bought, 1);
  EXPECT_TRUE(shownWhenBought);
  EXPECT_EQ(scene->getCurrentDialog(), nullptr);
}

TEST_F(PackageDialogTest, RefusedPaymentGrantsNothingAndLeavesTheDialogOpen) {
  launch();
  const int diamonds = UserInfo::theInfo()->getDiamond();
  PackageDialog* dialog = show(kDiamondPackage);

  tapBuy(dialog);
  answerPurchase(false);

  EXPECT_EQ(UserInfo::theInfo()->getDiamond(), diamonds);
  EXPECT_EQ(bought, 0);
  // After a refusal the dialog remains, so the player can try again or cancel.
  EXPECT_EQ(scene->getCurrentDialog(), dialog);
}

TEST_F(PackageDialogTest, PaymentAfterTheDialogWasCancelledStillGrantsButCallsNothingBack) {
  launch();
  const int diamonds = UserInfo::theInfo()->getDiamond();
  PackageDialog* dialog = show(kDiamondPackage);
  tapBuy(dialog);
  // The store's question covers the screen here; a phone's store may let the player leave meanwhile.
  dialog->onCancelClicked();
  EXPECT_EQ(cancelled, 1);
  // The answer has to arrive after the dialog is gone, so that the pending grant is shown to work
  // without touching it.
  stepFrames(2);  // the closed dialog is freed

  answerPurchase(true);

  EXPECT_EQ(UserInfo::theInfo()->getDiamond(), diamonds + 120);
  // The goods are paid for and still granted, but the buy callback belonged to the closed dialog
  // and is skipped.
  EXPECT_EQ(bought, 0);
}

TEST_F(PackageDialogTest, PaymentAfterTheDialogWasReplacedLeavesTheNewDialogOpen) {
  launch();
  const int diamonds = UserInfo::theInfo()->getDiamond();
  PackageDialog* dialog = show(kDiamondPackage);
  tapBuy(dialog);
  PackageDialog* other = PackageDialog::create(kStrengthPackage);
  // The new dialog takes the slot while the first one's payment is still open.
  showDialog(other);

  answerPurchase(true);

  EXPECT_EQ(UserInfo::theInfo()->getDiamond(), diamonds + 120);
  EXPECT_EQ(bought, 0);
  // The late success must not close whatever happens to be in the slot: here that is another
  // dialog, which has nothing to do with the payment.
  EXPECT_EQ(scene->getCurrentDialog(), other);
}

TEST_F(PackageDialogTest, CancelCallsBackAndClosesWithoutBuying) {
  launch();
  const int diamonds = UserInfo::theInfo()->getDiamond();
  PackageDialog* dialog = show(kStrengthPackage);
  const std::size_t effects = effectCount();

  tapCancel(dialog);

  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(bought, 0);
  EXPECT_EQ(scene->getCurrentDialog(), nullptr);
  EXPECT_EQ(UserInfo::theInfo()->getDiamond(), diamonds);
  EXPECT_FALSE(store()->pendingPurchase().has_value());
  EXPECT_EQ(effectCount(), effects + 1);
  EXPECT_TRUE(lastEffectIsZero());
}

}  // namespace
