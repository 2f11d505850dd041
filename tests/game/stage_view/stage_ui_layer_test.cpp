// Stage UI layer: the bars and their numbers, pets and props, flights and pop-ups, touch blocking, red package and the end-of-stage flows.
#include "stage_view/stage_ui_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "economy/game_back_end_state.h"
#include "economy/package_dialog.h"
#include "economy/prop_manager.h"
#include "economy/red_package_dialog.h"
#include "engine/nodes/armature.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/sprite.h"
#include "guide/guide_mgr.h"
#include "guide/props_guide_view.h"
#include "pet/pet_entity.h"
#include "platform/desktop_pay_api.h"
#include "stage/fail_state_record.h"
#include "pet/pet_manager.h"
#include "stage/stage_operator.h"
#include "app/game_clock.h"
#include "stage_view/change_star_color_panel.h"
#include "stage_view/fail_hit_dialog.h"
#include "stage_view/game_fail_layer.h"
#include "stage_view/game_win_layer.h"
#include "stage_view/pause_dialog.h"
#include "stage_view/prop_item_view.h"
#include "stage_view/stage_bonus_view.h"
#include "stage_view/stage_pet_node.h"
#include "stage_view/stage_scene_state.h"
#include "stage_view/stage_target_panel.h"
#include "stage_view/stage_target_view.h"
#include "storage/data_manager.h"
#include "ui/empty_box.h"
#include "ui/no_touch_layer.h"
#include "game/stage_view/stage_ui_fixture.h"

namespace {

using stage_ui_test::plainBoard;
using stage_ui_test::StageUiTest;

// Compares axis by axis and includes the limit, so a difference of exactly the tolerance passes.
bool near(const engine::Vec2& a, const engine::Vec2& b, float tolerance = 0.5f) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// Sprites the layer holds that show `file` (flying stars, spread pieces, logos).
int spritesShowing(const engine::Node* layer, const std::string& file) {
  // Looks at direct children only. A sprite deeper in the tree, such as a widget inside one of the
  // bars, is not counted.
  int n = 0;
  for (engine::Node* child : layer->getChildren()) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
    n += sprite != nullptr && sprite->getFile() == file ? 1 : 0;
  }
  return n;
}

// ---------------------------------------------------------------- bars and numbers

class StageUiBarsTest : public StageUiTest {};

TEST_F(StageUiBarsTest, TwoTargetsFillTwoSlotsThatShowOnlyAfterTheIntroduction) {
  stage_test::StageRow row = defaultRow();
  // The list is read in threes of type, colour and count: "1,2,10" asks for ten of type 1 in
  // colour 2, and "8,0,3" for three of type 8.
  row.targetList = "1,2,10,8,0,3";
  playStage(plainBoard(), row);

  auto* first = dynamic_cast<EmptyBox*>(top(StageUiLayer::kFirstTargetSlot));
  auto* second = dynamic_cast<EmptyBox*>(top(StageUiLayer::kFirstTargetSlot + 1));
  auto* third = dynamic_cast<EmptyBox*>(top(StageUiLayer::kFirstTargetSlot + 2));
  ASSERT_TRUE(first && second && third);
  auto* view = dynamic_cast<StageTargetView*>(first->getNode());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getType(), 1);
  EXPECT_EQ(view->getColor(), 2);
  EXPECT_EQ(view->getCount(), 10);
  EXPECT_NE(dynamic_cast<StageTargetView*>(second->getNode()), nullptr);
  EXPECT_EQ(third->getNode(), nullptr);
  // Unlike the slots, these widgets do not wait for the introduction: with two targets the first
  // two show at once and the third stays hidden.
  EXPECT_TRUE(top(31)->isVisible());
  EXPECT_TRUE(top(32)->isVisible());
  EXPECT_FALSE(top(33)->isVisible());
  // While the card shows the targets, the bar's slots wait for their copies.
  EXPECT_FALSE(first->isVisible());
  EXPECT_FALSE(second->isVisible());

  skipIntroduction();
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(second->isVisible());
  // The empty third slot becomes visible as well; nothing appears there because it holds no node.
  EXPECT_TRUE(third->isVisible());
  EXPECT_EQ(third->getNode(), nullptr);
}

TEST_F(StageUiBarsTest, TheScoreReadsZeroZeroUntilTheIntroductionEndsThenScoreAndTarget) {
  playStage();
  EXPECT_EQ(digits(top(StageUiLayer::kStageLabel)), "1");
  EXPECT_EQ(digits(top(StageUiLayer::kStepsLabel)), "20");
  EXPECT_EQ(digits(top(StageUiLayer::kScoreLabel)), "0:0");
  // Three seconds are still inside the 4.5 s introduction, so the target part stays 0. The 5 s
  // after it go past the end.
  stepSeconds(3.f);
  EXPECT_EQ(digits(top(StageUiLayer::kScoreLabel)), "0:0");
  skipIntroduction();
  EXPECT_EQ(digits(top(StageUiLayer::kScoreLabel)), "0:1000");
}

TEST_F(StageUiBarsTest, StepsLeftFollowTheProgress) {
  playStage();
  // 20 - 7 = 13 steps are left. With 25 steps made the difference would be -5, and the label stops
  // at 0.
  StageDataMgr::theMgr()->setCurStep(7);
  EXPECT_EQ(digits(top(StageUiLayer::kStepsLabel)), "13");
  StageDataMgr::theMgr()->setCurStep(25);
  EXPECT_EQ(digits(top(StageUiLayer::kStepsLabel)), "0");
}

TEST_F(StageUiBarsTest, TheScoreShowsAtMostTheTargetAndTheBarFillsInHalfASecond) {
  struct Case {
    int score;
    const char* label;
    float percent;
  };
  const Case cases[] = {{250, "250:1000", 25.f}, {999, "999:1000", 99.9f}, {1500, "1000:1000", 100.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    // The score is set back through the field and not through setCurScore, which would move the
    // label and the bar. The bar is then emptied by hand, so each case fills from 0. The stage
    // itself is played once, in the first round.
    StageDataMgr::theMgr()->curScore = 0;
    if (ui == nullptr) playStage();
    ui->getScoreBar()->setPercentage(0.f);
    StageDataMgr::theMgr()->setCurScore(c.score);
    EXPECT_EQ(digits(top(StageUiLayer::kScoreLabel)), c.label);
    // Halfway through the fill the bar has to be strictly between empty and its goal; 0.55 s is
    // past the end. A score of 999 gives 99.9 percent, while 1500 is capped at 100, as its label
    // is at 1000.
    stepSeconds(0.25f);
    EXPECT_GT(ui->getScoreBar()->getPercentage(), 0.f);
    EXPECT_LT(ui->getScoreBar()->getPercentage(), c.percent);
    stepSeconds(0.3f);
    EXPECT_NEAR(ui->getScoreBar()->getPercentage(), c.percent, 0.01f);
  }
}

TEST_F(StageUiBarsTest, AFullBarStopsMoving) {
  playStage();
  StageDataMgr::theMgr()->setCurScore(2000);
  stepSeconds(0.6f);
  // Makes sure the bar is really full first, so that the missing action after 3000 points means no
  // new fill was started.
  ASSERT_GE(ui->getScoreBar()->getPercentage(), 99.9f);
  StageDataMgr::theMgr()->setCurScore(3000);
  EXPECT_EQ(ui->getScoreBar()->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(digits(top(StageUiLayer::kScoreLabel)), "1000:1000");
}

// ---------------------------------------------------------------- pets

class StageUiPetsTest : public StageUiTest {};

TEST_F(StageUiPetsTest, TheCurrentPetsStandInTheirSlotsInOrderAndTheMaskLearnsWhereTheyAre) {
  playStage();
  const std::vector<int> pets = PetManager::petMgr()->getCurPets();
  // Fixes the line-up the loop relies on: the pet at place i stands in slot kFirstPetSlot + i,
  // while the node map is looked up by pet id.
  ASSERT_EQ(pets, (std::vector<int>{1, 2, 3}));
  for (size_t i = 0; i < pets.size(); ++i) {
    auto* slot = dynamic_cast<EmptyBox*>(top(StageUiLayer::kFirstPetSlot + static_cast<int>(i)));
    ASSERT_NE(slot, nullptr);
    auto* node = dynamic_cast<StagePetNode*>(slot->getNode());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getPetId(), pets[i]);
    EXPECT_EQ(node->getTouchPriority(), StageUiLayer::kTouchPriority);
    EXPECT_EQ(ui->getPetNodes().at(pets[i]), node);
  }
  // The fourth slot is in the layout but stays empty with three pets.
  EXPECT_EQ(dynamic_cast<EmptyBox*>(top(StageUiLayer::kFirstPetSlot + 3))->getNode(), nullptr);

  const auto info = ui->getPetViewsInfo();
  ASSERT_EQ(info.size(), 3u);
  for (const auto& [petId, position] : info) {
    StagePetNode* node = ui->getPetNodes().at(petId);
    // The reported positions are in world space, as centreOf() gives them, and have to be the
    // middle of each pet and not its corner.
    EXPECT_TRUE(node->isInside(position)) << petId;
    EXPECT_TRUE(near(position, centreOf(node))) << petId;
  }
}

TEST_F(StageUiPetsTest, TappingAChargedPetThatNeedsATargetArmsItsSkill) {
  playStage();
  skipIntroduction();
  // Pet 1 clears a row around a star: it waits for a target.
  chargedPet(1);
  // A real touch on the pet's node, which is why the introduction has to be over: its panel
  // swallows touches.
  tapNode(ui->getPetNodes().at(1));
  EXPECT_EQ(stage->stateOwner.getCurState(), stage->stateOwner.getPetSkillState());
}

TEST_F(StageUiPetsTest, PetsPickedOnTheMaskHideHereUntilTheStageIsBackToNormal) {
  playStage();
  // Pets 2 and 3 are in the line-up and get hidden. Id 99 has no node here and is skipped without
  // disturbing the others.
  StageLayersMgr::theMgr()->highLightPets({2, 3, 99});
  EXPECT_TRUE(ui->getPetNodes().at(1)->isVisible());
  EXPECT_FALSE(ui->getPetNodes().at(2)->isVisible());
  EXPECT_FALSE(ui->getPetNodes().at(3)->isVisible());
  // Entering the normal state is broadcast to the stage layers, and the UI layer answers it by
  // showing its pets again.
  stage->stateOwner.enterNormalState();
  for (const auto& [id, node] : ui->getPetNodes()) EXPECT_TRUE(node->isVisible()) << id;
}

// ---------------------------------------------------------------- props

class StageUiPropsTest : public StageUiTest {};

TEST_F(StageUiPropsTest, ThreePropButtonsSitInTheirSlotsInIndexOrder) {
  playStage();
  for (int i = 0; i < 3; ++i) {
    auto* slot = dynamic_cast<EmptyBox*>(bottom(StageUiLayer::kFirstPropSlot + i));
    ASSERT_NE(slot, nullptr);
    auto* item = dynamic_cast<PropItemView*>(slot->getNode());
    ASSERT_NE(item, nullptr);
    // The slot and getPropItem() lead to the same object, and the slot offset equals the prop
    // index, so one number serves for both.
    EXPECT_EQ(item, ui->getPropItem(i));
    EXPECT_EQ(item->getPropIndex(), i);
    EXPECT_EQ(item->getTouchPriority(), StageUiLayer::kTouchPriority);
  }
  EXPECT_FALSE(bottom(StageUiLayer::kRedPackageIcon)->isVisible());
}

TEST_F(StageUiPropsTest, APropWithNoneLeftOffersTheGiftPackageInsteadOfArmingIt) {
  playStage();
  skipIntroduction();
  // With no bombs left and free use off, the tap ends in the offer and the state owner is never
  // armed.
  PropManager::propMgr()->setPropItemAmount(PropManager::kBomb, 0);
  tapNode(ui->getPropItem(PropManager::kBomb));
  auto* offer = dialogOf<PackageDialog>();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->getPackageIndex(), 5);
  EXPECT_EQ(stage->stateOwner.getCurState(), stage->stateOwner.getNormalState());
}

TEST_F(StageUiPropsTest, APropInStockOrFreeIsArmed) {
  struct Case {
    int amount;
    bool freeUse;
  };
  for (const Case& c : {Case{2, false}, Case{0, true}}) {
    SCOPED_TRACE(c.amount);
    if (ui == nullptr) {
      playStage();
      skipIntroduction();
    }
    // Without this the bomb armed in the first round would satisfy the state check of the second
    // round by itself.
    stage->stateOwner.enterNormalState();
    PropManager::propMgr()->setPropItemAmount(PropManager::kBomb, c.amount);
    // The second case has an empty stock, so free use is the only thing that can arm the bomb
    // there.
    PropManager::propMgr()->freeUse = c.freeUse;
    ui->handlePropsItemClicked(PropManager::kBomb);
    EXPECT_EQ(stage->stateOwner.getCurState(), stage->stateOwner.getPropsClickState());
    EXPECT_EQ(main->getCurrentDialog(), nullptr);
  }
}

TEST_F(StageUiPropsTest, TheBrushChooserRecoloursTheStarOrJustClosesAndTheStageIsNormalAgain) {
  playStage();
  skipIntroduction();
  // Two red stars at (0, 0) and (1, 0): one is recoloured, the other is left alone.
  for (bool choose : {true, false}) {
    SCOPED_TRACE(choose);
    const LogicGrid cell{choose ? 0 : 1, 0};
    const int before = PropManager::propMgr()->getPropItemAmount(PropManager::kBrush);
    stage->stateOwner.enterPropsClickState(PropManager::kBrush);
    stage->stateOwner.clickStar(cell);
    std::vector<ChangeStarColorPanel*> choosers = childrenOf<ChangeStarColorPanel>(ui);
    ASSERT_EQ(choosers.size(), 1u);
    EXPECT_EQ(choosers[0]->getTouchPriority(), StageUiLayer::kColorChooserPriority);
    // The star's own colour, 1, is left out, so the four choices are 2 to 5.
    EXPECT_EQ(choosers[0]->getColors(), (std::vector<int>{2, 3, 4, 5}));
    step(1);
    if (choose) {
      // Widget 2 is the second choice, which in {2, 3, 4, 5} is colour 3, the colour expected on
      // the star below.
      tapNode(choosers[0]->getLayout()->getChildById(2));
    } else {
      // The corner is outside the choices: the chooser closes, and neither the star nor the stock
      // of brushes changes.
      host.tap(5, 5);
      step(1);
    }
    EXPECT_TRUE(childrenOf<ChangeStarColorPanel>(ui).empty());
    EXPECT_EQ(stage->stateOwner.getCurState(), stage->stateOwner.getNormalState());
    EXPECT_EQ(at(cell.x, cell.y)->getColor(), choose ? 3 : 1);
    EXPECT_EQ(PropManager::propMgr()->getPropItemAmount(PropManager::kBrush), choose ? before - 1 : before);
  }
}

// ---------------------------------------------------------------- erases

// A yellow row of three at the bottom left, a diamond and a key beside a red pair.
std::vector<std::string> treasureBoard() { return {"", "", "", ". . . 3 3 . . .", "", "", "D 1 1 K", "2 2 2"}; }

class StageUiEraseTest : public StageUiTest {
 protected:
  // Pets 2 and 7 are both yellow; pet 1 is red.
  void playWithPets(const std::string& pets) {
    // The line-up has to be in the save before playStage() builds the pet slots from it.
    exec("saving.db", "UPDATE save_cur_pets SET pets = '" + pets + "' WHERE id = 1;");
    playStage(treasureBoard());
    skipIntroduction();
  }
  static int energy(int petId) { return PetManager::petMgr()->getPetById(petId)->getEnergy(); }
  static std::string yellowStar() { return DataManager::GetSelf()->getStarsColorConfig(2).starImage; }
};

TEST_F(StageUiEraseTest, EveryErasedStarFliesToEachPetOfItsColourAndBringsEnergyWhenItLands) {
  playWithPets("2,7,1");
  // The tap erases the three stars 0.1 s apart; each flight takes 0.8 s.
  tapCell(stage->starsLayer, {0, 0});
  stepSeconds(0.3f);
  // Three yellow stars, two yellow pets; the red pet gets nothing.
  EXPECT_EQ(spritesShowing(ui, yellowStar()), 6);
  // At 0.7 s no star has landed, so the energy cannot come from the erase itself. The last star
  // leaves at 0.2 s and lands at 1.0 s, before the next check at 1.2 s.
  stepSeconds(0.4f);
  EXPECT_EQ(energy(2), 0);
  stepSeconds(0.5f);
  const int perStar = DataManager::GetSelf()->getSystemConfig().petEnergyPerStar;
  ASSERT_GT(perStar, 0);
  // The energy is not shared out between pets of one colour: three stars bring three full portions
  // to pet 2 and three to pet 7.
  EXPECT_EQ(energy(2), 3 * perStar);
  EXPECT_EQ(energy(7), 3 * perStar);
  EXPECT_EQ(energy(1), 0);
  EXPECT_EQ(spritesShowing(ui, yellowStar()), 0);
}

TEST_F(StageUiEraseTest, ErasedDiamondsAndKeysPopUpAndGoAwayByThemselves) {
  playWithPets("1,2,3");
  // The red pair takes the diamond and the key beside it along.
  tapCell(stage->starsLayer, {1, 1});
  stepSeconds(0.5f);
  // The tapped (1, 1) is the first red star in the row "D 1 1 K". The diamond at (0, 1) and the
  // key at (3, 1) touch the pair on either side, so both are taken.
  std::vector<StageBonusView*> bonuses = childrenOf<StageBonusView>(ui);
  ASSERT_EQ(bonuses.size(), 2u);
  std::vector<int> kinds;
  for (StageBonusView* bonus : bonuses) {
    kinds.push_back(bonus->getKind());
    EXPECT_EQ(bonus->getAmount(), 1);
  }
  // Sorted so that the order in which the two pop-ups were added does not matter. Kind 0 is the
  // diamond and kind 4 the key.
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<int>{0, 4}));
  stepSeconds(2.0f);
  EXPECT_TRUE(childrenOf<StageBonusView>(ui).empty());
}

TEST_F(StageUiEraseTest, EachClearedCellExplodesWhereItsStarStoodAndTheBlastGoesWhenItEnds) {
  playWithPets("1,2,3");
  tapCell(stage->starsLayer, {0, 0});
  // All three cells have gone and no blast has ended yet.
  stepSeconds(0.25f);
  std::vector<engine::Armature*> blasts = childrenOf<engine::Armature>(ui);
  ASSERT_EQ(blasts.size(), 3u);
  for (engine::Armature* blast : blasts) {
    EXPECT_EQ(blast->getArmatureName(), "baozatexiao");
    EXPECT_FALSE(blast->isPlaceholder());
  }
  // Each expected place has to be matched by some blast, whatever order the blasts have among the
  // children.
  for (int x = 0; x < 3; ++x) {
    const engine::Vec2 expected = ui->getStarPos({x, 0});
    EXPECT_TRUE(std::any_of(blasts.begin(), blasts.end(),
                            [&](engine::Armature* a) { return near(a->getPosition(), expected); }))
        << x;
  }
  stepSeconds(1.0f);
  EXPECT_TRUE(childrenOf<engine::Armature>(ui).empty());
}

TEST_F(StageUiEraseTest, CellPositionsAreTakenWhenTheOpeningDropLands) {
  playWithPets("1,2,3");
  for (const LogicGrid& cell : getAllGridsByRow()) {
    ASSERT_TRUE(ui->hasStarPos(cell));
    // The board and the UI layer have separate coordinates, so the cell goes through world space
    // on its way. Flights and blasts are children of the UI layer and need its own coordinates.
    const engine::Vec2 world = stage->starsLayer->getClipNode()->convertToWorldSpace(StarsLayer::getPosByGrid(cell));
    EXPECT_TRUE(near(ui->getStarPos(cell), ui->convertToNodeSpace(world)));
  }
}

// The bonus popup for a group: none without food, a new one replaces the one before.
TEST_F(StageUiEraseTest, AGroupBonusPopsUpOnlyWithFoodAndReplacesThePreviousOne) {
  playWithPets("1,2,3");
  auto popups = [this] {
    int n = 0;
    // The tag is what marks a bonus pop-up, since the pop-up itself is a plain UiLayout.
    for (engine::Node* child : ui->getChildren()) n += child->getTag() == StageUiLayer::kBonusPopupTag ? 1 : 0;
    return n;
  };
  // A pair brings no food and so no pop-up. Groups of 3 and 5 do, and as both are sent without a
  // frame in between, the count of 1 shows that the old one goes at once.
  StageLayersMgr::theMgr()->linkErase(2);
  EXPECT_EQ(popups(), 0);
  StageLayersMgr::theMgr()->linkErase(3);
  ASSERT_EQ(popups(), 1);
  StageLayersMgr::theMgr()->linkErase(5);
  ASSERT_EQ(popups(), 1);
  auto* popup = dynamic_cast<UiLayout*>(ui->getChildByTag(StageUiLayer::kBonusPopupTag));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(digits(popup->getChildById(StageUiLayer::kBonusCountLabel)), "5");
  EXPECT_EQ(digits(popup->getChildById(StageUiLayer::kBonusFoodLabel)), "3");
  // No frame has run yet, so this is the starting scale. The pop-up reaches full size within 0.5 s
  // and is gone at 1.7 s.
  EXPECT_FLOAT_EQ(popup->getScale(), 0.5f);
  stepSeconds(0.5f);
  EXPECT_NEAR(popup->getScale(), 1.0f, 0.01f);
  stepSeconds(1.2f);
  EXPECT_EQ(popups(), 0);
}

// ---------------------------------------------------------------- touch blocking

class StageUiBlockingTest : public StageUiTest {
 protected:
  // Asks about one reason by name; isCanTouch() answers for all reasons together and cannot tell
  // which of them is holding.
  bool blocked(int reason) const {
    const auto& keys = ui->getNoTouchLayer()->getBlockers();
    return std::find(keys.begin(), keys.end(), reason) != keys.end();
  }
};

TEST_F(StageUiBlockingTest, AnEraseBlocksTouchesUntilHalfASecondAfterItEnds) {
  playStage();
  StageLayersMgr::theMgr()->eraseStarsStart();
  EXPECT_TRUE(blocked(StageUiLayer::kBlockErase));
  StageLayersMgr::theMgr()->eraseStarsEnd();
  // The two waits sample both sides of the half second: at 0.4 s the block still holds, at 0.6 s
  // it is lifted.
  stepSeconds(0.4f);
  EXPECT_TRUE(blocked(StageUiLayer::kBlockErase));
  stepSeconds(0.2f);
  EXPECT_FALSE(blocked(StageUiLayer::kBlockErase));
  EXPECT_TRUE(ui->getNoTouchLayer()->isCanTouch());
}

TEST_F(StageUiBlockingTest, AnEraseThatStartsBeforeTheLastReleaseStaysBlocked) {
  playStage();
  StageLayersMgr::theMgr()->eraseStarsStart();
  StageLayersMgr::theMgr()->eraseStarsEnd();
  stepSeconds(0.3f);
  StageLayersMgr::theMgr()->eraseStarsStart();
  // The first end would release the block 0.5 s after it, which is 0.2 s into this wait. At 0.8 s
  // the block still holds, so the second start has to cancel that pending release.
  stepSeconds(0.5f);
  EXPECT_TRUE(blocked(StageUiLayer::kBlockErase));
}

TEST_F(StageUiBlockingTest, TouchEnableHoldsItsOwnReason) {
  playStage();
  StageLayersMgr::theMgr()->touchEnable(false);
  StageLayersMgr::theMgr()->eraseStarsStart();
  StageLayersMgr::theMgr()->eraseStarsEnd();
  // Long enough for the erase's own release at 0.5 s, which must not lift the reason set by
  // touchEnable(false). Touches come back once no reason is left.
  stepSeconds(0.6f);
  EXPECT_TRUE(blocked(StageUiLayer::kBlockGame));
  EXPECT_FALSE(ui->getNoTouchLayer()->isCanTouch());
  StageLayersMgr::theMgr()->touchEnable(true);
  EXPECT_TRUE(ui->getNoTouchLayer()->isCanTouch());
}

// ---------------------------------------------------------------- idle hint

TEST_F(StageUiTest, AfterAMoveTheThirdFourthAndFifthTicksPulseThePropsInTurn) {
  playStage();
  skipIntroduction();
  GameClock::theClock();
  // A slot counts as pulsing while it has running actions, so each sample tells which prop was
  // started on that tick.
  auto pulsing = [this] {
    std::vector<int> slots;
    for (int i = 0; i < 3; ++i)
      if (bottom(StageUiLayer::kFirstPropSlot + i)->getNumberOfRunningActions() > 0) slots.push_back(i);
    return slots;
  };
  StarsController::theModel()->onOneRoundBegan();
  ASSERT_EQ(ui->getIdleClock().getTickCount(), 0);
  // Each pulse (0.8 s) is over before the next one-second tick.
  std::vector<std::vector<int>> seen;
  int last = 0;
  // At most 60 * 7 = 420 frames, so a clock that does not tick ends the test with a short list and
  // not with an endless loop.
  for (int frame = 0; frame < 60 * 7 && seen.size() < 6; ++frame) {
    step(1);
    const int ticks = ui->getIdleClock().getTickCount();
    // Takes one sample for each tick and passes over the frames between ticks.
    if (ticks == last) continue;
    last = ticks;
    seen.push_back(pulsing());
  }
  // Ticks 1 and 2 are quiet. From tick 3 on the slot is (tick - 3) % 3, so ticks 3, 4 and 5 give
  // 0, 1 and 2, and tick 6 starts again at 0.
  const std::vector<std::vector<int>> expected = {{}, {}, {0}, {1}, {2}, {0}};
  EXPECT_EQ(seen, expected);
  // A new move starts the count again.
  StarsController::theModel()->onOneRoundBegan();
  EXPECT_EQ(ui->getIdleClock().getTickCount(), 0);
}

// ---------------------------------------------------------------- flights asked by the stage operator

TEST_F(StageUiTest, WhileOnScreenTheLayerFliesForTheStageOperator) {
  playStage();
  EXPECT_EQ(StageOperator::theOperator()->getUiFlights(), ui);
  // Leaving the stage takes the layer off the screen, and it has to withdraw from the operator as
  // it goes. The ui pointer is not used after this.
  main->showPanel(kPanelMainMenu, 0, true);
  step(1);
  EXPECT_EQ(StageOperator::theOperator()->getUiFlights(), nullptr);
}

TEST_F(StageUiTest, APetsEffectFliesFromThePetToTheCellOrNotAtAllForAPetNotHere) {
  playStage();
  skipIntroduction();
  int landed = 0;
  // Pet 9 is not in the line-up of 1, 2 and 3, so no flight starts and the callback never runs. A
  // caller cannot rely on being called back for a missing pet.
  ui->showPetSpreadStarsAction(9, StarAttr{8, 0, {4, 4}}, [&] { ++landed; });
  stepSeconds(1.f);
  EXPECT_EQ(landed, 0);

  ui->showPetSpreadStarsAction(1, StarAttr{8, 0, {4, 4}}, [&] { ++landed; });
  // The picture of star type 8, the type passed to the flight, is how the flying sprite is found
  // among the layer's children.
  const std::string diamond = DataManager::GetSelf()->getStarsConfig(8).resPath;
  std::vector<engine::Sprite*> flying;
  for (engine::Sprite* s : childrenOf<engine::Sprite>(ui))
    if (s->getFile() == diamond) flying.push_back(s);
  ASSERT_EQ(flying.size(), 1u);
  // Checked before any frame runs, while the sprite is still at its start. The pet's position is
  // in world space and has to be converted to the layer's own.
  EXPECT_TRUE(near(flying[0]->getPosition(), ui->convertToNodeSpace(ui->getPetViewsInfo().at(1))));
  // The landing falls between 0.25 s and 0.35 s. By then the callback has run once and the sprite
  // is gone.
  stepSeconds(0.25f);
  EXPECT_EQ(landed, 0);
  stepSeconds(0.1f);
  EXPECT_EQ(landed, 1);
  EXPECT_EQ(spritesShowing(ui, diamond), 0);
}

TEST_F(StageUiTest, AWinRewardFliesFromTheStepsToTheCellAndPopsUpThere) {
  playStage();
  skipIntroduction();
  struct Case {
    GoodsData goods;
    bool popsUp;
  };
  // Kind 1 has an icon and so gets a pop-up. Kind 6 has none, yet its star still flies, lands and
  // calls back.
  for (const Case& c : {Case{{1, 0, 20}, true}, Case{{6, 3, 1}, false}}) {
    SCOPED_TRACE(c.goods.kind);
    int landed = 0;
    ui->gameOverSpreadStars(c.goods, {2, 5}, [&] { ++landed; });
    EXPECT_EQ(spritesShowing(ui, "stage/ui/yxjm_xingxing.png"), 1);
    stepSeconds(0.35f);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(spritesShowing(ui, "stage/ui/yxjm_xingxing.png"), 0);
    std::vector<StageBonusView*> bonuses = childrenOf<StageBonusView>(ui);
    ASSERT_EQ(bonuses.size(), c.popsUp ? 1u : 0u);
    if (c.popsUp) {
      EXPECT_EQ(bonuses[0]->getAmount(), 20);
      EXPECT_TRUE(near(bonuses[0]->getPosition(), ui->getStarPos({2, 5}), 1.f));
    }
    // Gives the pop-up time to remove itself, so the second case starts with none on the layer.
    stepSeconds(2.f);
  }
}

// ---------------------------------------------------------------- red package

class StageUiRedPackageTest : public StageUiTest {
 protected:
  engine::Node* icon() const { return bottom(StageUiLayer::kRedPackageIcon); }
  bool blocked(int reason) const {
    const auto& keys = ui->getNoTouchLayer()->getBlockers();
    return std::find(keys.begin(), keys.end(), reason) != keys.end();
  }
  bool gameBlocked() const { return blocked(StageUiLayer::kBlockRedPackage); }
};

TEST_F(StageUiRedPackageTest, HalfTheTargetScoreBringsThePackageInWhileTouchesWait) {
  playStage();
  skipIntroduction();
  // Read while the icon is hidden and at rest: the entrance moves the icon and has to bring it
  // back to this place.
  const engine::Vec2 home = icon()->getPosition();
  // Half of the target of 1000 is 500, so 499 must not bring the package and 500 must, with
  // touches blocked in the same call.
  StageDataMgr::theMgr()->setCurScore(499);
  EXPECT_FALSE(icon()->isVisible());
  StageDataMgr::theMgr()->setCurScore(500);
  EXPECT_TRUE(icon()->isVisible());
  EXPECT_TRUE(gameBlocked());
  stepSeconds(0.5f);
  // It grows in the middle of the screen first.
  EXPECT_TRUE(near(ui->getBottomLayout()->convertToWorldSpace(icon()->getPosition()), engine::Vec2(240, 400), 1.f));
  // 1.8 s after the score was reached the icon is back in its place and the entrance has lifted
  // its own touch block.
  stepSeconds(1.3f);
  EXPECT_TRUE(near(icon()->getPosition(), home));
  EXPECT_FALSE(gameBlocked());
  // Then it keeps pulsing where it belongs.
  EXPECT_GT(icon()->getNumberOfRunningActions(), 0u);
  // The score is still above half, but the entrance and its touch block must not start a second
  // time.
  StageDataMgr::theMgr()->setCurScore(600);
  EXPECT_FALSE(gameBlocked());
}

TEST_F(StageUiRedPackageTest, TappingThePackageOpensItOnceAndItLeavesHalfASecondLater) {
  playStage();
  skipIntroduction();
  StageDataMgr::theMgr()->setCurScore(500);
  // Waits for the entrance to finish, since its touch block would otherwise swallow the tap.
  stepSeconds(2.f);
  tapNode(icon());
  // The picture changes at the tap, while the icon itself stays for about half a second more.
  EXPECT_EQ(dynamic_cast<engine::Sprite*>(icon())->getFile(), "stage/ui/yxjm_hongbao2.png");
  // The very first package always pays.
  EXPECT_NE(dialogOf<RedPackageDialog>(), nullptr);
  EXPECT_TRUE(ui->getRedPackage().isOpenedThisStage());
  stepSeconds(0.6f);
  EXPECT_FALSE(icon()->isVisible());
  // Once opened, the package does not come back in this stage, however far the score goes above
  // half.
  StageDataMgr::theMgr()->setCurScore(900);
  EXPECT_FALSE(icon()->isVisible());
}

TEST_F(StageUiRedPackageTest, APackageArrivingAsTheStageIsWonDoesNotFreeTouchesDuringTheWin) {
  playStage();
  skipIntroduction();
  // One jump passes both the half mark and the target, so the entrance and the win overlap. The
  // end of the entrance may lift only its own reason; the block of the win has to stay.
  StageDataMgr::theMgr()->setCurScore(2000);
  ui->onGameWin();
  stepSeconds(2.f);
  EXPECT_FALSE(gameBlocked());
  EXPECT_TRUE(blocked(StageUiLayer::kBlockGame));
  EXPECT_FALSE(ui->getNoTouchLayer()->isCanTouch());
}

TEST_F(StageUiRedPackageTest, TouchesBesideTheHiddenPackageAreNotTaken) {
  playStage();
  skipIntroduction();
  // Catches a touch that the stage lets through. A count of 1 means the hidden icon did not
  // swallow the tap on its place.
  stage_view_test::CatchAllTouches* below = stage_view_test::CatchAllTouches::create(0);
  main->addChild(below);
  step(1);
  tapNode(icon());
  EXPECT_EQ(below->began, 1);
  EXPECT_FALSE(ui->getRedPackage().isOpenedThisStage());
}

// ---------------------------------------------------------------- start and end of the stage

TEST_F(StageUiTest, AStageAfterAFirstLossStartsWithTheHintAndIntroducesTheTargetsWhenItCloses) {
  // The second argument is the fail state: 1 leads to the hint first, while 0 and 2, tried in the
  // next test, go straight to the targets.
  setSave(1, 1);
  playStage();
  auto* hint = dialogOf<FailHitDialog>();
  ASSERT_NE(hint, nullptr);
  // Longer than a whole introduction, so an empty result means the panel waits for the dialog and
  // has not already come and gone behind it.
  stepSeconds(5.f);
  EXPECT_TRUE(childrenOf<StageTargetPanel>(ui).empty());
  tapNode(hint->getLayout()->getChildById(FailHitDialog::kCloseButton));
  EXPECT_EQ(main->getCurrentDialog(), nullptr);
  EXPECT_EQ(childrenOf<StageTargetPanel>(ui).size(), 1u);
}

TEST_F(StageUiTest, AStageWithoutAFreshLossStartsWithTheTargets) {
  for (int failState : {0, 2}) {
    SCOPED_TRACE(failState);
    setSave(1, failState);
    // The manager keeps its own record from the round before, so that is renewed together with the
    // save.
    StageDataMgr::theMgr()->failRecord = FailStateRecord();
    if (ui == nullptr) {
      playStage();
    } else {
      // Going to the menu ends the first scene, so showing the stage again builds a new one. The
      // old ui pointer must not be used any more and is fetched again below.
      main->showPanel(kPanelMainMenu, 0, true);
      step(1);
      main->showPanel(kPanelStage, 0, true);
      step(1);
      ASSERT_NE(StageScene::currentScene(), nullptr);
      ui = StageScene::currentScene()->uiLayer;
    }
    EXPECT_EQ(dialogOf<FailHitDialog>(), nullptr);
    EXPECT_EQ(childrenOf<StageTargetPanel>(ui).size(), 1u);
  }
}

TEST_F(StageUiTest, ThePauseButtonOpensThePauseDialog) {
  playStage();
  skipIntroduction();
  tapNode(bottom(StageUiLayer::kPauseButton));
  EXPECT_NE(dialogOf<PauseDialog>(), nullptr);
}

TEST_F(StageUiTest, DoubledScoreShowsItsPictureForAboutTwoSeconds) {
  playStage();
  StageLayersMgr::theMgr()->doubleScore();
  EXPECT_EQ(spritesShowing(ui, "stage/pets/yxjm_defenshuangbei.png"), 1);
  // Still there at 2.0 s and gone at 2.2 s, so the removal falls between the two checks.
  stepSeconds(2.0f);
  EXPECT_EQ(spritesShowing(ui, "stage/pets/yxjm_defenshuangbei.png"), 1);
  stepSeconds(0.2f);
  EXPECT_EQ(spritesShowing(ui, "stage/pets/yxjm_defenshuangbei.png"), 0);
}

TEST_F(StageUiTest, ThePropsGuideMakesPropsFreeAndLeavesTheUnlimitedMarkShowing) {
  playStage();
  skipIntroduction();
  ui->showPropsGuide();
  EXPECT_TRUE(PropManager::propMgr()->freeUse);
  std::vector<PropsGuideView*> guides = childrenOf<PropsGuideView>(ui);
  ASSERT_EQ(guides.size(), 1u);
  ASSERT_EQ(guides[0]->items.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    PropItemView* item = ui->getPropItem(i);
    // The guide gets the place of each number in prop index order. While it runs, the buttons hide
    // both their count and their unlimited mark.
    EXPECT_TRUE(near(guides[0]->items[static_cast<size_t>(i)], item->getNumPos()));
    EXPECT_FALSE(item->getLayout()->getChildById(PropItemView::kCountWidget)->isVisible());
    EXPECT_FALSE(item->getLayout()->getChildById(PropItemView::kInfiniteWidget)->isVisible());
  }
  // The guide ends by itself within 6 s. It then leaves the unlimited marks on and free use
  // switched on, which the empty brush below depends on.
  stepSeconds(6.f);
  EXPECT_TRUE(childrenOf<PropsGuideView>(ui).empty());
  for (int i = 0; i < 3; ++i) {
    PropItemView* item = ui->getPropItem(i);
    EXPECT_FALSE(item->getLayout()->getChildById(PropItemView::kCountWidget)->isVisible());
    EXPECT_TRUE(item->getLayout()->getChildById(PropItemView::kInfiniteWidget)->isVisible());
  }
  // Free props are armed even with none left.
  PropManager::propMgr()->setPropItemAmount(PropManager::kBrush, 0);
  ui->handlePropsItemClicked(PropManager::kBrush);
  EXPECT_EQ(stage->stateOwner.getCurState(), stage->stateOwner.getPropsClickState());
}

TEST_F(StageUiTest, WhenTheFirstPropsTutorialOverlayGoesThePropsGuideRunsAndEndsItsGuide) {
  // Undoes the switch-off in the fixture's SetUp, and has to come before playStage() so that the
  // stage starts with guides on.
  exec("saving.db", "UPDATE save_guide SET enabled = 1 WHERE id = 1;");
  playStage();
  skipIntroduction();
  // The props guide belongs to the second stage.
  StageDataMgr::theMgr()->topStage = 2;
  // Announces that a tutorial overlay has gone. With the second stage as the top one, the props
  // guide starts within this call, before another frame.
  StageLayersMgr::theMgr()->removeGuideView();
  ASSERT_EQ(childrenOf<PropsGuideView>(ui).size(), 1u);
  EXPECT_TRUE(PropManager::propMgr()->freeUse);
  stepSeconds(6.f);
  EXPECT_TRUE(childrenOf<PropsGuideView>(ui).empty());
  EXPECT_TRUE(GuideMgr::theMgr()->isFinished(7));
}

class StageUiEndTest : public StageUiTest {
 protected:
  // A stage won by any pair (score 10) or lost after one move (score out of reach), one step only.
  void playShortStage(int targetScore, int stepLimit) {
    stage_test::StageRow row;
    row.targetScore = targetScore;
    row.stepLimit = stepLimit;
    playStage(plainBoard(), row);
    skipIntroduction();
  }
  void answerAnyPurchase() {
    // Not each purchase waits for the pay platform, so an answer is given only when one is
    // pending. The 0.6 s let that answer take effect.
    if (DesktopPayApi::theApi()->pendingPurchase()) {
      DesktopPayApi::theApi()->answerPurchase(true);
      stepSeconds(0.6f);
    }
  }
};

TEST_F(StageUiEndTest, AWinCheersLogsAndTurnsTheStepsLeftIntoRewardsThenShowsTheWinPanel) {
  // Changed before the stage is prepared, so that the stage is loaded with this reward.
  exec("stage.db", "UPDATE stages_config SET win_reward = '10,2,0' WHERE id = 1;");
  // One pair is enough for a target of 10, and the single move leaves 4 - 1 = 3 steps to be turned
  // into rewards.
  playShortStage(10, 4);
  tapCell(stage->starsLayer, {3, 4});
  stepSeconds(1.5f);
  ASSERT_EQ(spritesShowing(ui, "stage/game_win/sljm_logo.png"), 1);
  for (const auto& [id, node] : ui->getPetNodes()) {
    EXPECT_EQ(node->getArmature()->getAnimation()->getCurrentMovementID(), "move") << id;
  }
  EXPECT_FALSE(ui->getNoTouchLayer()->isCanTouch());
  EXPECT_EQ(panelOf<StageScene>(), stage);

  // The logo's show is 6 s; then three steps left fly to the board one after the other.
  stepSeconds(20.f);
  auto* win = panelOf<GameWinLayer>();
  ASSERT_NE(win, nullptr);
  // The only stage was won: the panel names it and pays its reward.
  EXPECT_EQ(win->getWonStage(), 1);
  EXPECT_EQ(digits(win->getLayout()->getChildById(GameResultLayer::kStageLabel)), "1");
  // A lower bound, because the steps left over can add food to the stage's own reward.
  EXPECT_GE(win->getFood(), 10);
  EXPECT_EQ(StageOperator::theOperator()->getUiFlights(), nullptr);
}

TEST_F(StageUiEndTest, InBusinessModeAWinOffersThePropsPackageAndBothAnswersLeadToTheWinPanel) {
  for (bool buy : {false, true}) {
    SCOPED_TRACE(buy);
    GameBackEndState::theModel()->isForBusiness = true;
    if (ui == nullptr) {
      playShortStage(10, 4);
    } else {
      // The first round ended with the stage won, so the model is reset before the panel builds a
      // new scene on it.
      StarsController::theModel()->resetStage(0);
      main->showPanel(kPanelStage, 0, true);
      step(1);
      ASSERT_NE(StageScene::currentScene(), nullptr);
      ui = StageScene::currentScene()->uiLayer;
    }
    // Ends the stage straight from the model, without a move, so the offer is due on the next
    // frame.
    StarsController::theModel()->gameOver(true);
    step(1);
    auto* offer = dialogOf<PackageDialog>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getPackageIndex(), 5);
    // The stage stays on screen behind the offer; the win panel comes only after an answer,
    // whichever it is.
    EXPECT_NE(panelOf<StageScene>(), nullptr);
    if (buy) {
      offer->onBuyClicked();
      answerAnyPurchase();
    } else {
      offer->onCancelClicked();
    }
    step(1);
    EXPECT_NE(panelOf<GameWinLayer>(), nullptr);
    EXPECT_EQ(main->getCurrentDialog(), nullptr);
  }
}

TEST_F(StageUiEndTest, RunningOutOfStepsOffersMoreStepsAndDecliningEndsTheStageAsLost) {
  playShortStage(100000, 1);
  tapCell(stage->starsLayer, {3, 4});
  // Gives the erase time to finish. The only step is used and the target is far out of reach, so
  // the offer is due.
  stepSeconds(3.f);
  auto* offer = dialogOf<PackageDialog>();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->getPackageIndex(), 2);
  EXPECT_NE(panelOf<StageScene>(), nullptr);
  // Up to here the stage is still open, as the check above shows; the refusal is what turns it
  // into a loss.
  offer->onCancelClicked();
  step(1);
  EXPECT_NE(panelOf<GameFailLayer>(), nullptr);
}

TEST_F(StageUiEndTest, BuyingMoreStepsKeepsTheStageGoing) {
  playShortStage(100000, 1);
  // Gives the player a balance that can cover the offer, in case it is charged in diamonds.
  UserInfo::theInfo()->setDiamond(1000);
  tapCell(stage->starsLayer, {3, 4});
  stepSeconds(3.f);
  auto* offer = dialogOf<PackageDialog>();
  ASSERT_NE(offer, nullptr);
  offer->onBuyClicked();
  answerAnyPurchase();
  step(1);
  // The same scene goes on, not a new one, and the steps label has to show the number left after
  // the purchase.
  EXPECT_EQ(panelOf<StageScene>(), stage);
  EXPECT_GT(StageDataMgr::theMgr()->getLeftSteps(), 0);
  EXPECT_EQ(digits(top(StageUiLayer::kStepsLabel)), std::to_string(StageDataMgr::theMgr()->getLeftSteps()));
}

}  // namespace
