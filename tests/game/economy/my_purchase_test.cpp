// Payment bridge: invalid purchase ids, the delayed grant, repeated and failed reports, toasts.
#include "economy/my_purchase.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/economy/frames.h"
#include "game/economy/model_db_fixture.h"
#include "platform/desktop_pay_api.h"
#include "platform/pay_android_api.h"

namespace {

// Follows a purchase from buyItem, which keeps a grant callback and passes the id to the store, to
// onPurchase, which brings back the result. Result 0 takes the pending callback and runs it about
// half a second of frames later; the other results tried here drop it. Only one callback is
// pending at a time. SetUp installs fresh model data, but the purchase and store objects are
// reached through shared accessors.
class MyPurchaseTest : public ::testing::Test {
 protected:
  void SetUp() override { model_fixture::install(); }  // four purchase rows
  MyPurchase* purchase() { return MyPurchase::sharedPurchase(); }
  DesktopPayApi* store() { return DesktopPayApi::theApi(); }
};

TEST_F(MyPurchaseTest, IdsOutsideThePurchaseTableNeverReachThePlatform) {
  // With four rows the valid ids are 1 to 4, so these are zero, a negative id and the first one
  // past the end.
  for (int id : {0, -1, 5}) {
    bool granted = false;
    purchase()->buyItem(id, [&] { granted = true; });
    EXPECT_FALSE(store()->pendingPurchase().has_value()) << id;
    // A success report after a refused id must find no callback, which shows that buyItem did not
    // keep one.
    onPurchase(0);
    model_fixture::stepFrames(60);
    EXPECT_FALSE(granted) << id;
  }
  EXPECT_TRUE(purchase()->checkBuyType(1));
  EXPECT_TRUE(purchase()->checkBuyType(4));
}

TEST_F(MyPurchaseTest, SuccessGrantsHalfASecondLaterInAFrameUpdate) {
  int grants = 0;
  purchase()->buyItem(2, [&] { ++grants; });
  ASSERT_EQ(store()->pendingPurchase(), 2);
  store()->answerPurchase(true);
  EXPECT_EQ(grants, 0);  // never at once
  model_fixture::stepFrames(29);
  EXPECT_EQ(grants, 0);
  // Nothing is granted after 29 frames and the grant is there by frame 31, so the checks bracket
  // the delay without fixing the exact frame.
  model_fixture::stepFrames(2);
  EXPECT_EQ(grants, 1);
}

TEST_F(MyPurchaseTest, RepeatedSuccessReportGrantsOnce) {
  int grants = 0;
  purchase()->buyItem(1, [&] { ++grants; });
  onPurchase(0);
  // The first report already took the callback, so this one finds none while the grant is still
  // waiting. The report after the 60 frames repeats the check once the grant has run.
  onPurchase(0);  // the platform reports the same purchase again
  model_fixture::stepFrames(60);
  onPurchase(0);
  model_fixture::stepFrames(60);
  EXPECT_EQ(grants, 1);
  EXPECT_FALSE(purchase()->hasPendingPurchase());
}

TEST_F(MyPurchaseTest, FailedOrCancelledPaymentDropsThePendingGrant) {
  for (int result : {1, -1, 6}) {
    int grants = 0;
    purchase()->buyItem(3, [&] { ++grants; });
    onPurchase(result);
    EXPECT_FALSE(purchase()->hasPendingPurchase()) << result;
    onPurchase(0);  // a late success finds nothing to grant
    model_fixture::stepFrames(60);
    EXPECT_EQ(grants, 0) << result;
  }
}

TEST_F(MyPurchaseTest, ALaterPurchaseReplacesThePendingCallback) {
  std::vector<char> granted;
  purchase()->buyItem(1, [&] { granted.push_back('A'); });
  purchase()->buyItem(2, [&] { granted.push_back('B'); });
  // The slot holds one callback, so A's is gone for good and the success runs B's, whichever
  // purchase the report was about.
  onPurchase(0);  // reported for A, but only B's callback is pending
  model_fixture::stepFrames(60);
  EXPECT_EQ(granted, std::vector<char>{'B'});
}

TEST_F(MyPurchaseTest, AGrantOnItsWaySurvivesTheNextPurchasesFailure) {
  int first = 0;
  int second = 0;
  purchase()->buyItem(1, [&] { ++first; });
  onPurchase(0);
  model_fixture::stepFrames(10);
  purchase()->buyItem(2, [&] { ++second; });
  // A failure clears the pending slot only, which now holds the second callback. The first left
  // that slot at its success report and goes on waiting for its delay, 10 frames of which have
  // passed.
  onPurchase(1);
  model_fixture::stepFrames(60);
  EXPECT_EQ(first, 1);  // already paid for
  EXPECT_EQ(second, 0);
}

TEST_F(MyPurchaseTest, ResultIsLoggedAndToastsGoToThePlatform) {
  engine::LogCapture log;
  onPurchase(3);
  EXPECT_TRUE(log.contains("payResult:   3"));
  purchase()->showToast(2);
  EXPECT_EQ(store()->takeToast(), 2);
}

}  // namespace
