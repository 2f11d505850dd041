// Prop buttons, target views, the target introduction card and the treasure pop-up, each on its own.
#include "stage_view/prop_item_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/nodes/label_atlas.h"
#include "engine/nodes/sprite.h"
#include "stage_view/stage_bonus_view.h"
#include "stage_view/stage_target_panel.h"
#include "stage_view/stage_target_view.h"
#include "ui/empty_box.h"
#include "ui/ui_layout.h"
#include "game/stage_view/stage_view_fixture.h"

namespace {

using stage_view_test::CatchAllTouches;
using stage_view_test::StageViewOverCatcherTest;
using stage_view_test::StageViewTest;

// Gives a marker text when the node is null or of another type, so a wrong widget id shows up as a
// readable mismatch instead of a crash.
std::string digitsOf(const engine::Node* node) {
  const auto* label = dynamic_cast<const engine::LabelAtlas*>(node);
  return label != nullptr ? label->getString() : "<not a digit label>";
}

// Leaves half a unit of slack on each axis for positions reached through float actions; a
// difference of exactly 0.5 already fails.
bool near(const engine::Vec2& a, const engine::Vec2& b) { return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f; }

// ---------------------------------------------------------------- prop buttons

class PropItemViewTest : public StageViewOverCatcherTest {
 protected:
  // Centres the button on (240, 100), so a tap at that point hits it, and logs the index of each
  // callback in clicks.
  PropItemView* place(int index) {
    PropItemView* item = PropItemView::create(index, -30);
    item->setAnchorPoint({0.5f, 0.5f});
    item->setPosition(240, 100);
    item->setClickCallback([this](int i) { clicks.push_back(i); });
    scene->addChild(item);
    return item;
  }
  static engine::Node* count(PropItemView* item) { return item->getLayout()->getChildById(PropItemView::kCountWidget); }
  static engine::Node* infinite(PropItemView* item) {
    return item->getLayout()->getChildById(PropItemView::kInfiniteWidget);
  }
  std::vector<int> clicks;
};

TEST_F(PropItemViewTest, ShowsItsIconAndCountAndFollowsTheInventory) {
  PropManager::propMgr()->setPropItemAmount(PropManager::kBrush, 3);
  PropItemView* item = place(PropManager::kBrush);
  auto* icon = dynamic_cast<engine::Sprite*>(item->getLayout()->getChildById(PropItemView::kIconWidget));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getFile(), DataManager::GetSelf()->getPropsConfig(PropManager::kBrush).iconImage);
  // The label text has a ';' in front of the number, so 3 reads ";3". The later amount reaches the
  // label without a frame in between.
  EXPECT_EQ(digitsOf(count(item)), ";3");
  PropManager::propMgr()->setPropItemAmount(PropManager::kBrush, 12);
  EXPECT_EQ(digitsOf(count(item)), ";12");
}

// The count needs showNum without infinite, the mark needs showNum with infinite, and with showNum
// off both stay hidden. One button goes through the cases in turn, so each case also has to undo
// what the one before it left.
TEST_F(PropItemViewTest, TheCountOrTheUnlimitedMarkShowsAsTheTwoFlagsSay) {
  struct Case {
    bool infinite, showNum;
    bool countShown, markShown;
  };
  PropItemView* item = place(PropManager::kReorder);
  for (const Case& c : {Case{false, true, true, false}, Case{true, true, false, true}, Case{false, false, false, false},
                        Case{true, false, false, false}}) {
    SCOPED_TRACE(std::to_string(c.infinite) + std::to_string(c.showNum));
    item->setInfiniteProps(c.infinite);
    item->showNum(c.showNum);
    EXPECT_EQ(count(item)->isVisible(), c.countShown);
    EXPECT_EQ(infinite(item)->isVisible(), c.markShown);
  }
}

TEST_F(PropItemViewTest, ATapOnTheButtonBouncesItAndCallsBackATapBesideItIsLeftAlone) {
  PropItemView* item = place(PropManager::kBomb);
  step(1);
  host.tap(240, 100);
  EXPECT_EQ(clicks, (std::vector<int>{PropManager::kBomb}));
  // The catcher below saw nothing, so the button swallowed the touch. The later tap at (240, 300)
  // misses the button and does reach the catcher.
  EXPECT_EQ(below->began, 0);
  // Samples the bounce while the button is enlarged; 0.45 s after the tap it has to be back at
  // exactly 1.
  stepSeconds(0.15f);
  EXPECT_GT(item->getScale(), 1.1f);
  stepSeconds(0.3f);
  EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
  host.tap(240, 300);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(below->began, 1);
}

// ---------------------------------------------------------------- target views

class StageTargetViewTest : public StageViewTest {
 protected:
  static engine::Node* part(StageTargetView* view, int id) { return view->getLayout()->getChildById(id); }
};

TEST_F(StageTargetViewTest, ACountingTargetShowsItsNumberUntilNoneIsLeftThenTheDoneMark) {
  stage_test::StageRow row;
  row.targetScore = 100;
  row.targetList = "1,2,2";
  // The first string is the top row, so the colour 2 pair is at (0, 7) and (1, 7). The target
  // "1,2,2" means type 1, colour 2, two pieces, so one tap on the pair takes the count from 2 to
  // 0.
  prepareStage({"2 2 . . . . . .", "", "", ". . . 3 3 . . ."}, row);
  StarsLayer* board = addBoard(nullptr);
  (void)board;
  StageTargetView* view = StageTargetView::create(StarsController::theModel()->target.getEraseStarsLeft().at(0));
  scene->addChild(view);
  EXPECT_FLOAT_EQ(view->getLayout()->getScale(), StageTargetView::kLayoutScale);
  EXPECT_EQ(digitsOf(part(view, StageTargetView::kCountWidget)), "2");
  EXPECT_TRUE(part(view, StageTargetView::kCountWidget)->isVisible());
  EXPECT_FALSE(part(view, StageTargetView::kDoneWidget)->isVisible());
  EXPECT_FALSE(part(view, StageTargetView::kOverlayWidget)->isVisible());
  EXPECT_EQ(dynamic_cast<engine::Sprite*>(part(view, StageTargetView::kPieceWidget))->getFile(),
            DataManager::GetSelf()->getStarsColorConfig(2).starImage);

  // Lets the opening drop finish before the model is clicked; the second wait covers the erase and
  // the count going down.
  stepSeconds(2.f);
  StarsEraseModule::theModel()->handleClick({0, 7});
  stepSeconds(2.f);
  EXPECT_EQ(view->getCount(), 0);
  EXPECT_FALSE(part(view, StageTargetView::kCountWidget)->isVisible());
  EXPECT_TRUE(part(view, StageTargetView::kDoneWidget)->isVisible());
}

// The done mark belongs to a count that reaches zero while the view is watching. A view created
// with a count of 0 starts with both widgets hidden.
TEST_F(StageTargetViewTest, ANewViewOfAFinishedTargetShowsNeitherNumberNorMark) {
  prepareStage({});
  StageTargetView* view = StageTargetView::create(EraseStarsData{1, 3, 0});
  scene->addChild(view);
  EXPECT_FALSE(part(view, StageTargetView::kCountWidget)->isVisible());
  EXPECT_FALSE(part(view, StageTargetView::kDoneWidget)->isVisible());
}

// For type 4 the picture goes to the overlay widget and the piece widget is hidden, the reverse of
// the counting target above.
TEST_F(StageTargetViewTest, AVineTargetShowsOnlyTheVine) {
  prepareStage({});
  StageTargetView* view = StageTargetView::create(EraseStarsData{4, 0, 3});
  scene->addChild(view);
  auto* overlay = dynamic_cast<engine::Sprite*>(part(view, StageTargetView::kOverlayWidget));
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->isVisible());
  EXPECT_FALSE(overlay->getFile().empty());
  EXPECT_FALSE(part(view, StageTargetView::kPieceWidget)->isVisible());
}

// ---------------------------------------------------------------- target introduction

class StageTargetPanelTest : public StageViewTest {
 protected:
  class DoneLog : public IStageLayer {
   public:
    void onTargetPanelDone() override { ++done; }
    int done = 0;
  };
  // The manager was given the address of a fixture member, so the log is taken out before the
  // fixture is destroyed.
  void TearDown() override {
    StageLayersMgr::theMgr()->removeLayer(&log);
    StageViewTest::TearDown();
  }
  // The stage, the listener and the touch catcher are in place before the panel exists, so nothing
  // it sends or swallows is missed. The four fly targets are world positions for the score and
  // then widgets 5, 6 and 7.
  StageTargetPanel* open(const std::string& targets) {
    stage_test::StageRow row;
    row.targetScore = 1234;
    row.targetList = targets;
    prepareStage({}, row);
    StageLayersMgr::theMgr()->addLayer(&log);
    below = addTouchCatcher();
    StageTargetPanel* panel = StageTargetPanel::create();
    panel->flyTargets = {{240, 790}, {170, 720}, {240, 720}, {310, 720}};
    scene->addChild(panel);
    return panel;
  }
  DoneLog log;
  CatchAllTouches* below = nullptr;
};

TEST_F(StageTargetPanelTest, OneTargetShowsOneBackgroundYetAllFourPartsFlyToTheirPlaces) {
  // The reference keeps the panel alive after it removes itself from the scene, so its layout can
  // still be read at the end.
  engine::RefPtr<StageTargetPanel> panel = open("1,2,5");
  UiLayout* layout = panel->getLayout();
  EXPECT_EQ(digitsOf(layout->getChildById(StageTargetPanel::kScoreWidget)), "1234");
  // Widgets 2 to 4 are the target backgrounds and the boxes from 5 on hold the target views; one
  // target uses the first of each.
  EXPECT_TRUE(layout->getChildById(2)->isVisible());
  EXPECT_FALSE(layout->getChildById(3)->isVisible());
  EXPECT_FALSE(layout->getChildById(4)->isVisible());
  EXPECT_NE(dynamic_cast<StageTargetView*>(dynamic_cast<EmptyBox*>(layout->getChildById(5))->getNode()), nullptr);
  EXPECT_EQ(dynamic_cast<EmptyBox*>(layout->getChildById(6))->getNode(), nullptr);
  // It waits off screen to the right, slides in after 1 s.
  EXPECT_FLOAT_EQ(layout->getPositionX(), 480.f);
  stepSeconds(1.6f);
  EXPECT_TRUE(near(layout->getPosition(), {0.f, 0.f}));

  // The flight starts at 3.5 s and lasts 1 s.
  stepSeconds(2.85f);
  // 1.6 + 2.85 = 4.45 s have passed, just short of the landing at 3.5 + 1 = 4.5 s. The next 0.1 s
  // crosses it.
  EXPECT_EQ(log.done, 0);
  stepSeconds(0.1f);
  const int parts[] = {StageTargetPanel::kScoreWidget, 5, 6, 7};
  for (int i = 0; i < 4; ++i) {
    engine::Node* widget = layout->getChildById(parts[i]);
    EXPECT_TRUE(near(layout->convertToWorldSpace(widget->getPosition()), panel->flyTargets[static_cast<size_t>(i)]))
        << parts[i];
  }
  EXPECT_EQ(log.done, 1);
  EXPECT_EQ(panel->getParent(), nullptr);
}

// Even a tap in the corner, far from the card, is swallowed while the panel lives. It is gone
// after 4.5 s, and then the same tap gets through.
TEST_F(StageTargetPanelTest, NothingBelowCanBeTouchedDuringTheIntroduction) {
  open("1,2,5");
  step(1);
  host.tap(20, 20);
  EXPECT_EQ(below->began, 0);
  stepSeconds(5.f);
  host.tap(20, 20);
  EXPECT_EQ(below->began, 1);
}

// ---------------------------------------------------------------- treasure pop-up

TEST_F(StageViewTest, ATreasurePopUpShowsItsIconAndAmountAndRemovesItselfAfterItsShow) {
  prepareStage({});
  struct Case {
    int kind;
    const char* icon;
  };
  for (const Case& c : {Case{0, "common/title_diamond.png"}, Case{1, "common/title_food.png"},
                        Case{2, "common/title_strength.png"}, Case{4, "stage/stars/key.png"}}) {
    SCOPED_TRACE(c.kind);
    // Held here because the view removes itself from the scene and is still asked for its parent
    // afterwards.
    engine::RefPtr<StageBonusView> bonus = StageBonusView::create({c.kind, 0, 7});
    ASSERT_NE(bonus.get(), nullptr);
    auto* icon = dynamic_cast<engine::Sprite*>(bonus->getLayout()->getChildById(StageBonusView::kIconWidget));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getFile(), c.icon);
    EXPECT_EQ(digitsOf(bonus->getLayout()->getChildById(StageBonusView::kAmountWidget)), "7");
    EXPECT_EQ(bonus->getAnchorPoint(), engine::Vec2(0.5f, 0.f));
    bonus->setPosition(100, 100);
    scene->addChild(bonus.get());
    bonus->scaleAndFadeOut();
    stepSeconds(1.05f);
    EXPECT_NEAR(bonus->getScale(), 1.4f, 0.01f);
    const engine::Size& size = bonus->getContentSize();
    // By 1.05 s the view has moved from (100, 100) by a tenth of its own width and height. At 1.95
    // s it has left the scene.
    EXPECT_TRUE(near(bonus->getPosition(), {100 + 0.1f * size.width, 100 + 0.1f * size.height}));
    EXPECT_EQ(bonus->getParent(), scene);
    stepSeconds(0.9f);
    EXPECT_EQ(bonus->getParent(), nullptr);
  }
}

TEST_F(StageViewTest, GoodsWithoutAnIconGetNoPopUp) {
  prepareStage({});
  // create() returns null for these kinds, so a caller has to check the result before placing it.
  for (int kind : {3, 5, 6, 7}) EXPECT_EQ(StageBonusView::create({kind, 1, 1}), nullptr) << kind;
}

}  // namespace
