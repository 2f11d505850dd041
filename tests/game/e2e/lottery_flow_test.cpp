// The lottery as a returning player uses it from the main menu: boxes, the paid open-all and fast repeated purchases.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/desktop_overlays.h"
#include "app/menu_scene.h"
#include "economy/lottery_node.h"
#include "economy/lottery_scene.h"
#include "economy/package_dialog.h"
#include "economy/user_info.h"
#include "game/e2e/e2e_fixture.h"
#include "storage/game_data_pre_loader.h"

namespace {

class LotteryFlow : public e2e::GameTest {
 protected:
  // A player past the tutorial, on the lottery panel opened from the main menu.
  void openLotteryFromMenu() {
    GameDataPreLoader::copySqlFiles();
    e2e::execOnSave("update save_guide set finished = '1,2,3,4,5,6,7,8,9,10,11,12,13,14' where id = 1;");
    launch();
    auto* greeting = dialog<PackageDialog>();
    ASSERT_NE(greeting, nullptr);
    tapWidget(greeting->getLayout(), PackageDialog::kCancelButtonId);
    MenuScene* menu = panel<MenuScene>();
    ASSERT_NE(menu, nullptr);
    tapWidget(menu->getBottomLayout(), MenuScene::kLotteryId);
    ASSERT_NE(panel<LotteryScene>(), nullptr);
    stepSeconds(1.f);  // the boxes slide in
  }

  LotteryNode* closedBox() {
    std::vector<LotteryNode*> boxes;
    e2e::collect(panel<LotteryScene>()->getPanelLayout(), boxes);
    auto it = std::find_if(boxes.begin(), boxes.end(), [](LotteryNode* b) { return !b->isOpened(); });
    return it == boxes.end() ? nullptr : *it;
  }

  // Taps open-all; the desktop store asks.
  void askOpenAll() {
    tapWidget(panel<LotteryScene>()->getPanelLayout(), LotteryScene::kOpenAllId);
    step(1);
    ASSERT_NE(confirm(), nullptr) << "the store asks before it charges";
  }
  void answerYes() {
    ASSERT_NE(confirm(), nullptr);
    tap(confirm()->getButton(PurchaseConfirmLayer::kYesTag));
  }
  PurchaseConfirmLayer* confirm() const {
    auto* overlays = e2e::findFirst<DesktopOverlays>(scene);
    return overlays ? overlays->getConfirm() : nullptr;
  }
};

TEST_F(LotteryFlow, OpenAllBoughtTwiceWhileABoxIsOpeningBringsOneFreshSetAtATime) {
  ASSERT_NO_FATAL_FAILURE(openLotteryFromMenu());
  tap(closedBox());
  stepSeconds(2.f);
  ASSERT_EQ(panel<LotteryScene>()->getOpenedInSet(), 1);

  // Paid for; before the boxes are granted the player opens another box and asks again, and says
  // yes to the second question while the first set is still sliding away.
  ASSERT_NO_FATAL_FAILURE(askOpenAll());
  ASSERT_NO_FATAL_FAILURE(answerYes());
  tap(closedBox());
  ASSERT_NO_FATAL_FAILURE(askOpenAll());
  stepSeconds(1.2f);
  ASSERT_NO_FATAL_FAILURE(answerYes());
  stepSeconds(12.f);

  LotteryScene* lottery = panel<LotteryScene>();
  ASSERT_NE(lottery, nullptr);
  std::vector<UiLayout*> layouts;
  for (engine::Node* child : lottery->getChildren()) {
    auto* layout = dynamic_cast<UiLayout*>(child);
    if (layout != nullptr && layout->getPath() == LotteryScene::kPanelLayoutFile) layouts.push_back(layout);
  }
  EXPECT_EQ(layouts.size(), 1u) << "one set of boxes on the panel";
  EXPECT_TRUE(lottery->getNoTouchLayer()->isCanTouch()) << "the panel answers touches again";
  EXPECT_GE(UserInfo::theInfo()->getKey(), 0);
}

}  // namespace
