// On every screen shape, each tutorial step's highlighted rectangle lies over the button it asks for, and tapping it goes on.
#include <gtest/gtest.h>

#include <string>

#include "app/menu_scene.h"
#include "economy/lottery_scene.h"
#include "economy/package_dialog.h"
#include "game/e2e/e2e_fixture.h"
#include "guide/guide_mgr.h"
#include "pet/pet_scene.h"
#include "pet/pre_stage_scene.h"
#include "stage_view/star_view_node.h"
#include "storage/game_data_pre_loader.h"

namespace {

struct Window {
  int width, height;
};

class TutorialTargets : public e2e::GameTest, public ::testing::WithParamInterface<Window> {
 protected:
  // A player who has finished the tutorial steps in `finished`, on the main menu.
  void launchHaving(const std::string& finished) {
    GameDataPreLoader::copySqlFiles();
    e2e::execOnSave("update save_guide set finished = '" + finished + "' where id = 1;");
    launch(GetParam().width, GetParam().height);
  }
  void closeGreeting() {
    auto* greeting = dialog<PackageDialog>();
    ASSERT_NE(greeting, nullptr);
    tapWidget(greeting->getLayout(), PackageDialog::kCancelButtonId);
    ASSERT_EQ(scene->getCurrentDialog(), nullptr);
  }

  // The overlay on screen shows step `guideId` and points at `button`: its highlight holds the
  // button's centre, and a tap there reaches the button and moves the tutorial on. (The overlay is
  // what the player follows: the pet screen's opening step finishes in the model as it starts,
  // because its start switches the colour page, yet its overlay stays until the player acts.)
  void followStep(int guideId, engine::Node* button) {
    GuideView* view = guideView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->getGuideId(), guideId);
    ASSERT_NE(button, nullptr);
    const engine::Vec2 at = e2e::centreOf(button);
    EXPECT_TRUE(view->isTargetArea(at)) << "step " << guideId << " highlights " << view->getTargetRect().origin.y
                                        << "…" << view->getTargetRect().getMaxY() << ", the button is at y "
                                        << at.y;
    tapAt(at);
    step(30);
    GuideView* next = guideView();
    EXPECT_TRUE(next == nullptr || next->getGuideId() != guideId) << "step " << guideId << " went on";
  }
};

TEST_P(TutorialTargets, FirstStepPointsAtPlay) {
  ASSERT_NO_FATAL_FAILURE(launchHaving(""));
  MenuScene* menu = panel<MenuScene>();
  ASSERT_NE(menu, nullptr);
  GuideView* view = guideView();
  ASSERT_NE(view, nullptr);
  // The greeting lies over the menu at launch, so only the highlight's place is checked here.
  EXPECT_TRUE(view->isTargetArea(e2e::centreOf(menu->getMainLayout()->getChildById(MenuScene::kPlayId))));
}

TEST_P(TutorialTargets, StageOneStepsPointAtStartAndAtAGroupOnTheBoard) {
  ASSERT_NO_FATAL_FAILURE(launchHaving("1"));
  ASSERT_NO_FATAL_FAILURE(closeGreeting());
  tapWidget(panel<MenuScene>()->getMainLayout(), MenuScene::kPlayId);
  PreStageScene* pre = panel<PreStageScene>();
  ASSERT_NE(pre, nullptr);
  ASSERT_NO_FATAL_FAILURE(followStep(2, pre->getBottomLayout()->getChildById(PreStageScene::kStartButtonId)));
  ASSERT_TRUE(waitUntil([this] { return stageReady() && guideView() != nullptr; }, 10.f));
  StarViewNode* highlighted = nullptr;
  for (const LogicGrid& cell : e2e::tappableCells()) {
    StarViewNode* view = StarViewNode::viewOf(StarsController::theModel()->getStarNode(cell));
    if (view != nullptr && guideView()->isTargetArea(e2e::centreOf(view))) highlighted = view;
  }
  ASSERT_NE(highlighted, nullptr) << "the highlight holds a group to tap";
  ASSERT_NO_FATAL_FAILURE(followStep(3, highlighted));
}

TEST_P(TutorialTargets, PetScreenStepsPointAtTheColourRowAndThenAtUpgrade) {
  ASSERT_NO_FATAL_FAILURE(launchHaving("1,2,3,4,5,6,7,8,9,10,11,12"));
  ASSERT_NO_FATAL_FAILURE(closeGreeting());
  tapWidget(panel<MenuScene>()->getBottomLayout(), MenuScene::kPetId);
  PetScene* pets = panel<PetScene>();
  ASSERT_NE(pets, nullptr);
  ASSERT_NO_FATAL_FAILURE(followStep(13, pets->getBottomLayout()->getChildById(PetScene::kColorButtonIds[2])));
  ASSERT_NO_FATAL_FAILURE(followStep(14, pets->getMainLayout()->getChildById(PetScene::kUpgradeId)));
}

TEST_P(TutorialTargets, LotteryStepPointsAtThePetButton) {
  ASSERT_NO_FATAL_FAILURE(launchHaving("1,2,3,4,5,6,7,8,9,10,11"));
  ASSERT_NO_FATAL_FAILURE(closeGreeting());
  tapWidget(panel<MenuScene>()->getBottomLayout(), MenuScene::kLotteryId);
  LotteryScene* lottery = panel<LotteryScene>();
  ASSERT_NE(lottery, nullptr);
  stepSeconds(1.f);  // the boxes slide in, then the step starts
  ASSERT_NO_FATAL_FAILURE(followStep(12, lottery->getPanelLayout()->getChildById(LotteryScene::kPetButtonId)));
  EXPECT_NE(panel<PetScene>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialTargets,
                         ::testing::Values(Window{480, 800}, Window{480, 960}, Window{720, 1280}, Window{480, 720}),
                         [](const ::testing::TestParamInfo<Window>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
