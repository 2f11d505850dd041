// The lottery panel: paying a box with a key or diamonds, the prize shown and granted, ways out after a won stage,
// fresh sets after the ninth box, and the paid open-all.
#include "economy/lottery_scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "economy/lottery_node.h"
#include "economy/title_panel.h"
#include "economy/user_info.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/sprite.h"
#include "game/pet/pet_screens_fixture.h"
#include "pet/pet_manager.h"
#include "pet/pet_scene.h"
#include "pet/pre_stage_scene.h"
#include "storage/data_manager.h"
#include "ui/empty_box.h"
#include "ui/no_touch_layer.h"
#include "ui/ui_layout.h"

namespace {

using screens_fixture::execOn;

// The first row: a zero-weight row ahead of the chosen one could still come up on a draw of exactly 0.
constexpr int kStrengthRow = 0;

// Opens the panel on a prepared save and configuration and looks its parts up by id. purse() and
// onlyRow() write to the database files, so they are called before openLottery(), which launches
// the game on them.
class LotterySceneTest : public pet_screens_test::PetScreensTest {
 protected:
  void SetUp() override {
    PetScreensTest::SetUp();
    // The seed is set again for each test, so its draws do not depend on the tests run before it.
    srand48(7);
  }
  static void purse(int keys, int diamonds) {
    execOn("saving.db", "update save_user_info set key = " + std::to_string(keys) +
                            ", diamond = " + std::to_string(diamonds) + " where id = 1;");
  }
  // Every draw from the table lands on this row.
  static void onlyRow(int row) {
    // Here the row is matched against output_id directly, with no shift by one. The other rows
    // drop to weight 0.
    execOn("config.db", "update lottery_output set percent = case when output_id = " + std::to_string(row) +
                            " then 100 else 0 end;");
  }

  // fromStage is 1 when the panel follows a won stage and 0 when it is opened from the menu. The
  // panel is also kept in the member that the helpers below read.
  LotteryScene* openLottery(int fromStage) {
    launchWithProbes();
    lottery = open<LotteryScene>(kPanelLottery, fromStage);
    EXPECT_NE(lottery, nullptr);
    stepSeconds(0.6f);  // the panel has slid in
    return lottery;
  }

  // Looks the box up on each call, through the holder that wraps it, so after the ninth box it
  // returns the boxes of the fresh set. Gives null when the holder or the box is missing.
  LotteryNode* box(int i) const {
    auto* holder = dynamic_cast<EmptyBox*>(lottery->getPanelLayout()->getChildById(LotteryScene::kFirstBoxHolderId + i));
    return holder ? dynamic_cast<LotteryNode*>(holder->getNode()) : nullptr;
  }
  // Taps a box and waits for the key's flight and the prize's rise.
  void openBox(int i) {
    tap(box(i));
    // The prize appears after about 0.3 s and its number within another 0.55 s, so 0.9 s is enough
    // for the box to be counted as opened.
    stepSeconds(0.9f);
  }
  bool panelShows(int id) const { return lottery->getPanelLayout()->getChildById(id)->isVisible(); }
  bool startShows() const {
    return lottery->getBottomLayout()->getChildById(LotteryScene::kStartButtonId)->isVisible();
  }
  bool homeShows() const {
    return lottery->getTitlePanel()->getBottomLayout()->getChildById(TitlePanel::kBackButtonId)->isVisible();
  }
  std::string digits(UiLayout* layout, int id) const {
    auto* label = dynamic_cast<engine::LabelAtlas*>(layout->getChildById(id));
    // A missing label yields a text that no count can equal, so the comparison fails with a
    // readable message and no null is dereferenced.
    return label ? label->getString() : "<no digits>";
  }

  LotteryScene* lottery = nullptr;
};

TEST_F(LotterySceneTest, AfterAWonStageTwoKeysPayTheFirstTwoBoxesAndThenTheWaysOutAppear) {
  // Two keys and enough diamonds for two boxes: the purse still holding 50 at the end proves that
  // keys were used first.
  purse(2, 50);
  onlyRow(kStrengthRow);
  openLottery(1);
  EXPECT_FALSE(panelShows(LotteryScene::kPetButtonId));
  EXPECT_FALSE(startShows());
  EXPECT_FALSE(homeShows());
  // The count is drawn with a leading colon, so two keys read ":2".
  EXPECT_EQ(digits(lottery->getPanelLayout(), LotteryScene::kKeyCountId), ":2");
  EXPECT_TRUE(panelShows(LotteryScene::kKeyIconId));
  EXPECT_FALSE(panelShows(LotteryScene::kCostLabelId));

  openBox(0);
  EXPECT_EQ(UserInfo::theInfo()->getKey(), 1);
  EXPECT_EQ(digits(lottery->getPanelLayout(), LotteryScene::kKeyCountId), ":1");
  EXPECT_FALSE(startShows());

  openBox(1);
  EXPECT_EQ(UserInfo::theInfo()->getKey(), 0);
  EXPECT_EQ(UserInfo::theInfo()->getDiamond(), 50) << "keys pay first";
  EXPECT_TRUE(panelShows(LotteryScene::kPetButtonId));
  EXPECT_TRUE(startShows());
  EXPECT_TRUE(homeShows());
  EXPECT_TRUE(panelShows(LotteryScene::kPetBadgeId)) << "the new player's food upgrades a pet";
  // With the last key gone, the panel swaps the key icon for the price in diamonds.
  EXPECT_FALSE(panelShows(LotteryScene::kKeyIconId));
  EXPECT_TRUE(panelShows(LotteryScene::kCostLabelId));
  EXPECT_EQ(digits(lottery->getPanelLayout(), LotteryScene::kCostLabelId),
            std::to_string(DataManager::GetSelf()->getSystemConfig().lotteryCost));
}

TEST_F(LotterySceneTest, AfterAWonStagePlentyOfKeysKeepThePlayerForThreeBoxes) {
  // More than three keys, so it is the number of opened boxes and not an empty key count that lets
  // the player go: after three boxes 5 - 3 = 2 keys remain.
  purse(5, 0);
  onlyRow(kStrengthRow);
  openLottery(1);
  openBox(0);
  openBox(1);
  EXPECT_FALSE(startShows());
  openBox(2);
  EXPECT_TRUE(startShows());
  EXPECT_EQ(UserInfo::theInfo()->getKey(), 2);
}

TEST_F(LotterySceneTest, WithoutKeysTheDiamondCostOpensOneBoxAndTheNextOffersDiamonds) {
  const int cost = 20;  // the shipped lottery cost
  // Exactly one box's price, so the first box empties the purse and the second cannot be paid.
  purse(0, cost);
  onlyRow(kStrengthRow);
  openLottery(0);
  const int strength = UserInfo::theInfo()->getStrength();
  openBox(0);
  EXPECT_TRUE(box(0)->isOpened());
  EXPECT_EQ(UserInfo::theInfo()->getDiamond(), 0);
  EXPECT_EQ(UserInfo::theInfo()->getStrength(),
            strength + DataManager::GetSelf()->getLotteryOutputConfig(kStrengthRow).value);

  // A box that cannot be paid stays closed, offers the diamond package with a toast, and leaves
  // the strength from the first box unchanged.
  openBox(1);
  EXPECT_FALSE(box(1)->isOpened());
  EXPECT_EQ(packageOffers, (std::vector<int>{LotteryNode::kDiamondPackage}));
  EXPECT_EQ(shownToast(), toastText(LotteryNode::kNoDiamondToast));
  EXPECT_EQ(UserInfo::theInfo()->getStrength(),
            strength + DataManager::GetSelf()->getLotteryOutputConfig(kStrengthRow).value);
}

TEST_F(LotterySceneTest, OpenedBoxShowsThePrizeRisingThenItsNumber) {
  purse(1, 0);
  onlyRow(kStrengthRow);
  openLottery(0);
  LotteryNode* first = box(0);
  tap(first);
  EXPECT_TRUE(first->isOpened());
  // The box counts as opened from the moment of the tap, which is before the prize exists; code
  // that reads the reward layout must expect null until the key has landed.
  EXPECT_EQ(first->getRewardLayout(), nullptr) << "the key is still flying";
  stepSeconds(0.3f);
  ASSERT_NE(first->getRewardLayout(), nullptr);
  EXPECT_FALSE(first->getLayout()->getChildById(LotteryNode::kClosedBoxId)->isVisible());
  EXPECT_TRUE(first->getLayout()->getChildById(LotteryNode::kOpenBoxId)->isVisible());
  const LotteryOutputConfig& row = DataManager::GetSelf()->getLotteryOutputConfig(kStrengthRow);
  EXPECT_EQ(dynamic_cast<engine::Sprite*>(first->getRewardLayout()->getChildById(LotteryNode::kRewardPictureId))->getFile(),
            row.image);
  engine::Node* number = first->getRewardLayout()->getChildById(LotteryNode::kRewardNumberId);
  EXPECT_FALSE(number->isVisible());
  // The panel's own count lags behind the box's isOpened(): it goes up once the prize has finished
  // rising, as the check at the end shows.
  EXPECT_EQ(lottery->getOpenedCount(), 0);

  stepSeconds(0.55f);
  EXPECT_TRUE(number->isVisible());
  EXPECT_EQ(digits(first->getRewardLayout(), LotteryNode::kRewardNumberId), std::to_string(row.value));
  // The prize comes to rest 30 units above the middle of the box.
  EXPECT_NEAR(first->getRewardLayout()->getPositionY(), first->getContentSize().height / 2 + 30.f, 0.01f);
  EXPECT_EQ(lottery->getOpenedCount(), 1);
}

TEST_F(LotterySceneTest, OpenBoxTakesNoSecondKeyAndTouchesBesideTheBoxesOpenNothing) {
  purse(3, 0);
  onlyRow(kStrengthRow);
  openLottery(0);
  openBox(4);
  // A tap on an opened box takes no key and is not counted again: 3 - 1 = 2 keys, one box.
  tap(box(4));
  stepSeconds(0.9f);
  EXPECT_EQ(UserInfo::theInfo()->getKey(), 2);
  EXPECT_EQ(lottery->getOpenedCount(), 1);

  const engine::Vec2 above = screens_fixture::centreOf(box(1));
  const engine::Vec2 below = screens_fixture::centreOf(box(4));
  // Boxes 1 and 4 sit one above the other, so halfway between their centres lies the gap between
  // their rows.
  tapAt((above + below) * 0.5f);  // in the gap between two rows of boxes
  stepSeconds(0.9f);
  EXPECT_EQ(UserInfo::theInfo()->getKey(), 2);
}

TEST_F(LotterySceneTest, RowPastThePetRowShowsItsPictureAndValueGrantsNothingAndIsStillPaid) {
  // Added before onlyRow(7), whose update then takes the weight from the other rows and leaves
  // this one to be drawn.
  execOn("config.db", "insert into lottery_output values (7, 77, 100, 'lottery/reward_pet.png', 'nothing');");
  onlyRow(7);
  purse(1, 50);
  openLottery(0);
  const int strength = UserInfo::theInfo()->getStrength();
  const int food = UserInfo::theInfo()->getFood();
  openBox(0);
  EXPECT_EQ(box(0)->getResult().outputIndex, 7);
  EXPECT_EQ(dynamic_cast<engine::Sprite*>(box(0)->getRewardLayout()->getChildById(LotteryNode::kRewardPictureId))->getFile(),
            "lottery/reward_pet.png");
  EXPECT_EQ(digits(box(0)->getRewardLayout(), LotteryNode::kRewardNumberId), "77");
  // The key is spent although the row grants nothing, and because a key paid, the 50 diamonds
  // stay.
  EXPECT_EQ(UserInfo::theInfo()->getKey(), 0);
  EXPECT_EQ(UserInfo::theInfo()->getDiamond(), 50);
  EXPECT_EQ(UserInfo::theInfo()->getStrength(), strength);
  EXPECT_EQ(UserInfo::theInfo()->getFood(), food);
}

TEST_F(LotterySceneTest, PetOfTheStageJustCompletedIsTheFirstPrizeThenTheTableAgain) {
  // Top stage 4 means stage 3 was the last one completed, and its pet is pet 4. That pet comes
  // ahead of the table, so the weight set on the strength row does not matter for the first box.
  execOn("saving.db", "update save_cur_stage set top_stage = 4 where id = 1;");  // stage 3 done: the rabbit
  onlyRow(kStrengthRow);
  purse(3, 0);
  openLottery(1);
  openBox(0);
  EXPECT_TRUE(PetManager::petMgr()->ownedThisPet(4));
  EXPECT_EQ(dynamic_cast<engine::Sprite*>(box(0)->getRewardLayout()->getChildById(LotteryNode::kRewardPictureId))->getFile(),
            PetManager::petMgr()->getPetById(4)->getPetData().slotImage);
  // A pet prize shows the pet's slot picture and the number 1, not the pet's id.
  EXPECT_EQ(digits(box(0)->getRewardLayout(), LotteryNode::kRewardNumberId), "1");

  openBox(1);
  EXPECT_EQ(box(1)->getResult().outputIndex, kStrengthRow);
}

TEST_F(LotterySceneTest, NinthBoxBringsAFreshSetOfNineClosedBoxesAfterAboutOneAndAHalfSeconds) {
  purse(20, 0);
  onlyRow(kStrengthRow);
  openLottery(0);
  UiLayout* first = lottery->getPanelLayout();
  // Holds the first set after the panel drops it, so that its parent can still be read and the new
  // layout cannot turn up at the same address.
  engine::RefPtr<UiLayout> watch(first);
  // Nine taps without waiting in between: each box runs its own animation and pays its own key, 20
  // - 9 = 11.
  for (int i = 0; i < LotteryScene::kBoxCount; ++i) tap(box(i));
  stepSeconds(0.9f);
  EXPECT_EQ(lottery->getOpenedCount(), 9);
  // The count within the set starts again at the ninth box, while the total stays at 9.
  EXPECT_EQ(lottery->getOpenedInSet(), 0);
  EXPECT_EQ(lottery->getPanelLayout(), first) << "the opened set stays a moment";

  stepSeconds(1.6f);
  UiLayout* fresh = lottery->getPanelLayout();
  EXPECT_NE(fresh, first);
  EXPECT_EQ(first->getParent(), nullptr);
  for (int i = 0; i < LotteryScene::kBoxCount; ++i) {
    ASSERT_NE(box(i), nullptr);
    EXPECT_FALSE(box(i)->isOpened()) << i;
  }
  EXPECT_EQ(UserInfo::theInfo()->getKey(), 11);
  // The fresh set has to slide into place before its boxes can be tapped.
  stepSeconds(0.6f);
  openBox(3);
  EXPECT_EQ(UserInfo::theInfo()->getKey(), 10);
}

TEST_F(LotterySceneTest, OpenAllOpensEveryBoxOfAFreshSetHalfASecondApartWithTouchesBlocked) {
  purse(20, 0);
  onlyRow(kStrengthRow);
  openLottery(0);
  // One box is opened beforehand, so the set on show is not fresh and open-all has to replace it
  // first.
  openBox(0);
  tap(lottery->getPanelLayout()->getChildById(LotteryScene::kOpenAllId));
  ASSERT_EQ(store()->pendingPurchase(), LotteryScene::kOpenAllPurchase);
  answerPurchase(true);
  EXPECT_FALSE(lottery->getNoTouchLayer()->isCanTouch());

  // The payment lands 0.5 s after the answer, 0.1 s ago. The opened set goes and a fresh one arrives
  // first; the first box opens 3 s after the payment, then one every half second.
  stepSeconds(2.8f);
  // 2.9 s after the payment, just short of the first opening at 3 s.
  for (int i = 0; i < LotteryScene::kBoxCount; ++i) EXPECT_FALSE(box(i)->isOpened()) << i;
  stepSeconds(0.2f);
  EXPECT_TRUE(box(0)->isOpened());
  EXPECT_FALSE(box(1)->isOpened());
  stepSeconds(0.5f);
  EXPECT_TRUE(box(1)->isOpened());
  EXPECT_FALSE(box(2)->isOpened());

  // Now 7.1 s after the payment. The ninth box opened at 3 + 8 * 0.5 = 7 s, and touches stay
  // blocked a little longer, until its prize has had time to show.
  stepSeconds(3.5f);
  EXPECT_TRUE(box(8)->isOpened());
  EXPECT_FALSE(lottery->getNoTouchLayer()->isCanTouch());
  stepSeconds(0.5f);
  for (int i = 0; i < LotteryScene::kBoxCount; ++i) EXPECT_TRUE(box(i)->isOpened()) << i;
  EXPECT_TRUE(lottery->getNoTouchLayer()->isCanTouch());
  // One key for the box opened by hand and nine for open-all, which uses up keys like ordinary
  // taps.
  EXPECT_EQ(UserInfo::theInfo()->getKey(), 20 - 10);
}

TEST_F(LotterySceneTest, OpenAllThatIsDeclinedOpensNothing) {
  purse(20, 0);
  openLottery(0);
  tap(lottery->getPanelLayout()->getChildById(LotteryScene::kOpenAllId));
  answerPurchase(false);
  stepSeconds(1.f);
  for (int i = 0; i < LotteryScene::kBoxCount; ++i) EXPECT_FALSE(box(i)->isOpened()) << i;
  // A refusal must also leave touches enabled, or the player would be stuck on the panel.
  EXPECT_TRUE(lottery->getNoTouchLayer()->isCanTouch());
}

TEST_F(LotterySceneTest, OpenAllPaidAfterThePanelWentStillGrantsNinePrizes) {
  purse(20, 0);
  onlyRow(kStrengthRow);
  openLottery(0);
  const int strength = UserInfo::theInfo()->getStrength();
  tap(lottery->getPanelLayout()->getChildById(LotteryScene::kOpenAllId));
  // Answered on the store directly, so that the pet screen replaces the panel before the 0.5 s
  // until the payment have passed. The payment then lands with no boxes to open, and the nine
  // prizes are still granted and nine keys taken.
  store()->answerPurchase(true);
  open<PetScene>(kPanelPets);
  stepSeconds(0.6f);
  EXPECT_EQ(UserInfo::theInfo()->getKey(), 11);
  EXPECT_EQ(UserInfo::theInfo()->getStrength(),
            strength + 9 * DataManager::GetSelf()->getLotteryOutputConfig(kStrengthRow).value);
}

TEST_F(LotterySceneTest, FromTheMenuTheStartButtonStaysHiddenAndThePetButtonStays) {
  purse(0, 100);
  onlyRow(kStrengthRow);
  openLottery(0);
  EXPECT_FALSE(startShows());
  EXPECT_TRUE(panelShows(LotteryScene::kPetButtonId));
  EXPECT_FALSE(lottery->getBottomLayout()->getChildById(LotteryScene::kBottomHiddenId)->isVisible());
  // Three boxes at 20 diamonds each. After a won stage the third would bring up the start button;
  // from the menu it must not.
  for (int i = 0; i < 3; ++i) openBox(i);
  EXPECT_FALSE(startShows());
  EXPECT_TRUE(panelShows(LotteryScene::kPetButtonId));
}

TEST_F(LotterySceneTest, PetAndStartButtonsLeadToThePetScreenAndThePreStagePanel) {
  // With no keys there is nothing to hold the player for, so after a won stage the ways out show
  // at once.
  purse(0, 0);
  openLottery(1);
  ASSERT_TRUE(startShows());
  tap(lottery->getPanelLayout()->getChildById(LotteryScene::kPetButtonId));
  auto* pets = currentPanel<PetScene>();
  ASSERT_NE(pets, nullptr);
  EXPECT_EQ(pets->getFrom(), PetScene::kFromLottery);

  // The pet screen took the panel's place, so a new one is opened and the member is pointed at it
  // before the second button is tried.
  lottery = open<LotteryScene>(kPanelLottery, 1);
  stepSeconds(0.6f);
  tap(lottery->getBottomLayout()->getChildById(LotteryScene::kStartButtonId));
  EXPECT_NE(currentPanel<PreStageScene>(), nullptr);
}

TEST_F(LotterySceneTest, BackKeyLeavesThePlayerOnThePanel) {
  openLottery(1);
  host->backKey();
  stepFrames(1);
  // Compares the pointer, so a lottery panel that was closed and opened again would fail too.
  EXPECT_EQ(currentPanel<LotteryScene>(), lottery);
}

}  // namespace
