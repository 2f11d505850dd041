// A returning player plays the opening stages with real taps, through every result panel, the rune-stone chest and lottery.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/menu_scene.h"
#include "economy/package_dialog.h"
#include "economy/user_info.h"
#include "game/e2e/e2e_fixture.h"
#include "pet/fail_to_upgrade_pet_dialog.h"
#include "pet/pre_stage_scene.h"
#include "stage/stage_data_mgr.h"
#include "stage_view/fail_hit_dialog.h"
#include "storage/data_manager.h"
#include "storage/game_data_pre_loader.h"

namespace {

// A fair player: the biggest group, groups of a colour the stage still asks for counting thrice.
std::optional<LogicGrid> biggestUsefulGroup() {
  StarsController* board = StarsController::theModel();
  std::vector<int> wanted;
  for (const EraseStarsData& t : board->target.getEraseStarsLeft()) {
    if (t.count > 0) wanted.push_back(t.color);
  }
  std::optional<LogicGrid> pick;
  std::size_t best = 0;
  for (const LogicGrid& cell : e2e::tappableCells()) {
    StarNode* star = board->getStarNode(cell);
    std::vector<StarNode*> group;
    StarNode::getConnectedStars(star, group);
    const bool useful = std::find(wanted.begin(), wanted.end(), star->getColor()) != wanted.end();
    const std::size_t worth = group.size() * (useful ? 3 : 1);
    if (worth > best) {
      best = worth;
      pick = cell;
    }
  }
  return pick;
}

class OpeningStages : public e2e::GameTest {
 protected:
  // From the pre-stage panel to a result panel, declining more steps when they run out.
  void playOneStage() {
    PreStageScene* pre = panel<PreStageScene>();
    ASSERT_NE(pre, nullptr);
    tapWidget(pre->getBottomLayout(), PreStageScene::kStartButtonId);
    ASSERT_TRUE(waitUntil([this] { return StageScene::currentScene() != nullptr || dialog<FailHitDialog>(); }, 3.f));
    if (auto* hint = dialog<FailHitDialog>()) tapWidget(hint->getLayout(), FailHitDialog::kCloseButton);
    ASSERT_TRUE(waitUntil(stageReady, 10.f));
    const StageEnd end = playStage(biggestUsefulGroup, 300);
    if (end == StageEnd::Dialog) {
      auto* offer = dialog<PackageDialog>();
      ASSERT_NE(offer, nullptr) << "only the offer of more steps interrupts a stage here";
      tapWidget(offer->getLayout(), PackageDialog::kCancelButtonId);
      waitUntil([this] { return resultShown(); }, 3.f);
    }
    ASSERT_TRUE(resultShown()) << "stage " << StageDataMgr::theMgr()->curStage << " ended without a result";
  }

  // With five rune stones the result panel's chest opens on a tap: its three rewards fly to their
  // labels and are credited as they land, and the stones are spent.
  void openTheChest() {
    UserInfo* user = UserInfo::theInfo();
    const std::vector<int>& reward = DataManager::GetSelf()->getSystemConfig().runeStoneReward;
    ASSERT_EQ(reward.size(), 3u);
    const int food = user->getFood(), diamonds = user->getDiamond(), keys = user->getKey();
    tapWidget(panel<GameResultLayer>()->getLayout(), GameResultLayer::kChest);
    stepSeconds(1.f);
    EXPECT_EQ(user->getRuneStone(), 0);
    EXPECT_EQ(user->getFood(), food + reward[0]);
    EXPECT_EQ(user->getDiamond(), diamonds + reward[1]);
    EXPECT_EQ(user->getKey(), keys + reward[2]);
    EXPECT_EQ(e2e::savedInt("select rune_stone from save_user_info where id = 1;"), 0);
    chestOpened = true;
  }

  // From a result panel back to the next pre-stage panel.
  void leadOnFromTheResult() {
    stepSeconds(2.f);
    if (UserInfo::theInfo()->canGetRuneStoneReward()) {
      ASSERT_NO_FATAL_FAILURE(openTheChest());
    }
    tapWidget(panel<GameResultLayer>()->getLayout(), GameResultLayer::kConfirmButton);
    step(30);
    if (auto* upgrade = dialog<FailToUpgradePetDialog>()) {
      tapWidget(upgrade->getLayout(), FailToUpgradePetDialog::kCancelButtonId);
      step(30);
    }
    if (panel<LotteryScene>() != nullptr) {
      ASSERT_NO_FATAL_FAILURE(openBoxesUntilTheWayOn());
    }
    ASSERT_NE(panel<PreStageScene>(), nullptr);
  }

  bool chestOpened = false;
};

TEST_F(OpeningStages, RealTapsCarryAPlayerThroughTheFirstStagesWithEveryWinSaved) {
  GameDataPreLoader::copySqlFiles();
  e2e::execOnSave("update save_guide set finished = '1,2,3,4,5,6,7,8,9,10,11,12,13,14' where id = 1;");
  launch();
  scene->closeDialog();
  step(5);
  tapWidget(panel<MenuScene>()->getMainLayout(), MenuScene::kPlayId);
  step(30);

  constexpr int kTargetStage = 6;
  for (int attempt = 0; attempt < 14 && StageDataMgr::theMgr()->topStage < kTargetStage; ++attempt) {
    // Strength is what a real player would wait for; the test does not.
    if (UserInfo::theInfo()->getStrength() < UserInfo::theInfo()->getOneRoundStrength()) {
      UserInfo::theInfo()->setStrength(UserInfo::theInfo()->getMaxStrength());
    }
    const int stage = StageDataMgr::theMgr()->curStage;
    ASSERT_NO_FATAL_FAILURE(playOneStage());
    const bool won = panel<GameWinLayer>() != nullptr;
    EXPECT_EQ(StageDataMgr::theMgr()->topStage, won ? stage + 1 : stage);
    EXPECT_EQ(e2e::savedInt("select top_stage from save_cur_stage where id = 1;"), StageDataMgr::theMgr()->topStage);
    ASSERT_NO_FATAL_FAILURE(leadOnFromTheResult());
    EXPECT_EQ(StageDataMgr::theMgr()->curStage, StageDataMgr::theMgr()->topStage);
  }
  EXPECT_GE(StageDataMgr::theMgr()->topStage, kTargetStage);
  EXPECT_TRUE(chestOpened) << "five stages earn five rune stones";
  EXPECT_EQ(e2e::missingContentLines(*log), std::vector<std::string>{});
}

}  // namespace
