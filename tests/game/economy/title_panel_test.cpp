// Title bars on a panel: live profile numbers, strength countdown, buy and home buttons, groups, and the thief.
#include "economy/title_panel.h"

#include <gtest/gtest.h>

#include "economy/thief_model.h"
#include "economy/user_info.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/sprite.h"
#include "game/app/shell_fixture.h"
#include "guide/guide_mgr.h"
#include "storage/time_util.h"
#include "support/touch_catcher.h"
#include "ui/ui_layout.h"

namespace {

using shell_fixture::ProbeDialog;

// Tests TitlePanel inside a launched game where probes stand in for the panels and dialogs and
// record what was asked for. Each test starts with openPanelWithBar(), which fills the panel and
// bar that the other helpers use. From there the numbers change through the UserInfo setters, the
// thief comes and goes through the fixed clock and ThiefModel, and taps reach the buttons as
// touches. The bar follows these models only while it is on the screen.
constexpr long kLaunchTime = 1700000000;
// Has to agree with the 3 in the SQL of openPanelWithBar(); if only one of them changes,
// sendThiefToTheLottery() fails its assertion.
constexpr int kLotteryPlace = 3;

// Catches whatever gets through, where a panel would.
using Catcher = test_support::TouchCatcher;

class TitlePanelTest : public shell_fixture::ShellTest {
 protected:
  void TearDown() override { time_util::clearFixedTime(); }

  // A panel of the shop kind carrying a title bar, past the first tutorial step and the greeting dialog.
  void openPanelWithBar() {
    // Fixed before the launch, so the thief's wait starts at kLaunchTime and ends exactly at
    // kLaunchTime + kInterval.
    time_util::setFixedTime(kLaunchTime);
    prepareData();
    // Runs between prepareData(), which puts the database in place, and launch(), which loads the
    // weights from it.
    shell_fixture::execOn("config.db", "update thief set percent = case when thief_id = 3 then 100 else 0 end;");
    useProbes();
    launch();
    GuideMgr::theMgr()->finishGuide();
    scene->closeDialog();
    // Drops the record of the greeting dialog, so tests count only the dialogs they open
    // themselves.
    dialogs.clear();
    scene->showPanel(kPanelShop, 0, true);
    // showPanel() has just had the probe made, so it is the newest entry.
    panel = made.back();
    bar = TitlePanel::create(BasePanel::kTouchPriority);
    panel->addChild(bar);
    host->stepFrames(1);
  }
  // The bar's texts come in two label classes, so both are tried. A missing widget or one of
  // another class gives "?", which fails the comparison instead of accessing null.
  std::string text(int id) const {
    engine::Node* node = bar->getTopLayout()->getChildById(id);
    if (auto* atlas = dynamic_cast<engine::LabelAtlas*>(node)) return atlas->getString();
    if (auto* ttf = dynamic_cast<engine::LabelTTF*>(node)) return ttf->getString();
    return "?";
  }
  // Only place 3 (the lottery) has weight, and the 40 minutes have passed.
  void sendThiefToTheLottery() {
    srand48(3);
    time_util::setFixedTime(kLaunchTime + ThiefModel::kInterval);
    // Stops at the first frame that has a thief. The bound of 20 frames turns a thief that does
    // not come into a failed assertion instead of an endless loop.
    for (int frame = 0; frame < 20 && ThiefModel::theModel()->getPlace() == ThiefModel::kPlaceNone; ++frame) {
      host->stepFrames(1);
    }
    ASSERT_EQ(ThiefModel::theModel()->getPlace(), kLotteryPlace);
  }

  shell_fixture::ProbePanel* panel = nullptr;
  // A plain pointer: the panel's child list keeps the bar alive, so a test that removes the bar
  // has to hold its own reference.
  TitlePanel* bar = nullptr;
};

TEST_F(TitlePanelTest, TheBarsSitAtTheTopAndBottomOfTheScreen) {
  openPanelWithBar();
  EXPECT_FLOAT_EQ(bar->getTopLayout()->getWorldBoundingBox().getMaxY(), 800.f);
  EXPECT_FLOAT_EQ(bar->getBottomLayout()->getWorldBoundingBox().getMinY(), 0.f);
}

TEST_F(TitlePanelTest, NumbersFollowTheProfileWithABump) {
  openPanelWithBar();
  UserInfo* info = UserInfo::theInfo();
  EXPECT_EQ(text(TitlePanel::kStrengthLabelId), std::to_string(info->getStrength()));
  EXPECT_EQ(text(TitlePanel::kFoodLabelId), std::to_string(info->getFood()));
  EXPECT_EQ(text(TitlePanel::kDiamondLabelId), std::to_string(info->getDiamond()));

  struct Case {
    int labelId;
    // A pointer to the setter lets one loop run the same checks for all three numbers.
    void (UserInfo::*set)(int);
  };
  for (const Case c : {Case{TitlePanel::kDiamondLabelId, &UserInfo::setDiamond},
                       Case{TitlePanel::kFoodLabelId, &UserInfo::setFood},
                       Case{TitlePanel::kStrengthLabelId, &UserInfo::setStrength}}) {
    (info->*c.set)(7);
    // The text has to change at once, before any frame is stepped; only the scale is animated.
    EXPECT_EQ(text(c.labelId), "7") << c.labelId;
    engine::Node* label = bar->getTopLayout()->getChildById(c.labelId);
    host->stepSeconds(0.15f);
    // The samples fall 0.15, 0.4 and 0.6 s after the change: the label grows to about 1.5, dips to
    // about 0.8 and must settle at exactly 1, or it would stay the wrong size.
    EXPECT_NEAR(label->getScale(), 1.5f, 0.05f) << c.labelId;
    host->stepSeconds(0.25f);
    EXPECT_NEAR(label->getScale(), 0.8f, 0.05f) << c.labelId;
    host->stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f) << c.labelId;
  }
}

TEST_F(TitlePanelTest, TheCountdownShowsMinutesAndSecondsOnlyWhileStrengthRefills) {
  openPanelWithBar();
  engine::Node* countdown = bar->getTopLayout()->getChildById(TitlePanel::kCountdownId);
  ASSERT_NE(countdown, nullptr);
  EXPECT_FALSE(countdown->isVisible());
  struct Case {
    int seconds;
    bool shown;
    const char* text;
  };
  // 65 s is 1 minute and 5 seconds, so "01 : 05". Zero and negative values hide the label, and the
  // shown cases between them check that it comes back; 3599 is the last second below an hour.
  for (const Case c : {Case{65, true, "01 : 05"}, Case{0, false, nullptr}, Case{5, true, "00 : 05"},
                       Case{-3, false, nullptr}, Case{3599, true, "59 : 59"}}) {
    bar->onStrengthLeftTimeChanged(c.seconds);
    EXPECT_EQ(countdown->isVisible(), c.shown) << c.seconds;
    // The hidden cases carry no text, as what an invisible label holds does not matter.
    if (c.text) EXPECT_EQ(text(TitlePanel::kCountdownId), c.text) << c.seconds;
  }
}

TEST_F(TitlePanelTest, TheCountdownIsLightAndClearOfTheStrengthCaptionAndItsNeighbours) {
  openPanelWithBar();
  bar->onStrengthLeftTimeChanged(3599);
  auto* countdown = dynamic_cast<engine::LabelTTF*>(bar->getTopLayout()->getChildById(TitlePanel::kCountdownId));
  ASSERT_NE(countdown, nullptr);
  ASSERT_TRUE(countdown->isVisible());
  const engine::Rect box = countdown->getWorldBoundingBox();
  // A label without width could pass the overlap checks below without proving anything.
  ASSERT_GT(box.size.width, 0.f);
  // Strength caption, food caption, the buy-strength button and the food icon.
  for (int id : {10, 12, TitlePanel::kBuyStrengthId, 2}) {
    engine::Node* neighbour = bar->getTopLayout()->getChildById(id);
    ASSERT_NE(neighbour, nullptr) << id;
    EXPECT_FALSE(box.intersectsRect(neighbour->getWorldBoundingBox())) << "the countdown overlaps widget " << id;
  }
  EXPECT_GE(box.getMinY(), bar->getTopLayout()->getWorldBoundingBox().getMinY());
  // The bar is dark: the digits must be light to read on it.
  const engine::Color3B c = countdown->getColor();
  // Weighs the channels by how bright they look, green most. White gives 255 and passes, while a
  // middle grey of 128 gives 128 and fails.
  EXPECT_GT(0.299 * c.r + 0.587 * c.g + 0.114 * c.b, 180.0);
}

TEST_F(TitlePanelTest, OffTheScreenABarHearsNothing) {
  openPanelWithBar();
  // Removing the bar drops its parent's reference, so without this one the bar could be gone
  // before its label is read.
  engine::RefPtr<TitlePanel> keep(bar);
  bar->removeFromParent();
  const std::string before = text(TitlePanel::kDiamondLabelId);
  // Adding to the current amount makes sure the value differs from the label, so a bar that still
  // listened would show it.
  UserInfo::theInfo()->setDiamond(UserInfo::theInfo()->getDiamond() + 5);
  EXPECT_EQ(text(TitlePanel::kDiamondLabelId), before);
}

TEST_F(TitlePanelTest, ButtonsClickAndOpenTheirDialogOrGoHome) {
  openPanelWithBar();
  struct Case {
    bool top;
    int id;
    int package;  // -1: the main menu
  };
  // Home comes last because it replaces the panel, and the bar with it, leaving nothing for a
  // further case to tap.
  for (const Case c : {Case{true, TitlePanel::kBuyStrengthId, 0}, Case{true, TitlePanel::kBuyDiamondId, 1},
                       Case{false, TitlePanel::kBackButtonId, -1}}) {
    SCOPED_TRACE(c.id);
    UiLayout* layout = c.top ? bar->getTopLayout() : bar->getBottomLayout();
    const std::size_t effects = effectCount();
    // Cleared in each pass, so a size of 1 below means this tap opened exactly one dialog.
    dialogs.clear();
    tap(layout->getChildById(c.id));
    EXPECT_EQ(effectCount(), effects + 1);
    EXPECT_TRUE(lastEffectIsZero());
    if (c.package >= 0) {
      ASSERT_EQ(dialogs.size(), 1u);
      EXPECT_EQ(dialogs[0]->name, kPackageDialog);
      EXPECT_EQ(dialogs[0]->arg, c.package);
      // An open dialog would take the next button's tap.
      scene->closeDialog();
    } else {
      EXPECT_EQ(scene->getCurrentPanel()->getChildrenCount() > 0, true);
      EXPECT_NE(scene->getCurrentPanel(), panel);
      // The list of probes has not grown, so the new current panel is a real one and not another
      // probe.
      EXPECT_EQ(made.size(), 1u);
    }
  }
}

TEST_F(TitlePanelTest, GroupsShowAndHideTogether) {
  openPanelWithBar();
  struct Case {
    int group;
    bool top;
    std::vector<int> ids;
  };
  // Ids count within one layout: 2 is the food icon in the top bar but the back group's widget in
  // the bottom one, hence the flag that picks the layout.
  const Case cases[] = {{TitlePanel::kGroupStrength, true, {7, 8, 9, 10}},
                        {TitlePanel::kGroupFood, true, {1, 2, 12}},
                        {TitlePanel::kGroupDiamond, true, {4, 5, 6, 11}},
                        {TitlePanel::kGroupBack, false, {2}}};
  for (const Case& c : cases) {
    UiLayout* layout = c.top ? bar->getTopLayout() : bar->getBottomLayout();
    bar->setUiVisible(c.group, false);
    for (int id : c.ids) {
      ASSERT_NE(layout->getChildById(id), nullptr) << id;
      EXPECT_FALSE(layout->getChildById(id)->isVisible()) << c.group << "/" << id;
    }
    bar->setUiVisible(c.group, true);
    for (int id : c.ids) EXPECT_TRUE(layout->getChildById(id)->isVisible()) << c.group << "/" << id;
  }
  // The number matches none of the four groups, so the call must leave the widgets alone; widget 8
  // of the strength group serves as the sample.
  bar->setUiVisible(4, false);  // no such group
  EXPECT_TRUE(bar->getTopLayout()->getChildById(8)->isVisible());
}

TEST_F(TitlePanelTest, WidgetPositionsAreInWorldSpace) {
  openPanelWithBar();
  engine::Node* back = bar->getBottomLayout()->getChildById(TitlePanel::kBackButtonId);
  const engine::Vec2 expected = back->getParent()->convertToWorldSpace(back->getPosition());
  // getWidgetPos() takes a group, not a widget id, and answers with the position of one widget of
  // it: the back button here, widget 8 for the strength group below.
  EXPECT_EQ(bar->getWidgetPos(TitlePanel::kGroupBack), expected);
  engine::Node* strength = bar->getTopLayout()->getChildById(8);
  const engine::Vec2 top = bar->getWidgetPos(TitlePanel::kGroupStrength);
  EXPECT_EQ(top, strength->getParent()->convertToWorldSpace(strength->getPosition()));
  // The bar sits at the top edge, at 800, so a position still local to the layout would be
  // expected to fall short of 700.
  EXPECT_GT(top.y, 700.f);
}

TEST_F(TitlePanelTest, AThiefShowsOnlyInTheBarOfItsPlace) {
  openPanelWithBar();
  TitlePanel* other = TitlePanel::create(BasePanel::kTouchPriority);
  panel->addChild(other);
  // Three bars listen to the same model: two wait for place 3, one in its top and one in its
  // bottom layout, and the third waits for place 1 and must stay empty.
  bar->setTopThief(kLotteryPlace);
  other->setTopThief(1);
  TitlePanel* bottom = TitlePanel::create(BasePanel::kTouchPriority);
  panel->addChild(bottom);
  bottom->setBottomThief(kLotteryPlace);
  EXPECT_FALSE(bar->getThiefNode()->isVisible());

  sendThiefToTheLottery();
  EXPECT_TRUE(bar->getThiefNode()->isVisible());
  EXPECT_TRUE(bottom->getThiefNode()->isVisible());
  EXPECT_EQ(bottom->getThiefNode(), bottom->getBottomLayout()->getChildById(TitlePanel::kBottomThiefId));
  EXPECT_FALSE(other->getThiefNode()->isVisible());
  // After 1.1 s the thief must be fully opaque, whatever effect brought it in.
  host->stepSeconds(1.1f);
  EXPECT_EQ(bar->getThiefNode()->getOpacity(), 255);

  // Caught through the model and not by a tap, so both bars have to hide their thief on the
  // model's word alone.
  ThiefModel::theModel()->triggerThief();
  EXPECT_FALSE(bar->getThiefNode()->isVisible());
  EXPECT_FALSE(bottom->getThiefNode()->isVisible());
}

TEST_F(TitlePanelTest, TappingTheThiefCatchesItButAHiddenThiefIsNotThere) {
  openPanelWithBar();
  bar->setTopThief(kLotteryPlace);
  engine::Node* thief = bar->getThiefNode();
  ASSERT_FALSE(thief->isVisible());
  // Counts the touches that nothing above it takes. The tap on the hidden thief gets through and
  // makes it 1; the later tap on the visible one is taken by the thief, so the count stays at 1.
  Catcher below;
  tap(thief);
  EXPECT_EQ(below.touches, 1);
  EXPECT_TRUE(dialogs.empty());

  sendThiefToTheLottery();
  const std::size_t effects = effectCount();
  tap(thief);
  EXPECT_EQ(below.touches, 1);
  EXPECT_EQ(effectCount(), effects + 1);
  // The tap swaps the picture on the same node, so the thief pointer fetched at the start still
  // serves.
  EXPECT_EQ(dynamic_cast<engine::Sprite*>(thief)->getFile(), TitlePanel::kThiefCaughtPicture);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0]->name, kThiefDialog);
  EXPECT_EQ(scene->getCurrentDialog(), dialogs[0]);
}

}  // namespace
