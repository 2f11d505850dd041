// Desktop store overlays: the purchase question is modal and answers the store; toasts come one at a time and go.
#include "app/desktop_overlays.h"

#include <gtest/gtest.h>

#include "economy/my_purchase.h"
#include "game/app/shell_fixture.h"
#include "guide/guide_mgr.h"
#include "platform/desktop_pay_api.h"

namespace {

// Follows purchases and toasts from the shop's side to the screen and back, on a fully launched
// game. A purchase started through MyPurchase becomes pending in DesktopPayApi, and the overlay
// puts up its question on the next frame. The answer comes from a button, the back key or the
// store itself, and the question must go in each case. Toasts take a similar path but wait for one
// another.
class DesktopOverlaysTest : public shell_fixture::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    useProbes();
    launch();
    // The first launch leaves a tutorial running and a gift dialog open. Both are cleared so that
    // taps and the back key reach what the tests aim at.
    GuideMgr::theMgr()->finishGuide();
    scene->closeDialog();
    for (engine::Node* child : scene->getOverlayLayer()->getChildren()) {
      // The overlay is picked out of the layer by its type, so its position among the children
      // doesn't matter.
      if (auto* found = dynamic_cast<DesktopOverlays*>(child)) overlays = found;
    }
    ASSERT_NE(overlays, nullptr);
  }
  // Starts a real-money purchase the way the shop does; the callback counts successes.
  void buy(int purchaseId) {
    MyPurchase::sharedPurchase()->buyItem(purchaseId, [this] { ++bought; });
    // The overlay learns of the pending purchase while a frame runs, so without this step
    // getConfirm() would still show the old state.
    host->stepFrames(1);
  }

  DesktopOverlays* overlays = nullptr;
  int bought = 0;
};

TEST_F(DesktopOverlaysTest, APendingPurchaseAsksWhatItBuysAndForHowMuch) {
  const struct {
    int id;
    const char* question;
  } cases[] = {{1, "Buy 60 diamonds for 6.00?"},
               {4, "Buy 1200 diamonds for 88.00?"},
               {5, "Buy the diamond package for 10.00?"},
               {9, "Buy opening every box for 8.00?"}};
  for (const auto& c : cases) {
    // The earlier question is left unanswered, so each pass also replaces the one before it.
    buy(c.id);
    ASSERT_NE(overlays->getConfirm(), nullptr) << c.id;
    EXPECT_EQ(overlays->getConfirm()->getQuestion(), c.question);
  }
}

TEST_F(DesktopOverlaysTest, YesPaysAndNoCancelsAndEitherCloses) {
  // The refusal runs first because the counter is never reset: it must stay 0 after No and become
  // 1 after Yes.
  for (bool yes : {false, true}) {
    buy(1);
    PurchaseConfirmLayer* confirm = overlays->getConfirm();
    ASSERT_NE(confirm, nullptr);
    tap(confirm->getButton(yes ? PurchaseConfirmLayer::kYesTag : PurchaseConfirmLayer::kNoTag));
    EXPECT_FALSE(DesktopPayApi::theApi()->pendingPurchase().has_value());
    EXPECT_EQ(overlays->getConfirm(), nullptr);
    host->stepSeconds(0.6f);  // the store grants a moment after the answer
    EXPECT_EQ(bought, yes ? 1 : 0);
  }
}

TEST_F(DesktopOverlaysTest, TheQuestionBlocksEverythingBehindIt) {
  buy(1);
  auto* menu = scene->getCurrentPanel();
  ASSERT_NE(menu, nullptr);
  // Any spot of the screen, the menu's buttons included, reaches nothing while the question is up.
  host->tap(240, 195);
  host->tap(52, 60);
  host->stepFrames(1);
  EXPECT_EQ(scene->getCurrentPanel(), menu);
  // An empty list means that no menu button managed to open a panel.
  EXPECT_TRUE(made.empty());
  EXPECT_NE(overlays->getConfirm(), nullptr);
}

TEST_F(DesktopOverlaysTest, AQuestionAnsweredOrReplacedElsewhereFollowsTheStore) {
  buy(1);
  buy(2);  // a newer purchase replaces the unanswered one
  ASSERT_NE(overlays->getConfirm(), nullptr);
  EXPECT_EQ(overlays->getConfirm()->getPurchaseId(), 2);
  EXPECT_EQ(scene->getOverlayLayer()->getChildrenCount(), 1u);
  EXPECT_EQ(overlays->getChildrenCount(), 1u);

  // The store is answered directly, without a button, so the question can only close by noticing
  // that nothing is pending any more.
  DesktopPayApi::theApi()->answerPurchase(false);
  host->stepFrames(1);
  EXPECT_EQ(overlays->getConfirm(), nullptr);
  EXPECT_EQ(overlays->getChildrenCount(), 0u);
}

TEST_F(DesktopOverlaysTest, TheBackKeyDeclinesThePendingPurchaseAndGoesNoFurther) {
  int exits = 0;
  DesktopPayApi::theApi()->setExitHandler([&exits] { ++exits; });
  buy(1);
  host->backKey();
  // This is as long as a grant takes elsewhere in these tests, so a count of 0 means refused and
  // not merely late.
  host->stepSeconds(0.6f);
  EXPECT_FALSE(DesktopPayApi::theApi()->pendingPurchase().has_value());
  EXPECT_EQ(overlays->getConfirm(), nullptr);
  EXPECT_EQ(bought, 0);
  EXPECT_EQ(exits, 0);  // the menu under the question did not hear it
  // With the question gone, the same key reaches the menu and leaves the game.
  host->backKey();
  EXPECT_EQ(exits, 1);
}

TEST_F(DesktopOverlaysTest, ToastsShowOneAtATimeAndFade) {
  MyPurchase::sharedPurchase()->showToast(0);
  // Both toasts are asked for before any frame runs, so the second has to wait its turn.
  MyPurchase::sharedPurchase()->showToast(2);
  host->stepFrames(1);
  ASSERT_NE(overlays->getToast(), nullptr);
  EXPECT_EQ(overlays->getToastText(), "Not enough diamonds");
  host->stepSeconds(DesktopOverlays::kToastSeconds);
  // The full showing time has passed but the fade has barely begun, so the first text is still
  // there.
  EXPECT_EQ(overlays->getToastText(), "Not enough diamonds");
  // The extra 0.1 s carries the step past the end of the fade, where the second toast takes over.
  host->stepSeconds(DesktopOverlays::kToastFadeSeconds + 0.1f);
  EXPECT_EQ(overlays->getToastText(), "Not enough strength");
  host->stepSeconds(DesktopOverlays::kToastSeconds + DesktopOverlays::kToastFadeSeconds + 0.1f);
  EXPECT_EQ(overlays->getToast(), nullptr);
  EXPECT_EQ(overlays->getChildrenCount(), 0u);
}

}  // namespace
