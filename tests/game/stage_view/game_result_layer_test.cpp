// Stage result panels: rewards added up and credited once, rune stones and the chest, the pets, and where confirm leads.
#include "stage_view/game_result_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/armature.h"
#include "engine/nodes/sprite.h"
#include "pet/fail_to_upgrade_pet_dialog.h"
#include "pet/pet_entity.h"
#include "pet/pet_manager.h"
#include "stage_view/game_fail_layer.h"
#include "stage_view/game_win_layer.h"
#include "storage/data_manager.h"
#include "game/stage_view/stage_ui_fixture.h"

namespace {

using stage_ui_test::StageUiTest;

// Stands in for the lottery and the pre-stage panel: remembers its kind and argument.
class ProbePanel : public BasePanel {
 public:
  // The kind and argument are set before init, so they are already in place while the panel is
  // being set up. The panel is returned autoreleased, so the caller must not delete it.
  static ProbePanel* create(int kind, int arg) {
    auto* panel = new ProbePanel();
    panel->kind = kind;
    panel->arg = arg;
    panel->init();
    panel->autorelease();
    return panel;
  }
  int kind = 0;
  int arg = 0;
};

// Each test follows the same path: set the purse and the collected pieces, end the stage with
// finish, then read the panel's widgets and the purse. The order matters, because ending the stage
// adds a rune stone and opening the panel pays the totals; a purse set after finish would wipe out
// what was just paid.
class GameResultLayerTest : public StageUiTest {
 protected:
  // Two stages, so that a win moves the progress on to stage 2 as in the game.
  void SetUp() override {
    StageUiTest::SetUp();
    setStageAmount(2);
    playStage();
    // Rows are read by position: stage 2 goes in after stage 1.
    addStage(2, defaultRow());
    // Stage 2 needs a board of its own, as a win makes it the player's current progress.
    setBoard(2, stage_ui_test::plainBoard());
    // The three reward numbers are food, diamonds and keys, in that order: '10,2,1' pays 10 food,
    // 2 diamonds and 1 key. The recommended pets 4 and 5 are the ones the loss panel has to
    // picture.
    exec("stage.db", "UPDATE stages_config SET win_reward = '10,2,1', fail_reward = '3,0,0', recommend_pets = '4,5' "
                     "WHERE id = 1;");
    // Stage 2 gets rewards far from those of stage 1, so that paying from the wrong row shows at
    // once: a win that should total 15 food would come to 104.
    exec("stage.db", "UPDATE stages_config SET win_reward = '99,99,99', fail_reward = '77,77,77' WHERE id = 2;");
    DataManager::GetSelf()->loadStageConfig();
    // Confirm may lead to either of these panels. With probes registered under both kinds, a test
    // can read where it led and with which argument. The factory copies kind by value, because the
    // loop variable is gone by the time a panel is created.
    for (int kind : {kPanelLottery, kPanelPreStage}) {
      PanelRegistry::add(kind, [kind](int arg) -> BasePanel* { return ProbePanel::create(kind, arg); });
    }
  }

  // What a stage leaves behind: treasure collected on the way and pieces erased.
  static void collect(const GameResultReward& bonus, int diamonds, int keys) {
    // Treasure goes straight into the stage's bonus, while diamonds and keys are counted by the
    // target as erased pieces, one call per piece: type 8 counts as a diamond and type 9 as a key.
    StageDataMgr::theMgr()->addResultBonus(bonus);
    for (int i = 0; i < diamonds; ++i) StarsController::theModel()->target.starErased(8, 0);
    for (int i = 0; i < keys; ++i) StarsController::theModel()->target.starErased(9, 0);
  }
  // Sets absolute amounts, so nothing paid in an earlier case of a table carries over into the
  // next one.
  static void setPurse(int food, int diamond, int key, int runeStone) {
    UserInfo* user = UserInfo::theInfo();
    user->setFood(food);
    user->setDiamond(diamond);
    user->setKey(key);
    user->setRuneStone(runeStone);
  }
  // The stage ends the way the rules end it (progress, rune stone), then the result panel opens.
  GameResultLayer* finish(bool won) {
    // The step after gameOver gives the result panel its chance to open. The result is null if
    // another panel is showing, so callers assert on it before they use any widget.
    StarsController::theModel()->gameOver(won);
    step(1);
    return panelOf<GameResultLayer>();
  }
  // A fresh stage 1 on screen again, for the next case of a table.
  void backToStage() {
    // A won case has moved the progress to stage 2. Unless both numbers go back to 1, the next
    // case would be played and paid as stage 2.
    StageDataMgr::theMgr()->topStage = 1;
    StageDataMgr::theMgr()->curStage = 1;
    StageDataMgr::theMgr()->resetResultBonus();
    StarsController::theModel()->resetStage(0);
    // On the first case the stage is still on screen and is kept. Later cases come here from
    // another panel, so the stage has to be opened again.
    if (StageScene::currentScene() == nullptr) main->showPanel(kPanelStage, 0, true);
    // After a loss the stage opens with the hint dialog.
    main->closeDialog();
    step(1);
  }
  // Looks the widget up in the panel now on screen and does not check for null, so it may be
  // called only after finish has returned a panel.
  engine::Node* widget(int id) const { return panelOf<GameResultLayer>()->getLayout()->getChildById(id); }
  ProbePanel* probe() const { return panelOf<ProbePanel>(); }
};

TEST_F(GameResultLayerTest, TheTotalsAddTreasureErasedPiecesAndTheStageRewardAndArePaidAtOnce) {
  struct Case {
    bool won;
    int food, diamond, key;
  };
  // Collected: 5 food, 1 diamond; erased: 2 diamonds, 1 key. Won: stage 1's win reward (the
  // progress is on stage 2 by then); lost: stage 1's fail reward.
  for (const Case& c : {Case{true, 15, 5, 2}, Case{false, 8, 3, 1}}) {
    SCOPED_TRACE(c.won);
    backToStage();
    setPurse(100, 50, 0, 0);
    // For the win, food is 5 + 10 = 15, diamonds are 1 + 2 + 2 = 5 and keys are 0 + 1 + 1 = 2. For
    // the loss, food is 5 + 3 = 8, diamonds are 1 + 2 + 0 = 3 and keys are 0 + 1 + 0 = 1.
    collect({5, 1, 0}, 2, 1);
    GameResultLayer* panel = finish(c.won);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(dynamic_cast<GameWinLayer*>(panel) != nullptr, c.won);
    EXPECT_EQ(panel->getFood(), c.food);
    EXPECT_EQ(panel->getDiamond(), c.diamond);
    EXPECT_EQ(panel->getKey(), c.key);
    EXPECT_EQ(digits(widget(GameResultLayer::kFoodLabel)), std::to_string(c.food));
    EXPECT_EQ(digits(widget(GameResultLayer::kDiamondLabel)), std::to_string(c.diamond));
    EXPECT_EQ(digits(widget(GameResultLayer::kKeyLabel)), std::to_string(c.key));
    // The label names the stage just played, even after a win has moved the progress on to stage
    // 2.
    EXPECT_EQ(digits(widget(GameResultLayer::kStageLabel)), "1");
    // No time has passed since the panel opened, so the payment cannot depend on an animation.
    EXPECT_EQ(UserInfo::theInfo()->getFood(), 100 + c.food);
    EXPECT_EQ(UserInfo::theInfo()->getDiamond(), 50 + c.diamond);
    EXPECT_EQ(UserInfo::theInfo()->getKey(), c.key);
    // Collected treasure is paid once only.
    EXPECT_EQ(StageDataMgr::theMgr()->bonusFood, 0);
    // A further second of play would bring out a second, delayed payment.
    stepSeconds(1.f);
    EXPECT_EQ(UserInfo::theInfo()->getFood(), 100 + c.food);
  }
}

TEST_F(GameResultLayerTest, RuneStonesShowUpToTheCountTheNewestPulsesAndOnlyFiveLightTheChest) {
  struct Case {
    int stonesBefore;  // the stage end adds one
    int shown;
  };
  // The shown count is the old count plus one, cut at five: 3 gives 4, while 7 gives 8 and still
  // shows 5.
  for (const Case& c : {Case{0, 1}, Case{3, 4}, Case{4, 5}, Case{7, 5}}) {
    SCOPED_TRACE(c.stonesBefore);
    backToStage();
    setPurse(0, 0, 0, c.stonesBefore);
    ASSERT_NE(finish(false), nullptr);
    for (int i = 0; i < GameResultLayer::kRuneStones; ++i) {
      EXPECT_EQ(widget(GameResultLayer::kFirstRuneStone + i)->isVisible(), i < c.shown) << i;
      const bool pulses = widget(GameResultLayer::kFirstRuneStone + i)->getNumberOfRunningActions() > 0;
      // The newest stone is the last one shown, at index shown - 1. With 7 stones before, that is
      // the fifth place, index 4, and the other four stand still.
      EXPECT_EQ(pulses, i == c.shown - 1) << i;
    }
    // Four shown stones must leave the chest dark and still; the glow and the two animations come
    // together with the fifth.
    const bool five = c.shown == 5;
    EXPECT_EQ(widget(GameResultLayer::kChestGlow)->isVisible(), five);
    EXPECT_EQ(widget(GameResultLayer::kChestGlow)->getNumberOfRunningActions() > 0, five);
    EXPECT_EQ(widget(GameResultLayer::kChest)->getNumberOfRunningActions() > 0, five);
  }
}

TEST_F(GameResultLayerTest, TheChestOfFiveStonesPaysEachRewardAsItsIconLandsAndOpensOnce) {
  // Four stones plus the one added by the stage end make the five that the chest needs.
  setPurse(0, 0, 0, 4);
  GameResultLayer* panel = finish(false);
  ASSERT_NE(panel, nullptr);
  const std::vector<int> reward = DataManager::GetSelf()->getSystemConfig().runeStoneReward;
  ASSERT_EQ(reward.size(), 3u);
  // These amounts are read after the panel has opened, when the stage reward is already paid.
  // Whatever is added later can come only from the chest.
  const int food = panel->getFood(), diamond = panel->getDiamond(), key = panel->getKey();
  const int purseFood = UserInfo::theInfo()->getFood();

  tapNode(widget(GameResultLayer::kChest));
  EXPECT_EQ(dynamic_cast<engine::Sprite*>(widget(GameResultLayer::kChest))->getFile(), "lottery/cjjm_baoxiang2.png");
  // The stones are spent at the tap itself, before any icon lands, so the chest cannot be opened
  // twice during the flight.
  EXPECT_EQ(UserInfo::theInfo()->getRuneStone(), 0);
  for (int i = 0; i < GameResultLayer::kRuneStones; ++i) EXPECT_FALSE(widget(GameResultLayer::kFirstRuneStone + i)->isVisible());
  // In flight: the labels and the purse wait for the icons.
  EXPECT_EQ(digits(widget(GameResultLayer::kFoodLabel)), std::to_string(food));
  EXPECT_EQ(UserInfo::theInfo()->getFood(), purseFood);
  // By now the icons have landed, and the labels and the purse must both have moved by the same
  // reward.
  stepSeconds(0.35f);
  EXPECT_EQ(digits(widget(GameResultLayer::kFoodLabel)), std::to_string(food + reward[0]));
  EXPECT_EQ(digits(widget(GameResultLayer::kDiamondLabel)), std::to_string(diamond + reward[1]));
  EXPECT_EQ(digits(widget(GameResultLayer::kKeyLabel)), std::to_string(key + reward[2]));
  EXPECT_EQ(UserInfo::theInfo()->getFood(), purseFood + reward[0]);
  // The purse began with no keys, so it holds just the panel's total plus the chest's keys.
  EXPECT_EQ(UserInfo::theInfo()->getKey(), key + reward[2]);

  // A second tap finds an empty chest: it is not taken.
  stage_view_test::CatchAllTouches* below = stage_view_test::CatchAllTouches::create(0);
  // This catcher counts touches that nothing before it has claimed. If the chest still took the
  // second tap, the count would stay at 0.
  main->addChild(below);
  step(1);
  tapNode(widget(GameResultLayer::kChest));
  EXPECT_EQ(below->began, 1);
  // Waits longer than the first flight took, so a second payment would have arrived by the check.
  stepSeconds(0.5f);
  EXPECT_EQ(UserInfo::theInfo()->getFood(), purseFood + reward[0]);
}

TEST_F(GameResultLayerTest, WithFourStonesTheChestStaysShut) {
  // Three stones plus the one for this stage make four, one short. The stage is won here, which
  // shows that a win adds a stone just as a loss does.
  setPurse(0, 0, 0, 3);
  ASSERT_NE(finish(true), nullptr);
  tapNode(widget(GameResultLayer::kChest));
  stepSeconds(0.5f);
  EXPECT_EQ(UserInfo::theInfo()->getRuneStone(), 4);
  EXPECT_EQ(dynamic_cast<engine::Sprite*>(widget(GameResultLayer::kChest))->getFile(), "lottery/cjjm_baoxiang1.png");
}

TEST_F(GameResultLayerTest, LeavingWhileTheChestIconsFlyStillPaysThem) {
  setPurse(0, 0, 0, 4);
  GameResultLayer* panel = finish(false);
  ASSERT_NE(panel, nullptr);
  const int purseFood = UserInfo::theInfo()->getFood();
  const int purseKey = UserInfo::theInfo()->getKey();
  tapNode(widget(GameResultLayer::kChest));
  // Another panel takes over while the icons are still in the air. The stones are already spent,
  // so the reward has to arrive even though the result panel has been left.
  main->showPanel(kPanelMainMenu, 0, true);
  stepSeconds(1.f);
  const std::vector<int> reward = DataManager::GetSelf()->getSystemConfig().runeStoneReward;
  EXPECT_EQ(UserInfo::theInfo()->getFood(), purseFood + reward[0]);
  EXPECT_EQ(UserInfo::theInfo()->getKey(), purseKey + reward[2]);
}

TEST_F(GameResultLayerTest, ConfirmLeadsToTheLotteryWithKeysAndOtherwiseToTheNextStagesPets) {
  struct Case {
    bool won;
    int keys;  // erased key pieces
    int kind;
    int arg;
  };
  // The lottery's argument is 1 for one key and for two, so it is not the number of keys. Without
  // keys, a win and a loss both lead to the pre-stage panel with argument 0.
  for (const Case& c : {Case{true, 1, kPanelLottery, 1}, Case{true, 0, kPanelPreStage, 0},
                        Case{false, 2, kPanelLottery, 1}, Case{false, 0, kPanelPreStage, 0}}) {
    SCOPED_TRACE(std::to_string(c.won) + " keys " + std::to_string(c.keys));
    // With no WHERE clause this clears the rewards of both stages. Otherwise stage 1's win reward
    // would add a key, and the won case without keys would go to the lottery.
    exec("stage.db", "UPDATE stages_config SET win_reward = '0,0,0', fail_reward = '0,0,0';");
    DataManager::GetSelf()->loadStageConfig();
    backToStage();
    // Nothing to pay an upgrade with.
    setPurse(0, 0, 0, 0);
    collect({}, 0, c.keys);
    GameResultLayer* panel = finish(c.won);
    ASSERT_NE(panel, nullptr);
    // A pet that could be upgraded would make confirm offer the upgrade after a loss, and no probe
    // would open.
    ASSERT_FALSE(PetManager::petMgr()->hasPetToUpgrade());
    tapNode(panel->getLayout()->getChildById(GameResultLayer::kConfirmButton));
    ASSERT_NE(probe(), nullptr);
    EXPECT_EQ(probe()->kind, c.kind);
    EXPECT_EQ(probe()->arg, c.arg);
  }
}

TEST_F(GameResultLayerTest, AfterALossWithAPetToUpgradeConfirmOffersTheUpgradeAndStays) {
  // The purse is filled with food before the loss so that an upgrade can be paid for; the
  // assertion below confirms it before the button is tapped.
  setPurse(100000, 0, 0, 0);
  GameResultLayer* panel = finish(false);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(PetManager::petMgr()->hasPetToUpgrade());
  tapNode(panel->getLayout()->getChildById(GameResultLayer::kConfirmButton));
  EXPECT_NE(dialogOf<FailToUpgradePetDialog>(), nullptr);
  // The same panel object must still be there behind the dialog, not a newly opened one.
  EXPECT_EQ(panelOf<GameResultLayer>(), panel);
}

TEST_F(GameResultLayerTest, TheWinPanelShowsEachCurrentPetCheering) {
  GameResultLayer* panel = finish(true);
  ASSERT_NE(panel, nullptr);
  const std::vector<int> pets = PetManager::petMgr()->getCurPets();
  ASSERT_EQ(pets.size(), 3u);
  for (int i = 0; i < GameWinLayer::kPetAnimations; ++i) {
    auto* armature = dynamic_cast<engine::Armature*>(widget(GameWinLayer::kFirstPetAnimation + i));
    ASSERT_NE(armature, nullptr);
    // The layout may have more places than there are pets. Places 0 to 2 show the current pets in
    // their order, and later ones exist but stay hidden.
    EXPECT_EQ(armature->isVisible(), i < 3) << i;
    if (i >= 3) continue;
    // The armature name is built from the pet's id, not from its place: pet 4 in the first place
    // would be "pet_4".
    EXPECT_EQ(armature->getArmatureName(), "pet_" + std::to_string(pets[static_cast<size_t>(i)]));
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "move");
    EXPECT_TRUE(armature->getAnimation()->isLooping());
  }
}

TEST_F(GameResultLayerTest, TheLossPanelPicturesTheRecommendedPetsAndHidesItsSpareButton) {
  GameResultLayer* panel = finish(false);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(widget(GameFailLayer::kHiddenButton)->isVisible());
  // These ids repeat stage 1's recommend_pets from SetUp and must change together with it. The
  // first goes into the first portrait, the second into the next.
  const std::vector<int> pets = {4, 5};
  for (size_t i = 0; i < pets.size(); ++i) {
    auto* portrait = dynamic_cast<engine::Sprite*>(widget(GameFailLayer::kFirstPortrait + static_cast<int>(i)));
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->getFile(), PetManager::petMgr()->getPetById(pets[i])->getPetData().portraitImage);
    EXPECT_TRUE(portrait->isVisible());
  }
}

}  // namespace
