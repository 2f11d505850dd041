// Stage UI layer: the bars and their numbers, pets and props, flights and pop-ups, touch blocking, red package and the end-of-stage flows.
#include "stage_view/stage_ui_layer.h"

#include <gtest/gtest.h>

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
#include "guide/props_guide_view.h"
#include "pet/pet_entity.h"
#include "pet/pet_manager.h"
#include "stage/stage_operator.h"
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

bool near(const engine::Vec2& a, const engine::Vec2& b, float tolerance = 0.5f) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// Sprites the layer holds that show `file` (flying stars, spread pieces, logos).
int spritesShowing(const engine::Node* layer, const std::string& file) {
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
  EXPECT_TRUE(top(31)->isVisible());
  EXPECT_TRUE(top(32)->isVisible());
  EXPECT_FALSE(top(33)->isVisible());
  // While the card shows the targets, the bar's slots wait for their copies.
  EXPECT_FALSE(first->isVisible());
  EXPECT_FALSE(second->isVisible());

  skipIntroduction();
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(second->isVisible());
  EXPECT_TRUE(third->isVisible());
  EXPECT_EQ(third->getNode(), nullptr);
}

TEST_F(StageUiBarsTest, TheScoreReadsZeroZeroUntilTheIntroductionEndsThenScoreAndTarget) {
  playStage();
  EXPECT_EQ(digits(top(StageUiLayer::kStageLabel)), "1");
  EXPECT_EQ(digits(top(StageUiLayer::kStepsLabel)), "20");
  EXPECT_EQ(digits(top(StageUiLayer::kScoreLabel)), "0:0");
  stepSeconds(3.f);
  EXPECT_EQ(digits(top(StageUiLayer::kScoreLabel)), "0:0");
  skipIntroduction();
  EXPECT_EQ(digits(top(StageUiLayer::kScoreLabel)), "0:1000");
}

TEST_F(StageUiBarsTest, StepsLeftFollowTheProgress) {
  playStage();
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
    StageDataMgr::theMgr()->curScore = 0;
    if (ui == nullptr) playStage();
    ui->getScoreBar()->setPercentage(0.f);
    StageDataMgr::theMgr()->setCurScore(c.score);
    EXPECT_EQ(digits(top(StageUiLayer::kScoreLabel)), c.label);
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
  EXPECT_EQ(dynamic_cast<EmptyBox*>(top(StageUiLayer::kFirstPetSlot + 3))->getNode(), nullptr);

  const auto info = ui->getPetViewsInfo();
  ASSERT_EQ(info.size(), 3u);
  for (const auto& [petId, position] : info) {
    StagePetNode* node = ui->getPetNodes().at(petId);
    EXPECT_TRUE(node->isInside(position)) << petId;
    EXPECT_TRUE(near(position, centreOf(node))) << petId;
  }
}

TEST_F(StageUiPetsTest, TappingAChargedPetThatNeedsATargetArmsItsSkill) {
  playStage();
  skipIntroduction();
  // Pet 1 clears a row around a star: it waits for a target.
  chargedPet(1);
  tapNode(ui->getPetNodes().at(1));
  EXPECT_EQ(stage->stateOwner.getCurState(), stage->stateOwner.getPetSkillState());
}

TEST_F(StageUiPetsTest, PetsPickedOnTheMaskHideHereUntilTheStageIsBackToNormal) {
  playStage();
  StageLayersMgr::theMgr()->highLightPets({2, 3, 99});
  EXPECT_TRUE(ui->getPetNodes().at(1)->isVisible());
  EXPECT_FALSE(ui->getPetNodes().at(2)->isVisible());
  EXPECT_FALSE(ui->getPetNodes().at(3)->isVisible());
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
    EXPECT_EQ(item, ui->getPropItem(i));
    EXPECT_EQ(item->getPropIndex(), i);
    EXPECT_EQ(item->getTouchPriority(), StageUiLayer::kTouchPriority);
  }
  EXPECT_FALSE(bottom(StageUiLayer::kRedPackageIcon)->isVisible());
}

TEST_F(StageUiPropsTest, APropWithNoneLeftOffersTheGiftPackageInsteadOfArmingIt) {
  playStage();
  skipIntroduction();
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
    stage->stateOwner.enterNormalState();
    PropManager::propMgr()->setPropItemAmount(PropManager::kBomb, c.amount);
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
    EXPECT_EQ(choosers[0]->getColors(), (std::vector<int>{2, 3, 4, 5}));
    step(1);
    if (choose) {
      tapNode(choosers[0]->getLayout()->getChildById(2));
    } else {
      host.tap(5, 5);
      step(1);
    }
    EXPECT_TRUE(childrenOf<ChangeStarColorPanel>(ui).empty());
    EXPECT_EQ(stage->stateOwner.getCurState(), stage->stateOwner.getNormalState());
    EXPECT_EQ(at(cell.x, cell.y)->getColor(), choose ? 3 : 1);
    EXPECT_EQ(PropManager::propMgr()->getPropItemAmount(PropManager::kBrush), choose ? before - 1 : before);
  }
}

}  // namespace
