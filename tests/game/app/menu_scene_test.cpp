// The main menu: where each button leads, the settings fan with mute and help, badges and the first tutorial step.
#include "app/menu_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/help_panel.h"
#include "economy/goods_mgr.h"
#include "economy/msg_notifier.h"
#include "economy/package_model.h"
#include "pet/pet_manager.h"
#include "storage/goods_data.h"
#include "engine/core/director.h"
#include "engine/nodes/sprite.h"
#include "game/app/shell_fixture.h"
#include "guide/guide_mgr.h"
#include "ranking/ranking_model.h"
#include "ui/empty_box.h"
#include "ui/ui_layout.h"

namespace {

using shell_fixture::ProbeDialog;
using test_support::centreOf;

// Drives the real main menu on a headless host: tests tap widgets, step frames, then read the
// probes, the node tree and the models. openMenu launches the game with probe panels in place,
// gets past the tutorial and stores the live panel in menu, which the widget helpers dereference,
// so it has to run before them. Tests that need a different save call prepareData and execOn
// before the launch, because the game reads its databases there. The parameterised subclass
// repeats the layout checks on several window sizes.
class MenuSceneTest : public shell_fixture::ShellTest {
 protected:
  // A returning player's menu: the first tutorial step done, the greeting dialog closed.
  void openMenu(int width = 480, int height = 800) {
    useProbes();
    launch(width, height);
    // The menu on screen after launch was built during tutorial step 1, which hides the bottom
    // bar. Finishing the guide first and then showing the menu again gives one with its buttons
    // available.
    GuideMgr::theMgr()->finishGuide();
    scene->closeDialog();
    scene->showPanel(kPanelMainMenu, 0, true);
    host->stepFrames(1);
    menu = dynamic_cast<MenuScene*>(scene->getCurrentPanel());
    ASSERT_NE(menu, nullptr);
  }
  engine::Node* mainWidget(int id) const { return menu->getMainLayout()->getChildById(id); }
  engine::Node* bottomWidget(int id) const { return menu->getBottomLayout()->getChildById(id); }
  // Asks the fan's helper for membership, not visibility: a button counts as in the fan while the
  // fan is folded and the button is hidden.
  bool inFan(int bottomId) const { return menu->getSettingHelper().hasPopupNode(bottomWidget(bottomId)); }
  // Opens or closes the settings fan and lets the buttons arrive.
  void toggleFan() {
    // The same button opens and closes the fan, so the result depends on the current state and
    // tests have to keep count of their calls.
    tap(bottomWidget(MenuScene::kSettingId));
    host->stepSeconds(0.3f);
  }

  // Not owned. A button that replaces the menu leaves this pointing at a panel no longer in the
  // layer, so look the panel up again after any such change.
  MenuScene* menu = nullptr;
};

TEST_F(MenuSceneTest, EachButtonClicksAndOpensItsPanel) {
  struct Case {
    bool bottom;
    int id;
    int kind;
    // True when the new panel takes the menu's place, leaving one panel in the layer; false when
    // it lies over the menu, leaving two.
    bool replaces;
  };
  const Case cases[] = {
      {false, MenuScene::kPlayId, kPanelPreStage, true},   {false, MenuScene::kPetPackageId, kPanelPetPackage, false},
      {true, MenuScene::kShopId, kPanelShop, true},        {true, MenuScene::kLotteryId, kPanelLottery, true},
      {true, MenuScene::kPetId, kPanelPets, true},
  };
  openMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The previous case left a probe on screen, so each round shows the menu again and fetches the
    // new pointer before looking up its button.
    scene->showPanel(kPanelMainMenu, 0, true);
    host->stepFrames(1);
    menu = dynamic_cast<MenuScene*>(scene->getCurrentPanel());
    ASSERT_NE(menu, nullptr);
    engine::Node* button = c.bottom ? bottomWidget(c.id) : mainWidget(c.id);
    ASSERT_NE(button, nullptr);
    if (!button->isVisible()) button->setVisible(true);  // the pet package depends on progress
    // Sounds from the launch and earlier cases are already counted, so the check compares the
    // difference made by this one tap.
    const std::size_t effects = effectCount();
    made.clear();
    tap(button);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->kind, c.kind);
    EXPECT_EQ(made[0]->arg, 0);
    EXPECT_EQ(scene->getCurrentPanel(), made[0]);
    EXPECT_EQ(panels().size(), c.replaces ? 1u : 2u);
    EXPECT_EQ(effectCount(), effects + 1);
    EXPECT_TRUE(lastEffectIsZero());
  }
}

// The menu is not rebuilt between the two taps, so the button has to ask the model at the moment
// of the tap, not when the menu is created.
TEST_F(MenuSceneTest, TheRankingAsksForANameUntilTheRankingIsOpened) {
  openMenu();
  ASSERT_FALSE(RankingModel::theModel()->isOpened());
  tap(bottomWidget(MenuScene::kRankId));
  EXPECT_TRUE(made.empty());
  auto* dialog = dynamic_cast<ProbeDialog*>(scene->getCurrentDialog());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->name, kRankingNameInputDialog);

  // The dialog here is a probe without an input field, so the name goes straight to the model to
  // open the ranking.
  scene->closeDialog();
  RankingModel::theModel()->initFirstOpenRanking("Mia");
  ASSERT_TRUE(RankingModel::theModel()->isOpened());
  tap(bottomWidget(MenuScene::kRankId));
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->kind, kPanelRanking);
}

// Each popup entry pairs a node with its open position. Folded means hidden and sitting exactly on
// the settings button; the two toggles check the way out and the way back.
TEST_F(MenuSceneTest, TheFanFoldsIntoTheSettingsButtonAndSpringsBackOut) {
  openMenu();
  const engine::Vec2 origin = bottomWidget(MenuScene::kSettingId)->getPosition();
  ASSERT_EQ(menu->getSettingHelper().getPopupNodes().size(), 2u);
  for (const auto& [node, open] : menu->getSettingHelper().getPopupNodes()) {
    EXPECT_EQ(node->getPosition(), origin);
    EXPECT_FALSE(node->isVisible());
    // Without this, an open position equal to the origin would let the later checks pass with no
    // movement at all.
    EXPECT_NE(open, origin);
  }
  toggleFan();
  for (const auto& [node, open] : menu->getSettingHelper().getPopupNodes()) {
    EXPECT_NEAR(node->getPositionX(), open.x, 0.01f);
    EXPECT_NEAR(node->getPositionY(), open.y, 0.01f);
    EXPECT_TRUE(node->isVisible());
  }
  toggleFan();
  for (const auto& [node, open] : menu->getSettingHelper().getPopupNodes()) {
    EXPECT_NEAR(node->getPositionX(), origin.x, 0.01f);
    EXPECT_NEAR(node->getPositionY(), origin.y, 0.01f);
    EXPECT_FALSE(node->isVisible());
  }
}

// The mute and sound buttons share one place in the fan. The one left out is still a child of the
// bottom layout, so it has to be hidden separately.
TEST_F(MenuSceneTest, WithSoundOnTheFanHoldsHelpAndMute) {
  openMenu();
  EXPECT_TRUE(inFan(MenuScene::kHelpId));
  EXPECT_TRUE(inFan(MenuScene::kMuteId));
  EXPECT_FALSE(inFan(MenuScene::kSoundId));
  EXPECT_FALSE(bottomWidget(MenuScene::kSoundId)->isVisible());
}

TEST_F(MenuSceneTest, MutingTwiceFromAMutedStartRestoresHelpAndSound) {
  // The order matters: the copy has to exist before it can be edited, and the edit has to land
  // before openMenu launches the game and the flag is read.
  prepareData();
  shell_fixture::execOn("saving.db", "update save_state set is_mute = 1 where id = 1;");
  openMenu();
  ASSERT_TRUE(SoundMgr::theMgr()->isMute());
  EXPECT_TRUE(inFan(MenuScene::kHelpId));
  // The sound button is the one offered while muted, and tapping it turns sound on; the mute
  // button does the reverse.
  EXPECT_TRUE(inFan(MenuScene::kSoundId));
  EXPECT_FALSE(inFan(MenuScene::kMuteId));

  // The fan stays open through both taps, so each swap has to show the incoming button and hide
  // the outgoing one at once, without waiting for the next unfold.
  toggleFan();
  tap(bottomWidget(MenuScene::kSoundId));
  EXPECT_FALSE(SoundMgr::theMgr()->isMute());
  EXPECT_TRUE(inFan(MenuScene::kMuteId));
  EXPECT_FALSE(inFan(MenuScene::kSoundId));
  EXPECT_TRUE(bottomWidget(MenuScene::kMuteId)->isVisible());
  EXPECT_FALSE(bottomWidget(MenuScene::kSoundId)->isVisible());

  tap(bottomWidget(MenuScene::kMuteId));
  EXPECT_TRUE(SoundMgr::theMgr()->isMute());
  EXPECT_TRUE(inFan(MenuScene::kHelpId));
  EXPECT_TRUE(inFan(MenuScene::kSoundId));
  EXPECT_FALSE(inFan(MenuScene::kMuteId));
  EXPECT_TRUE(bottomWidget(MenuScene::kSoundId)->isVisible());
  EXPECT_FALSE(bottomWidget(MenuScene::kMuteId)->isVisible());

  // The fan folds whatever it holds now.
  toggleFan();
  EXPECT_FALSE(bottomWidget(MenuScene::kSoundId)->isVisible());
  EXPECT_FALSE(bottomWidget(MenuScene::kHelpId)->isVisible());
}

TEST_F(MenuSceneTest, HelpOpensAsADialogThatItsConfirmButtonCloses) {
  openMenu();
  toggleFan();
  tap(bottomWidget(MenuScene::kHelpId));
  // This is the real help panel: useProbes replaces only the package, ranking name and thief
  // dialogs.
  auto* help = dynamic_cast<HelpPanel*>(scene->getCurrentDialog());
  ASSERT_NE(help, nullptr);
  host->stepSeconds(0.5f);  // the dialog's pop-in
  const std::size_t effects = effectCount();
  tap(help->getLayout()->getChildById(HelpPanel::kConfirmId));
  EXPECT_EQ(scene->getCurrentDialog(), nullptr);
  EXPECT_EQ(effectCount(), effects + 1);
}

TEST_F(MenuSceneTest, ThePetPackageButtonGoesOnceThePackageIsBought) {
  prepareData();
  // Far enough into the campaign for the pet package, which nobody has bought yet.
  shell_fixture::execOn("saving.db", "update save_cur_stage set top_stage = 30 where id = 1;");
  openMenu();
  engine::Node* button = mainWidget(MenuScene::kPetPackageId);
  ASSERT_TRUE(button->isVisible());
  // A notification alone must not hide the button. This first one, sent before the pet is owned,
  // shows that the listener checks the package state again.
  MsgNotifier::theModel()->notifyPetPackageBuy();
  EXPECT_TRUE(button->isVisible());  // nothing changed: still on sale

  // Granting the pet directly through GoodsMgr makes canBuyPetPackage false without a purchase.
  // The button is then checked after a second notification, which is what refreshes it.
  GoodsData pet;
  pet.kind = 6;
  pet.itemId = PackageModel::theModel()->getPetPacakagePetId();
  pet.amount = 1;
  GoodsMgr::theMgr()->addGoods(pet);
  ASSERT_FALSE(PackageModel::theModel()->canBuyPetPackage());
  MsgNotifier::theModel()->notifyPetPackageBuy();
  EXPECT_FALSE(button->isVisible());
}

TEST_F(MenuSceneTest, TheFirstTutorialStepLeavesOnlyThePlayButton) {
  // Launches by hand because openMenu would finish the guide and lose the state under test.
  useProbes();
  launch();
  auto* first = dynamic_cast<MenuScene*>(scene->getCurrentPanel());
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(GuideMgr::theMgr()->getCurrentGuide(), 1);
  EXPECT_FALSE(first->getBottomLayout()->isVisible());
  EXPECT_FALSE(first->getMainLayout()->getChildById(MenuScene::kPetPackageId)->isVisible());
  EXPECT_TRUE(first->getMainLayout()->getChildById(MenuScene::kPlayId)->isVisible());
}

TEST_F(MenuSceneTest, ThePetBadgeShowsWhenAPetCanBeUpgraded) {
  prepareData();
  shell_fixture::execOn("saving.db", "update save_user_info set food = 100000 where id = 1;");
  openMenu();
  engine::Node* badge = bottomWidget(MenuScene::kPetBadgeId);
  EXPECT_EQ(badge->isVisible(), PetManager::petMgr()->hasPetToUpgrade());
  // The comparison above would also hold if both sides were false, so this line makes sure the
  // added food really makes an upgrade possible.
  EXPECT_TRUE(badge->isVisible());
  EXPECT_EQ(badge->getZOrder(), 2);
}

// The first n - 1 entries are offsets within x either way, and the last is a whole number that
// cancels their sum. For x = 15 and n = 3, two offsets add up to at most 30 in size, so the last
// stays below 33. For n = 1 there are no offsets, and a whole number smaller than 1 in size can
// only be 0.
TEST_F(MenuSceneTest, RandomDriftListsSumToAboutZero) {
  srand48(11);
  struct Case {
    float x;
    int n;
  };
  for (const Case c : {Case{15, 3}, Case{15, 4}, Case{10, 4}, Case{15, 1}}) {
    for (int round = 0; round < 50; ++round) {
      const std::vector<float> list = MenuScene::getRandomList(c.x, c.n);
      // Fatal on purpose: the indexing and back() below need a list of this length.
      ASSERT_EQ(static_cast<int>(list.size()), c.n);
      float sum = 0;
      for (int i = 0; i + 1 < c.n; ++i) {
        EXPECT_LE(std::fabs(list[i]), c.x);
        sum += list[i];
      }
      EXPECT_EQ(list.back(), std::floor(list.back()));
      // Each truncation loses less than one point.
      EXPECT_LT(std::fabs(sum + list.back()), static_cast<float>(c.n));
    }
  }
}

struct ScreenShape {
  int width, height;
};

// Inherits openMenu and the helpers. The TEST_F cases of the base fixture are not repeated for
// each screen; only the TEST_P cases are.
class MenuSceneOnScreen : public MenuSceneTest, public ::testing::WithParamInterface<ScreenShape> {};

TEST_P(MenuSceneOnScreen, TheButtonBarStandsOnTheBottomEdgeAndThePanelStaysCentred) {
  openMenu(GetParam().width, GetParam().height);
  // A wide window is scaled to the design width, so the screen in points is the director's.
  const engine::Size screen = engine::Director::getInstance()->getWinSize();
  engine::Node* bar = bottomWidget(11);
  ASSERT_NE(bar, nullptr);
  // As high above the bottom edge as on 480 x 800, and centred across.
  EXPECT_FLOAT_EQ(bar->getWorldBoundingBox().getMidY(), 50.f);
  EXPECT_FLOAT_EQ(bar->getWorldBoundingBox().getMidX(), screen.width / 2);
  EXPECT_FLOAT_EQ(centreOf(bottomWidget(MenuScene::kSettingId)).y, 60.f);
  // The main layout keeps its 800-point height and is centred, so the play button moves with half
  // the height difference: 195 on a screen 800 points high, 275 on 960 and 155 on 720.
  EXPECT_FLOAT_EQ(centreOf(mainWidget(MenuScene::kPlayId)).y, screen.height / 2 - 400.f + 195.f);
  // The bar's buttons take taps where they are drawn.
  made.clear();
  tap(bottomWidget(MenuScene::kShopId));
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->kind, kPanelShop);
}

TEST_P(MenuSceneOnScreen, TheSettingsFanOpensUpwardsFromItsButton) {
  openMenu(GetParam().width, GetParam().height);
  const engine::Vec2 setting = centreOf(bottomWidget(MenuScene::kSettingId));
  toggleFan();
  // These two are in the fan because the save starts with sound on; a muted save would hold the
  // sound button instead of the mute button.
  for (int id : {MenuScene::kMuteId, MenuScene::kHelpId}) {
    const engine::Vec2 at = centreOf(bottomWidget(id));
    EXPECT_FLOAT_EQ(at.x, setting.x) << id;
    EXPECT_GT(at.y, setting.y + 40.f) << id;
    EXPECT_LT(at.y, engine::Director::getInstance()->getWinSize().height) << id;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuSceneOnScreen,
                         ::testing::Values(ScreenShape{480, 800}, ScreenShape{480, 960}, ScreenShape{480, 720},
                                           ScreenShape{720, 1280}),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, hence "480x800" and not a name with spaces or punctuation.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(MenuSceneTest, TheFourPicturesDriftAroundTheirHolders) {
  openMenu();
  for (int i = 0; i < 4; ++i) {
    auto* holder = dynamic_cast<EmptyBox*>(mainWidget(MenuScene::kFirstPictureHolderId + i));
    ASSERT_NE(holder, nullptr);
    auto* picture = dynamic_cast<engine::Sprite*>(holder->getNode());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getFile(), "main_menu/bk/bj_pic_" + std::to_string(i + 1) + ".png");
    // The drift is a single action running on the holder, which carries the picture along.
    EXPECT_EQ(holder->getNumberOfRunningActions(), 1u);
  }
  auto* holder = mainWidget(MenuScene::kFirstPictureHolderId);
  const engine::Vec2 home = holder->getPosition();
  // Only upper limits are checked after this, since a random leg may be very short.
  host->stepSeconds(0.9f);
  // Within the first leg it has moved off home (by at most one leg) and turned a little.
  EXPECT_LE(std::fabs(holder->getPositionX() - home.x), 15.f);
  EXPECT_LE(std::fabs(holder->getPositionY() - home.y), 10.f);
  EXPECT_LE(std::fabs(holder->getRotation()), 15.f);
}

}  // namespace
