// A new player's first session on the real launch: greeting, tutorial, pets, stage 1 won and lost, rewards and the save.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>

#include "app/menu_scene.h"
#include "economy/lottery_node.h"
#include "economy/lottery_scene.h"
#include "economy/package_dialog.h"
#include "economy/user_info.h"
#include "engine/core/file_utils.h"
#include "engine/nodes/label_atlas.h"
#include "game/e2e/e2e_fixture.h"
#include "guide/guide_mgr.h"
#include "pet/fail_to_upgrade_pet_dialog.h"
#include "pet/pet_manager.h"
#include "pet/pre_stage_pet_slot.h"
#include "pet/pre_stage_scene.h"
#include "stage/stage_data_mgr.h"
#include "stage_view/fail_hit_dialog.h"
#include "storage/data_manager.h"

namespace {

using e2e::centreOf;
using e2e::savedInt;
using e2e::shownOnScreen;

std::string digits(UiLayout* layout, int id) {
  auto* label = dynamic_cast<engine::LabelAtlas*>(layout->getChildById(id));
  return label ? label->getString() : "<no label " + std::to_string(id) + ">";
}

// The player's purse at one moment.
struct Purse {
  int food, diamond, key, runeStone;
  static Purse now() {
    UserInfo* u = UserInfo::theInfo();
    return {u->getFood(), u->getDiamond(), u->getKey(), u->getRuneStone()};
  }
};

class FirstSession : public e2e::GameTest {
 protected:
  // Launch, close the greeting gift dialog and follow the first tutorial step to the pre-stage panel.
  void reachPreStage() {
    launch();
    PackageDialog* greeting = dialog<PackageDialog>();
    ASSERT_NE(greeting, nullptr) << "the launch greets the player with the gift dialog";
    EXPECT_EQ(greeting->getPackageIndex(), 1);
    ASSERT_NE(panel<MenuScene>(), nullptr);
    // The tutorial overlay lies above the dialog: the first tap only ends its opening step.
    ASSERT_NE(guideView(), nullptr);
    tapWidget(greeting->getLayout(), PackageDialog::kCancelButtonId);
    if (dialog<PackageDialog>() != nullptr) tapWidget(greeting->getLayout(), PackageDialog::kCancelButtonId);
    ASSERT_EQ(scene->getCurrentDialog(), nullptr) << "cancel closes the greeting";
    step(30);

    MenuScene* menu = panel<MenuScene>();
    ASSERT_NE(menu, nullptr);
    tapWidget(menu->getMainLayout(), MenuScene::kPlayId);
    step(30);
    ASSERT_NE(panel<PreStageScene>(), nullptr) << "play opens the pre-stage panel";
  }

  // Moves slot `index`'s picker one page: up (+1) or down (-1), as a finger drag.
  void pageSlot(int index, int direction) {
    PreStageScene* pre = panel<PreStageScene>();
    ASSERT_NE(pre, nullptr);
    const engine::Vec2 at = centreOf(pre->getSlot(index));
    drag(at, {at.x, at.y + 130.f * static_cast<float>(direction)});
  }

  // The start button: strength flies to it, then the stage opens and its introduction plays.
  void startStage() {
    PreStageScene* pre = panel<PreStageScene>();
    ASSERT_NE(pre, nullptr);
    tapWidget(pre->getBottomLayout(), PreStageScene::kStartButtonId);
    ASSERT_TRUE(waitUntil([] { return StageScene::currentScene() != nullptr; }, 3.f)) << "the stage opens";
    ASSERT_TRUE(waitUntil([] { return stageReady() && e2e::findTappableGroup().has_value(); }, 10.f));
  }

  // Any group at all; the first found.
  static std::optional<LogicGrid> anyGroup() { return e2e::findTappableGroup(); }
};

TEST_F(FirstSession, WinsStageOneWithRealTapsAndComesBackReadyForStageTwo) {
  ASSERT_NO_FATAL_FAILURE(reachPreStage());
  PreStageScene* pre = panel<PreStageScene>();
  EXPECT_EQ(digits(pre->getMainLayout(), PreStageScene::kStageLabelId), "1");
  ASSERT_EQ(pre->getSlot(2)->getPetId(), 3);
  ASSERT_EQ(pre->getSlot(3)->getPetId(), 0);

  // Take the tiger out of the third slot and put it into the fourth. The first drag only ends the
  // pre-stage tutorial step, which swallows touches outside the start button.
  pageSlot(2, -1);
  if (GuideMgr::theMgr()->getCurrentGuide() == 0 && pre->getSlot(2)->getPetId() == 3) pageSlot(2, -1);
  EXPECT_EQ(pre->getSlot(2)->getPetId(), 0);
  pageSlot(3, +1);
  EXPECT_EQ(pre->getSlot(3)->getPetId(), 3);
  const int strength = UserInfo::theInfo()->getStrength();

  ASSERT_NO_FATAL_FAILURE(startStage());
  EXPECT_EQ(UserInfo::theInfo()->getStrength(), strength - UserInfo::theInfo()->getOneRoundStrength());
  EXPECT_EQ(PetManager::petMgr()->getCurPets(), (std::vector<int>{1, 2, 3}));
  const Purse before = Purse::now();

  ASSERT_EQ(playStage(anyGroup), StageEnd::Won);
  GameWinLayer* won = panel<GameWinLayer>();
  ASSERT_NE(won, nullptr);

  // The rewards are credited as the panel opens and shown on it.
  const std::vector<int>& winReward = DataManager::GetSelf()->getStageConfig(1).winReward;
  ASSERT_EQ(winReward.size(), 3u);
  EXPECT_GE(won->getFood(), winReward[0]);
  EXPECT_GE(won->getDiamond(), winReward[1]);
  EXPECT_GE(won->getKey(), winReward[2]);
  const Purse after = Purse::now();
  EXPECT_EQ(after.food, before.food + won->getFood());
  EXPECT_EQ(after.diamond, before.diamond + won->getDiamond());
  EXPECT_EQ(after.key, before.key + won->getKey());
  EXPECT_EQ(after.runeStone, before.runeStone + 1);
  UiLayout* layout = won->getLayout();
  EXPECT_EQ(digits(layout, GameResultLayer::kStageLabel), "1");
  EXPECT_EQ(digits(layout, GameResultLayer::kFoodLabel), std::to_string(won->getFood()));
  EXPECT_EQ(digits(layout, GameResultLayer::kDiamondLabel), std::to_string(won->getDiamond()));
  EXPECT_EQ(digits(layout, GameResultLayer::kKeyLabel), std::to_string(won->getKey()));

  // Progress and purse are in the save, not only in memory.
  EXPECT_EQ(savedInt("select top_stage from save_cur_stage where id = 1;"), 2);
  EXPECT_EQ(savedInt("select food from save_user_info where id = 1;"), after.food);
  EXPECT_EQ(savedInt("select diamond from save_user_info where id = 1;"), after.diamond);
  EXPECT_EQ(savedInt("select rune_stone from save_user_info where id = 1;"), after.runeStone);

  stepSeconds(2.f);
  tapWidget(layout, GameResultLayer::kConfirmButton);
  step(30);
  ASSERT_NE(panel<LotteryScene>(), nullptr) << "keys won lead to the lottery";
  ASSERT_NO_FATAL_FAILURE(openBoxesUntilTheWayOn());
  EXPECT_EQ(UserInfo::theInfo()->getKey(), 0) << "the way on appears once the keys are spent";
  PreStageScene* next = panel<PreStageScene>();
  ASSERT_NE(next, nullptr) << "the lottery's start button leads to the next stage's pets";
  EXPECT_EQ(digits(next->getMainLayout(), PreStageScene::kStageLabelId), "2");
  // The pets of the last stage come back, in id order.
  for (int i = 0; i < PreStageScene::kSlotCount; ++i) EXPECT_EQ(next->getSlot(i)->getPetId(), i < 3 ? i + 1 : 0) << i;

  ASSERT_NO_FATAL_FAILURE(startStage());
  EXPECT_EQ(StageDataMgr::theMgr()->curStage, 2);
  EXPECT_EQ(digits(StageScene::currentScene()->uiLayer->getTopLayout(), StageUiLayer::kStageLabel), "2");
  EXPECT_EQ(e2e::missingContentLines(*log), std::vector<std::string>{});
  // No screen asked the scene graph for something that was not there on the way.
  EXPECT_EQ(log->count("Node::"), 0);
}

// Groups of no colour the stage asks for: steps run out before the targets are met.
std::optional<LogicGrid> groupAvoidingTargets() {
  std::vector<int> wanted;
  for (const EraseStarsData& t : StarsController::theModel()->target.getEraseStarsLeft()) wanted.push_back(t.color);
  std::vector<LogicGrid> cells = e2e::tappableCells();
  for (const LogicGrid& cell : cells) {
    const int color = StarsController::theModel()->getStarNode(cell)->getColor();
    if (std::find(wanted.begin(), wanted.end(), color) == wanted.end()) return cell;
  }
  if (cells.empty()) return std::nullopt;
  return cells.front();
}

TEST_F(FirstSession, LosesStageOneWhenTheStepsRunOutAndMoreStepsAreDeclined) {
  ASSERT_NO_FATAL_FAILURE(reachPreStage());
  ASSERT_NO_FATAL_FAILURE(startStage());
  const Purse before = Purse::now();

  ASSERT_EQ(playStage(groupAvoidingTargets), StageEnd::Dialog);
  EXPECT_EQ(StageDataMgr::theMgr()->getLeftSteps(), 0);
  PackageDialog* offer = dialog<PackageDialog>();
  ASSERT_NE(offer, nullptr) << "out of steps, more steps are offered";
  EXPECT_EQ(offer->getPackageIndex(), 2);
  tapWidget(offer->getLayout(), PackageDialog::kCancelButtonId);
  ASSERT_TRUE(waitUntil([this] { return resultShown(); }, 3.f));
  GameFailLayer* lost = panel<GameFailLayer>();
  ASSERT_NE(lost, nullptr) << "declining the steps loses the stage";

  const std::vector<int>& failReward = DataManager::GetSelf()->getStageConfig(1).failReward;
  ASSERT_EQ(failReward.size(), 3u);
  EXPECT_GE(lost->getFood(), failReward[0]);
  const Purse after = Purse::now();
  EXPECT_EQ(after.food, before.food + lost->getFood());
  EXPECT_EQ(after.diamond, before.diamond + lost->getDiamond());
  EXPECT_EQ(after.key, before.key + lost->getKey());
  EXPECT_EQ(after.runeStone, before.runeStone + 1) << "a loss earns a rune stone too";
  EXPECT_EQ(digits(lost->getLayout(), GameResultLayer::kStageLabel), "1");
  EXPECT_EQ(StageDataMgr::theMgr()->topStage, 1);
  EXPECT_EQ(savedInt("select top_stage from save_cur_stage where id = 1;"), 1);
  EXPECT_EQ(savedInt("select fail_state from save_cur_stage where id = 1;"), 1);
  EXPECT_EQ(savedInt("select food from save_user_info where id = 1;"), after.food);

  // On from the result: an upgrade offer when a pet can grow, else the lottery or the pets.
  stepSeconds(2.f);
  tapWidget(lost->getLayout(), GameResultLayer::kConfirmButton);
  step(30);
  if (auto* upgrade = dialog<FailToUpgradePetDialog>()) {
    tapWidget(upgrade->getLayout(), FailToUpgradePetDialog::kCancelButtonId);
  }
  step(30);
  if (panel<LotteryScene>() != nullptr) {
    ASSERT_NO_FATAL_FAILURE(openBoxesUntilTheWayOn());
  }
  PreStageScene* again = panel<PreStageScene>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(digits(again->getMainLayout(), PreStageScene::kStageLabelId), "1");

  // The stage after a first loss opens with the hint; closing it starts the stage.
  tapWidget(again->getBottomLayout(), PreStageScene::kStartButtonId);
  ASSERT_TRUE(waitUntil([this] { return dialog<FailHitDialog>() != nullptr; }, 3.f)) << "the hint after a first loss";
  tapWidget(dialog<FailHitDialog>()->getLayout(), FailHitDialog::kCloseButton);
  EXPECT_EQ(scene->getCurrentDialog(), nullptr);
  ASSERT_TRUE(waitUntil([] { return stageReady() && e2e::findTappableGroup().has_value(); }, 10.f));
  EXPECT_EQ(StageDataMgr::theMgr()->getLeftSteps(), DataManager::GetSelf()->getStageConfig(1).stepLimit);
  EXPECT_EQ(e2e::missingContentLines(*log), std::vector<std::string>{});
}

}  // namespace
