// The main scene on the real launch: layer stack, panels by kind, one dialog, back key, guide slot, background, pause.
#include "app/main_scene.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/announcement_layer.h"
#include "app/background_layer.h"
#include "app/coming_soon_panel.h"
#include "app/key_pad_watcher.h"
#include "app/menu_scene.h"
#include "engine/nodes/armature.h"
#include "engine/nodes/menu.h"
#include "game/app/shell_fixture.h"
#include "guide/guide_mgr.h"
#include "guide/guide_view.h"
#include "platform/desktop_pay_api.h"
#include "economy/user_info.h"
#include "storage/data_manager.h"
#include "storage/time_util.h"
#include "ui/ui_layout.h"

namespace {

using shell_fixture::ProbeDialog;
using shell_fixture::ProbePanel;

// Tests the main scene as the game launches it, with probe panels and dialogs standing in for the
// real screens so that arguments and back presses can be read. showPanel and showDialog change the
// layers, the host supplies frames, taps and keys, and the tests then look at what lies on each
// layer. The menu stays the real one, which lets the tests reach the exit and the return home.
// Tests that need the back key first end the tutorial that a new player's launch begins.
class MainSceneTest : public shell_fixture::ShellTest {
 protected:
  // Launched, with the first tutorial step out of the way so the back key is live.
  void launchPastTutorial() {
    // The probes are registered before the launch because the launch itself already opens a
    // dialog.
    useProbes();
    launch();
    GuideMgr::theMgr()->finishGuide();
    // An ASSERT in this helper only returns from it, so the calling test goes on after a failure.
    ASSERT_FALSE(GuideMgr::theMgr()->isRunning());
  }
  BasePanel* current() const { return scene->getCurrentPanel(); }
};

TEST_F(MainSceneTest, LaunchOpensTheMenuWithTheGiftDialogOfPackageOneOverIt) {
  useProbes();
  launch();
  engine::Director* director = engine::Director::getInstance();
  EXPECT_EQ(director->getRunningScene(), scene);
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
  EXPECT_NE(dynamic_cast<MenuScene*>(current()), nullptr);

  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0]->name, kPackageDialog);
  EXPECT_EQ(dialogs[0]->arg, 1);
  EXPECT_EQ(scene->getCurrentDialog(), dialogs[0]);

  // Bottom to top: the key watcher, background, panels, dialog, banner, tutorial.
  const auto& children = scene->getChildren();
  // Guards the fixed indexes below. More children may follow the six that are checked.
  ASSERT_GE(children.size(), 6u);
  EXPECT_NE(dynamic_cast<KeyPadWatcher*>(children[0]), nullptr);
  EXPECT_EQ(children[1], scene->getBackground());
  EXPECT_EQ(children[2], scene->getPanelLayer());
  EXPECT_EQ(children[3], scene->getDialogLayer());
  EXPECT_EQ(children[4], scene->getAnnouncementLayer());
  EXPECT_EQ(children[5], scene->getGuideLayer());
}

// With the width fixed, the visible height is 480 times the window's height over its width: 1600 *
// 480 / 960 = 800 and 1280 * 480 / 720 = 853.33.
TEST_F(MainSceneTest, TheWindowWidthAlwaysShowsFourHundredEightyDesignPoints) {
  struct Case {
    int width, height;
    float visibleHeight;
  };
  // One process per test, so the table is launched once per size on one director.
  for (const Case& c : {Case{480, 854, 854.f}, Case{960, 1600, 800.f}, Case{720, 1280, 853.333f}}) {
    engine::Director::getInstance()->setWindowSize(c.width, c.height);
    engine::Director::getInstance()->setDesignResolutionSize(480, 800, engine::ResolutionPolicy::FixedWidth);
    const engine::Size visible = engine::Director::getInstance()->getWinSize();
    EXPECT_FLOAT_EQ(visible.width, 480.f) << c.width << "x" << c.height;
    EXPECT_NEAR(visible.height, c.visibleHeight, 0.01f) << c.width << "x" << c.height;
  }
  useProbes();
  // The fixed checks above used several sizes. The launch uses one that is taller than the design,
  // so a centre computed from 800 would give 400 and not 427.
  launch(480, 854);
  // Panels and the background sit at the centre of the taller visible area.
  EXPECT_FLOAT_EQ(current()->getPositionY(), 427.f);
  EXPECT_FLOAT_EQ(scene->getBackground()->getPositionY(), 427.f);
  EXPECT_EQ(current()->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
}

TEST_F(MainSceneTest, APanelLaidOverTheMenuKeepsItAliveUntilTheNextReplacement) {
  launchPastTutorial();
  // Kept for comparison, to show that the very same menu object is still there and not a new one.
  BasePanel* menu = current();
  // The false asks for the panel to be laid over the current one instead of replacing it.
  scene->showPanel(kPanelPetPackage, 0, false);
  ASSERT_EQ(panels().size(), 2u);
  EXPECT_EQ(panels()[0], menu);
  EXPECT_EQ(current(), made.back());
  EXPECT_EQ(made.back()->kind, kPanelPetPackage);

  // Replacing clears the whole stack: both the pet panel and the menu beneath it go, not just the
  // top one.
  scene->showPanel(kPanelShop, 0, true);
  host->stepFrames(1);
  ASSERT_EQ(panels().size(), 1u);
  EXPECT_EQ(current(), made.back());
  EXPECT_EQ(made.back()->kind, kPanelShop);
}

TEST_F(MainSceneTest, KindsOutsideTheTableChangeNothing) {
  launchPastTutorial();
  BasePanel* menu = current();
  for (int kind : {0, 11, -1, 99}) {
    // Replacement is asked for each time, so code that removed the old panel before checking the
    // kind would lose the menu here.
    scene->showPanel(kind, 0, true);
    EXPECT_EQ(current(), menu) << kind;
    EXPECT_EQ(panels().size(), 1u) << kind;
  }
  // No probe factory ran either, so an unknown kind is turned away before anything is created.
  EXPECT_TRUE(made.empty());
}

TEST_F(MainSceneTest, TheArgumentReachesThePanelFactory) {
  launchPastTutorial();
  scene->showPanel(kPanelPets, 7, true);
  scene->showPanel(kPanelLottery, 1, true);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->arg, 7);
  EXPECT_EQ(made[1]->arg, 1);
  EXPECT_EQ(current(), made[1]);
}

TEST_F(MainSceneTest, AKindWithoutAScreenShowsAPlaceholderWhoseButtonLeadsHome) {
  useProbes();
  launch();
  GuideMgr::theMgr()->finishGuide();
  scene->closeDialog();
  // Emptying the registry drops the probes as well. Afterwards one of the two kinds has no factory
  // and the other has one that returns null, and both must end in the same placeholder.
  PanelRegistry::clear();
  registerMenuPanels();
  PanelRegistry::add(kPanelRanking, [](int) -> BasePanel* { return nullptr; });  // a factory that fails

  for (int kind : {kPanelWonResult, kPanelRanking}) {
    scene->showPanel(kind, 0, true);
    host->stepFrames(1);
    auto* placeholder = dynamic_cast<ComingSoonPanel*>(current());
    ASSERT_NE(placeholder, nullptr) << kind;
    EXPECT_EQ(placeholder->getKind(), kind);

    engine::Node* back = nullptr;
    for (engine::Node* child : placeholder->getChildren()) {
      // The button sits inside a Menu child of the placeholder, so it is looked up by tag there
      // and not on the placeholder itself.
      if (auto* menu = dynamic_cast<engine::Menu*>(child)) back = menu->getChildByTag(ComingSoonPanel::kBackButtonTag);
    }
    tap(back);
    EXPECT_NE(dynamic_cast<MenuScene*>(current()), nullptr) << kind;
    // Going home replaces the placeholder, which also brings the next pass back to the menu alone.
    EXPECT_EQ(panels().size(), 1u);
  }
}

TEST_F(MainSceneTest, OnlyTheLastDialogShownStaysOnScreen) {
  launchPastTutorial();
  ProbeDialog* first = ProbeDialog::create("first", 0);
  ProbeDialog* second = ProbeDialog::create("second", 0);
  scene->showDialog(first);
  scene->showDialog(second);
  // No frame has run since the second call, so the first dialog must leave the layer at once.
  ASSERT_EQ(scene->getDialogLayer()->getChildrenCount(), 1u);
  EXPECT_EQ(scene->getCurrentDialog(), second);
  EXPECT_EQ(second->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
  // The middle of a 480 by 800 view.
  EXPECT_EQ(second->getPosition(), engine::Vec2(240, 400));

  scene->closeDialog();
  EXPECT_EQ(scene->getCurrentDialog(), nullptr);
}

TEST_F(MainSceneTest, TheBackKeyIsIgnoredWhileATutorialRuns) {
  useProbes();
  launch();
  // A new player's first launch starts the first tutorial step on the menu.
  ASSERT_TRUE(GuideMgr::theMgr()->isRunning());
  // The current panel is now a probe, so a key press that got through would be counted.
  scene->showPanel(kPanelShop, 0, true);
  // Counted after the panel is open, so only a sound made by the key itself can change the number.
  const std::size_t effects = effectCount();
  host->backKey();
  EXPECT_EQ(made.back()->backPresses, 0);
  EXPECT_EQ(effectCount(), effects);
}

TEST_F(MainSceneTest, TheBackKeyClicksAndGoesToTheCurrentPanel) {
  launchPastTutorial();
  scene->showPanel(kPanelShop, 0, true);
  const std::size_t effects = effectCount();
  host->backKey();
  EXPECT_EQ(made.back()->backPresses, 1);
  // One press gives exactly one sound. The same press during a tutorial gives none.
  EXPECT_EQ(effectCount(), effects + 1);
  EXPECT_TRUE(lastEffectIsZero());
}

TEST_F(MainSceneTest, TheBackKeyOnTheMenuLeavesTheGame) {
  launchPastTutorial();
  int exits = 0;
  // The handler takes the place of leaving the program, so the test can count exits and go on.
  DesktopPayApi::theApi()->setExitHandler([&exits] { ++exits; });
  host->backKey();
  EXPECT_EQ(exits, 1);
}

TEST_F(MainSceneTest, APanelThatClosesItselfHandsTheBackKeyToThePanelBeneath) {
  launchPastTutorial();
  int exits = 0;
  DesktopPayApi::theApi()->setExitHandler([&exits] { ++exits; });
  scene->showPanel(kPanelPetPackage, 0, false);
  // The panel takes itself off the layer without telling the scene, so the scene must not go on
  // using it as the current one.
  made.back()->removeFromParent();
  host->stepFrames(1);  // the closed panel is gone for good
  EXPECT_NE(dynamic_cast<MenuScene*>(current()), nullptr);
  host->backKey();
  // The key reached the menu underneath, whose answer to it is to leave the game.
  EXPECT_EQ(exits, 1);
}

TEST_F(MainSceneTest, TheGuideSlotHoldsOneCentredOverlay) {
  launchPastTutorial();
  scene->showGuideView(1);
  // The second call replaces the first overlay, so one child with id 3 is left.
  scene->showGuideView(3);
  ASSERT_EQ(scene->getGuideLayer()->getChildrenCount(), 1u);
  auto* view = dynamic_cast<GuideView*>(scene->getGuideLayer()->getChildren()[0]);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getGuideId(), 3);
  EXPECT_EQ(view->getPosition(), engine::Vec2(240, 400));
  scene->removeGuideView();
  EXPECT_EQ(scene->getGuideLayer()->getChildrenCount(), 0u);
}

TEST_F(MainSceneTest, TheFirstTutorialOverlayAppearsAtLaunchAndGoesWhenItEnds) {
  useProbes();
  launch();
  ASSERT_EQ(scene->getGuideLayer()->getChildrenCount(), 1u);
  EXPECT_EQ(GuideMgr::theMgr()->getCurrentGuide(), 1);
  GuideMgr::theMgr()->finishGuide();
  // Checked without a frame in between: ending the tutorial removes its overlay within the same
  // call.
  EXPECT_EQ(scene->getGuideLayer()->getChildrenCount(), 0u);
}

TEST_F(MainSceneTest, TheFullBackgroundShowsOnlyWhileTheMenuIsOnScreen) {
  launchPastTutorial();
  UiLayout* bk = scene->getBackground()->getLayout();
  // The visibility checks below use these nodes directly, so the test stops here if the layout
  // lacks either one.
  ASSERT_NE(bk->getChildById(BackgroundLayer::kSimpleId), nullptr);
  ASSERT_NE(bk->getChildById(BackgroundLayer::kFullId), nullptr);
  EXPECT_FALSE(bk->getChildById(BackgroundLayer::kSimpleId)->isVisible());
  EXPECT_TRUE(bk->getChildById(BackgroundLayer::kFullId)->isVisible());

  scene->showPanel(kPanelShop, 0, true);
  // The two pictures swap as part of showPanel, with no frame needed.
  EXPECT_TRUE(bk->getChildById(BackgroundLayer::kSimpleId)->isVisible());
  EXPECT_FALSE(bk->getChildById(BackgroundLayer::kFullId)->isVisible());

  scene->showPanel(kPanelMainMenu, 0, true);
  EXPECT_FALSE(bk->getChildById(BackgroundLayer::kSimpleId)->isVisible());
}

TEST_F(MainSceneTest, BackgroundFiguresDriftAcrossAtTheirOwnSpeedAndStartOver) {
  // Seeded before the launch, while the figures have yet to draw their random values, so that a
  // run can be repeated.
  srand48(7);
  launchPastTutorial();
  UiLayout* bk = scene->getBackground()->getLayout();
  const float w = 480.f;
  for (int id : BackgroundLayer::kFigureIds) {
    auto* figure = dynamic_cast<engine::Armature*>(bk->getChildById(id));
    ASSERT_NE(figure, nullptr) << id;
    // The animation's speed scale is the drift speed divided by 500, so a scale of 0.1 stands for
    // 50 points a second and 0.298 for 149.
    const float speed = figure->getAnimation()->getSpeedScale() * 500.f;
    EXPECT_GE(speed, 50.f - 0.01f) << id;
    EXPECT_LE(speed, 149.f + 0.01f) << id;
    // Speeds are drawn as whole points a second. The tolerance only covers rounding in the
    // division and back.
    EXPECT_NEAR(speed, std::round(speed), 0.01f) << id;
  }

  auto xOf = [&](int id) { return bk->getChildById(id)->getPositionX(); };
  auto speedOf = [&](int id) {
    return dynamic_cast<engine::Armature*>(bk->getChildById(id))->getAnimation()->getSpeedScale() * 500.f;
  };
  const float x5 = xOf(5), x6 = xOf(6);
  host->stepSeconds(1.0f);
  // Figure 5 goes right to left, the others left to right, each at its drawn speed.
  EXPECT_NEAR(x5 - xOf(5), speedOf(5), 2.0f);
  EXPECT_NEAR(xOf(6) - x6, speedOf(6), 2.0f);
  // The track reaches 30 percent of the width past both sides, from -144 to 624.
  EXPECT_LE(x5, 1.3f * w);
  EXPECT_GE(x6, -0.3f * w);

  // A whole crossing later the slowest possible figure has started over from its edge at least once.
  host->stepSeconds(1.6f * w / 50.f);
  // The track is 768 points long, which takes 15.36 s at 50 points a second and about 5.2 s at
  // 149. Some figures may have started over several times, so only the range is checked and not a
  // position.
  for (int id : BackgroundLayer::kFigureIds) {
    const float x = xOf(id);
    EXPECT_GE(x, -0.3f * w - 0.01f) << id;
    EXPECT_LE(x, 1.3f * w + 0.01f) << id;
  }
}

TEST_F(MainSceneTest, InTheBackgroundNoFrameRunsAndTheMusicWaits) {
  launchPastTutorial();
  engine::Director* director = engine::Director::getInstance();
  host->enterBackground();
  EXPECT_FALSE(director->isAnimating());
  EXPECT_TRUE(recorder->musicPaused());
  // Read after the game has gone to the background, so the 30 steps that follow must leave it as
  // it is.
  const unsigned frames = director->getTotalFrames();
  host->stepFrames(30);
  EXPECT_EQ(director->getTotalFrames(), frames);

  host->enterForeground();
  EXPECT_TRUE(director->isAnimating());
  EXPECT_FALSE(recorder->musicPaused());
  host->stepFrames(30);
  // The steps made in the background are not made up for later: only the 30 new ones count.
  EXPECT_EQ(director->getTotalFrames(), frames + 30);
}

TEST_F(MainSceneTest, StrengthRefillCatchesUpOnTheFirstTickAfterComingBack) {
  // The wall clock is frozen before the launch, so the refill starts from a known moment.
  time_util::setFixedTime(1700000000);
  launchPastTutorial();
  UserInfo* info = UserInfo::theInfo();
  info->setStrength(0);
  // Seconds needed for one point of strength, taken from the game's configuration so that the test
  // follows a change there.
  const int perPoint = DataManager::GetSelf()->getSystemConfig().strengthRefillMinutes * 60;
  ASSERT_GT(perPoint, 0);
  // With a lower maximum the cap would hide how many points were earned.
  ASSERT_GE(info->getMaxStrength(), 3);

  host->enterBackground();
  // Time enough for three points and 5 s towards a fourth, so the result also shows that a part of
  // a point is not granted early.
  time_util::setFixedTime(1700000000 + 3 * perPoint + 5);
  host->stepSeconds(2.0f);  // nothing runs in the background
  // The wall clock has already moved on, but strength is still 0 because no tick has run to look
  // at it.
  EXPECT_EQ(info->getStrength(), 0);
  host->enterForeground();
  // Slightly more than one second gives one tick of the game clock, so all three points must come
  // from that tick and not one from each.
  host->stepSeconds(1.05f);
  EXPECT_EQ(info->getStrength(), 3);
  // The frozen time is global state, so it is released at the end.
  time_util::clearFixedTime();
}

TEST_F(MainSceneTest, AnnouncementsAreForwardedToTheBannerLayer) {
  launchPastTutorial();
  scene->setAnnouncementLoop(true);
  scene->addAnnouncement("announcement/game_picture_1.png");
  AnnouncementLayer* banner = scene->getAnnouncementLayer();
  EXPECT_TRUE(banner->isLoop());
  // The banner starts within the call, before any frame is stepped.
  EXPECT_TRUE(banner->isShowing());
  // Removal is one call, yet it must both empty the queue and turn looping off.
  scene->removeAnnouncement();
  EXPECT_FALSE(banner->isLoop());
  EXPECT_TRUE(banner->getQueue().empty());
}

}  // namespace
