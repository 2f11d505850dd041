// Stage scene: one scene per stage, its three layers in order, panel kind 8 of the main scene, announcements, back key.
#include "stage_view/stage_scene.h"

#include <gtest/gtest.h>

#include "app/announcement_layer.h"
#include "app/main_scene.h"
#include "app/panel_registry.h"
#include "engine/core/file_utils.h"
#include "support/test_env.h"
#include "stage_view/stage_mask_layer.h"
#include "stage_view/stage_scene_state.h"
#include "stage_view/stage_ui_layer.h"
#include "game/stage_view/stage_view_fixture.h"

namespace {

using stage_view_test::StageViewTest;

class StageSceneTest : public StageViewTest {
 protected:
  void SetUp() override {
    StageViewTest::SetUp();
    // No tutorial overlay over the board.
    if (!withGuide) exec("saving.db", "UPDATE save_guide SET enabled = 0 WHERE id = 1;");
    // Row strings run from the top, so the fourth one is y = 7 - 3 = 4 and the pair lies at (3, 4)
    // and (4, 4), the cells the tests tap. No scene exists yet; a test's first theScene() call
    // builds it on this board.
    prepareStage({"", "", "", ". . . 5 5 . . ."});
  }
  // SetUp reads this flag, so a derived fixture has to change it in its constructor, which
  // GoogleTest runs before SetUp.
  bool withGuide = true;
};

TEST_F(StageSceneTest, StacksBoardUiAndMaskAndStartsInTheNormalState) {
  StageScene* stage = StageScene::theScene();
  ASSERT_NE(stage, nullptr);
  const auto& children = stage->getChildren();
  // A fatal check, because the indexed reads below would run past the end of a shorter list.
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0], stage->starsLayer);
  EXPECT_EQ(children[1], stage->uiLayer);
  EXPECT_EQ(children[2], stage->maskLayer);
  // The two layers share a z order, so their places in the child list are what put the mask after
  // the board.
  EXPECT_EQ(stage->starsLayer->getZOrder(), stage->maskLayer->getZOrder());
  EXPECT_EQ(stage->stateOwner.getStarsLayer(), stage->starsLayer);
  EXPECT_EQ(stage->stateOwner.getUiLayer(), stage->uiLayer);
  EXPECT_EQ(stage->stateOwner.getCurState(), stage->stateOwner.getNormalState());
  EXPECT_EQ(stage->starsLayer->getStateOwner(), &stage->stateOwner);
  EXPECT_EQ(stage->maskLayer->getStateOwner(), &stage->stateOwner);
  EXPECT_EQ(stage->getContentSize().width, 480.f);
}

TEST_F(StageSceneTest, TheSceneLastsUntilItLeavesTheScreenThenTheNextStageGetsANewOne) {
  StageScene* first = StageScene::theScene();
  EXPECT_EQ(StageScene::theScene(), first);
  scene->addChild(first);
  step(2);
  EXPECT_EQ(StageScene::theScene(), first);
  first->removeFromParent();
  // Null as soon as the scene is removed, before another frame runs. Unlike theScene(), this call
  // does not build a new scene.
  EXPECT_EQ(StageScene::currentScene(), nullptr);
  step(2);

  StarsController::theModel()->resetStage(0);
  StageScene* second = StageScene::theScene();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(StageScene::currentScene(), second);
  // The new scene has its own board of views.
  EXPECT_EQ(second->starsLayer->getStarViews().size(), 64u);
}

TEST_F(StageSceneTest, WithEveryLayoutAndPictureMissingTheStageStillPlays) {
  // Lives until the test ends, so the resource root stays a real but empty folder for all loads
  // below.
  test_support::TempDir empty;
  engine::FileUtils::instance().setResourceRoot(empty.path());
  // Pet 9 charges another pet, so a second one has to be in the line-up to give its skill a
  // target.
  PetManager::petMgr()->setCurPets({1, 9});
  StageScene* stage = StageScene::theScene();
  scene->addChild(stage);
  stepSeconds(6.f);
  EXPECT_EQ(stage->starsLayer->getStarViews().size(), 64u);
  stage->stateOwner.clickStar({3, 4});
  stepSeconds(1.f);
  EXPECT_EQ(recorder.count("eraseEnd"), 1);
  stage->stateOwner.clickProp(PropManager::kBrush);
  EXPECT_TRUE(stage->maskLayer->isVisible());
  // The brush mask is closed before the pet is tapped, so that tap starts from the normal state.
  stage->maskLayer->endMask(true);
  chargedPet(9);
  stage->stateOwner.clickPet(9);
  stage->maskLayer->endMask(true);
  EXPECT_EQ(stage->stateOwner.getCurState(), stage->stateOwner.getNormalState());
}

class StageSceneInMainSceneTest : public StageSceneTest {
 protected:
  // Panels are registered before the first showPanel call, and the main scene gets a frame on the
  // director before its greeting dialog is closed. Only then is the stage shown, with another
  // frame to settle.
  void SetUp() override {
    StageSceneTest::SetUp();
    registerAllPanels();
    main = MainScene::theScene();
    engine::Director::getInstance()->replaceScene(main);
    step(1);
    main->closeDialog();  // the greeting gift dialog
    main->showPanel(kPanelStage, 0, true);
    step(1);
  }
  MainScene* main = nullptr;
};

TEST_F(StageSceneInMainSceneTest, PanelKindEightShowsTheStageWithItsAnnouncements) {
  StageScene* stage = StageScene::currentScene();
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(main->getCurrentPanel(), stage);
  AnnouncementLayer* banner = main->getAnnouncementLayer();
  EXPECT_TRUE(banner->isLoop());
  // The first picture may already be on its way; the queue holds the rest in order.
  EXPECT_LE(banner->getQueue().size(), 2u);
  // Rules out one state: pictures waiting while none is showing. An empty queue passes either way.
  EXPECT_FALSE(banner->getQueue().empty() && !banner->isShowing());
}

TEST_F(StageSceneInMainSceneTest, TheBackKeyLeavesTheStageWhereItIs) {
  StageScene* stage = StageScene::currentScene();
  main->handleKeyBackTouch();
  step(1);
  EXPECT_EQ(main->getCurrentPanel(), stage);
  EXPECT_EQ(StageScene::currentScene(), stage);
}

TEST_F(StageSceneInMainSceneTest, ReplacingTheStagePanelEndsTheSceneAndItsAnnouncements) {
  main->showPanel(kPanelMainMenu, 0, true);
  step(1);
  EXPECT_EQ(StageScene::currentScene(), nullptr);
  EXPECT_TRUE(main->getAnnouncementLayer()->getQueue().empty());
}

class StageScenePlayTest : public StageSceneInMainSceneTest {
 protected:
  StageScenePlayTest() { withGuide = false; }
};

TEST_F(StageScenePlayTest, ABoardTapOnTheLiveStageErasesOnceTheIntroductionIsOver) {
  StageScene* stage = StageScene::currentScene();
  stepSeconds(6.f);
  // Drops what the opening drop and the introduction recorded, so the count below belongs to this
  // tap.
  recorder.clear();
  tapCell(stage->starsLayer, {3, 4});
  step(1);
  EXPECT_EQ(recorder.count("eraseStart"), 1);
}

}  // namespace
