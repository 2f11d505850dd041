// Ranking panel and rows: rows added one per frame behind the waiting layer, the player's row in view, the reward button.
#include "ranking/ranking_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/menu_scene.h"
#include "app/panel_registry.h"
#include "economy/title_panel.h"
#include "economy/user_info.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/progress_timer.h"
#include "game/economy/screens_fixture.h"
#include "guide/guide_mgr.h"
#include "ranking/ranking_model.h"
#include "ranking/ranking_node.h"
#include "stage/stage_data_mgr.h"
#include "ui/empty_box.h"
#include "ui/list_slide_view.h"
#include "ui/no_touch_layer.h"

namespace {

// 19 rows: six far ahead at stage 20, thirteen at stage 0. A player at stage 1 gets row 6 as the
// opponent and stands 7th of 20 (18 rows, the opponent and the player).
constexpr const char* kTwentyEntries =
    "delete from ranking;"
    "insert into ranking values (1, 'A1', 20, 90), (2, 'A2', 20, 80), (3, 'A3', 20, 70), (4, 'A4', 20, 60),"
    " (5, 'A5', 20, 50), (6, 'A6', 20, 40), (7, 'B7', 0, 90), (8, 'B8', 0, 85), (9, 'B9', 0, 80),"
    " (10, 'B10', 0, 75), (11, 'B11', 0, 70), (12, 'B12', 0, 65), (13, 'B13', 0, 60), (14, 'B14', 0, 55),"
    " (15, 'B15', 0, 50), (16, 'B16', 0, 45), (17, 'B17', 0, 40), (18, 'B18', 0, 35), (19, 'B19', 0, 30);";

// Opens the ranking panel in a launched game and steps the frames by hand, because the panel fills
// its list over time: one row per frame, last entry first, while the waiting layer hides the list
// and blocks touches. launchOpened() registers the player's name in the model, openRanking() shows
// the panel, and finishRows() runs enough frames for the list to settle. Tests that need other
// entries or save data change the databases before launching.
class RankingSceneTest : public screens_fixture::ScreenTest {
 protected:
  void launchOpened() {
    launch();
    RankingModel::theModel()->initFirstOpenRanking("Me");
  }
  // Each call shows the panel anew, so a test can call it again after changing the model. The
  // result is null when the panel on show is not the ranking.
  RankingScene* openRanking() {
    showPanel(kPanelRanking);
    return currentPanel<RankingScene>();
  }
  // Frames until every row is in, plus one to spare.
  void finishRows() { stepFrames(static_cast<int>(RankingModel::theModel()->getCurRanking().size()) + 2); }
  // Row texts may be digit atlases or ordinary labels, so both are tried. A missing or different
  // node gives the placeholder text, which fails a comparison readably instead of crashing.
  static std::string textOf(const RankingNode* row, int id) {
    engine::Node* node = row->getLayout()->getChildById(id);
    if (auto* digits = dynamic_cast<engine::LabelAtlas*>(node)) return digits->getString();
    if (auto* label = dynamic_cast<engine::LabelTTF*>(node)) return label->getString();
    return "<no label>";
  }
};

TEST_F(RankingSceneTest, AddsOneRowPerFrameBehindTheWaitingLayerThenShowsThePlayersRowAtTheTop) {
  // The entries are in place before launchOpened(), so the ranking checked below is built from
  // them.
  screens_fixture::execOn("config.db", kTwentyEntries);
  launchOpened();
  const std::vector<RankingData> ranking = RankingModel::theModel()->getCurRanking();
  ASSERT_EQ(ranking.size(), 20u);
  ASSERT_EQ(ranking[6].kind, RankingData::kPlayer);

  RankingScene* panel = openRanking();
  ASSERT_NE(panel, nullptr);
  ListSlideView* list = panel->getList();
  ASSERT_NE(panel->getWaitingLayer(), nullptr);
  EXPECT_FALSE(list->isVisible());
  // Rows go in from the last entry upwards, so a list index mirrors the ranking index: entry 6 of
  // 20 lands at 20 - 1 - 6 = 13, and the first entry at 19.
  EXPECT_EQ(panel->getPlayerIndex(), 20 - 1 - 6);

  // Opening took one frame, which added the first row (the last entry).
  for (int added = 1; added < 20; ++added) {
    ASSERT_EQ(list->getItemCount(), added);
    ASSERT_NE(panel->getWaitingLayer(), nullptr);
    // Nineteen passes take the count from 1 to 20, one row for each frame.
    stepFrames(1);
  }
  ASSERT_EQ(list->getItemCount(), 20);
  // The layer outlives the last row by a frame: with all 20 rows in, it takes one more step to
  // remove it and show the list.
  stepFrames(1);
  EXPECT_EQ(panel->getWaitingLayer(), nullptr);
  EXPECT_TRUE(list->isVisible());

  // Rank 1 on top, the player's row (7th) level with the top of the window.
  auto* top = dynamic_cast<RankingNode*>(list->getNode(19));
  auto* mine = dynamic_cast<RankingNode*>(list->getNode(panel->getPlayerIndex()));
  ASSERT_NE(top, nullptr);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(top->getRank(), 1);
  EXPECT_EQ(mine->getRank(), 7);
  EXPECT_EQ(mine->getKind(), RankingData::kPlayer);
  const float windowTop = list->getWorldBoundingBox().getMaxY();
  EXPECT_NEAR(mine->getWorldBoundingBox().getMaxY(), windowTop, 0.5f);
}

TEST_F(RankingSceneTest, LastPlacedPlayerScrollsOnlyAsFarAsTheListGoes) {
  screens_fixture::execOn("config.db", kTwentyEntries);
  // Lifts the thirteen stage 0 rows to stage 5, past the player's stage 1, so nobody is left
  // behind the player.
  screens_fixture::execOn("config.db", "update ranking set stage = 5 where stage = 0;");
  launchOpened();
  ASSERT_EQ(RankingModel::theModel()->getCurRanking().back().kind, RankingData::kPlayer);
  RankingScene* panel = openRanking();
  ASSERT_NE(panel, nullptr);
  finishRows();

  ListSlideView* list = panel->getList();
  // The last entry is added first, so a player in last place has list index 0. Bringing that row
  // to the top of the window would leave nothing below it, so the scroll stops at the end of the
  // list.
  EXPECT_EQ(panel->getPlayerIndex(), 0);
  // The list's bottom rests on the window's bottom.
  EXPECT_NEAR(list->getNode(0)->getWorldBoundingBox().getMinY(), list->getWorldBoundingBox().getMinY(), 0.5f);
}

TEST_F(RankingSceneTest, WaitingLayerBlocksEveryTouchUntilTheLastRow) {
  launchOpened();
  RankingScene* panel = openRanking();
  ASSERT_NE(panel, nullptr);
  engine::Node* layer = panel->getWaitingLayer();
  ASSERT_NE(layer, nullptr);
  ASSERT_FALSE(layer->getChildren().empty());
  // The blocker is the first child of the waiting layer and the spinner layout is the last, which
  // the spinner test relies on.
  auto* blocker = dynamic_cast<NoTouchLayer*>(layer->getChildren().front());
  ASSERT_NE(blocker, nullptr);
  EXPECT_FALSE(blocker->isCanTouch());

  // The title bar's way home does not answer yet.
  engine::Node* home = panel->getTitlePanel()->getBottomLayout()->getChildById(TitlePanel::kBackButtonId);
  // The same tap is made twice. Here it must do nothing; after finishRows() it leads to the menu,
  // which shows that the button works and that only the wait held it back.
  tap(home);
  EXPECT_EQ(currentPanel<RankingScene>(), panel);

  finishRows();
  tap(home);
  EXPECT_NE(currentPanel<MenuScene>(), nullptr);
}

TEST_F(RankingSceneTest, SpinnerTurnsNinetyDegreesEveryHalfSecond) {
  launchOpened();
  RankingScene* panel = openRanking();
  ASSERT_NE(panel, nullptr);
  auto* wait = dynamic_cast<UiLayout*>(panel->getWaitingLayer()->getChildren().back());
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(wait->getPath(), RankingScene::kWaitLayoutFile);
  engine::Node* spinner = wait->getChildById(RankingScene::kSpinnerId);
  ASSERT_NE(spinner, nullptr);
  // Half a turn step: the rows of the shipped ranking are all in before a whole one.
  const float start = spinner->getRotation();
  // Ninety degrees in half a second is 180 a second, so a quarter of a second adds 45. The
  // difference from the start is measured because the spinner may already have turned while the
  // panel opened.
  stepSeconds(0.25f);
  ASSERT_NE(panel->getWaitingLayer(), nullptr);
  EXPECT_NEAR(spinner->getRotation() - start, 45.f, 0.5f);
}

TEST_F(RankingSceneTest, LeavingBeforeTheLastRowDropsTheRowsStillQueued) {
  screens_fixture::execOn("config.db", kTwentyEntries);
  launchOpened();
  RankingScene* panel = openRanking();
  ASSERT_NE(panel, nullptr);
  // Holds a reference of its own, because the panel is still read after another one has replaced
  // it.
  const engine::RefPtr<RankingScene> keep(panel);
  // With the row added on opening, about four of the twenty are in by now.
  stepFrames(3);
  const int added = panel->getList()->getItemCount();
  ASSERT_LT(added, 20);

  showPanel(kPanelMainMenu);
  // Thirty frames are more than the rows still queued would need, so a queue left running would
  // show up as a higher count.
  stepFrames(30);
  EXPECT_EQ(panel->getList()->getItemCount(), added);
  EXPECT_NE(panel->getWaitingLayer(), nullptr);
}

TEST_F(RankingSceneTest, RowsShowTheirEntryInTheirOwnLookAndFillTheirPetBar) {
  launch();
  struct Case {
    int kind;
    const char* layout;
    bool marker;
  };
  // The player has a layout of its own. The opponent shares the common one with the table rows and
  // differs from them only by its marker.
  const Case cases[] = {{RankingData::kPlayer, RankingNode::kPlayerLayoutFile, false},
                        {RankingData::kOpponent, RankingNode::kCommonLayoutFile, true},
                        {RankingData::kTableRow, RankingNode::kCommonLayoutFile, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The rank is passed on its own; the entry carries the kind, name, stage and percentage.
    RankingNode* row = RankingNode::create(12, RankingData{c.kind, "Abc", 8, 64});
    scene->addChild(row);
    EXPECT_EQ(row->getLayout()->getPath(), c.layout);
    EXPECT_EQ(row->getContentSize(), row->getLayout()->getContentSize());
    EXPECT_EQ(textOf(row, RankingNode::kNameLabelId), "Abc");
    EXPECT_EQ(textOf(row, RankingNode::kRankLabelId), "12");
    EXPECT_EQ(textOf(row, RankingNode::kStageLabelId), "8");
    EXPECT_EQ(textOf(row, RankingNode::kPercentLabelId), "64");
    engine::Node* marker = row->getLayout()->getChildById(RankingNode::kOpponentMarkId);
    // A layout without a marker counts the same as one whose marker is hidden.
    EXPECT_EQ(marker != nullptr && marker->isVisible(), c.marker);

    engine::ProgressTimer* bar = row->getBar();
    ASSERT_NE(bar, nullptr);
    auto* box = dynamic_cast<EmptyBox*>(row->getLayout()->getChildById(RankingNode::kBarBoxId));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getNode(), bar);
    EXPECT_EQ(bar->getType(), engine::ProgressTimer::Type::Bar);
    EXPECT_EQ(bar->getMidpoint(), engine::Vec2(0, 1));
    EXPECT_EQ(bar->getBarChangeRate(), engine::Vec2(1, 0));
    EXPECT_EQ(bar->getSprite()->getFile(), RankingNode::kBarPicture);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0.f);
    stepSeconds(0.25f);
    // The bar fills evenly from 0: after a quarter of a second it is at half of 64, and by 0.55
    // seconds it has reached 64 and stays there.
    EXPECT_NEAR(bar->getPercentage(), 32.f, 1.5f);
    stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 64.f);
    row->removeFromParent();
  }
}

TEST_F(RankingSceneTest, RewardButtonOnlyWhileAheadOfTheOpponentAndGoneOnceCollected) {
  launchOpened();
  RankingScene* behind = openRanking();
  ASSERT_NE(behind, nullptr);
  ASSERT_FALSE(RankingModel::theModel()->isOverOpponent());
  // A player who is not ahead gets no bottom layout at all, rather than a hidden button.
  EXPECT_EQ(behind->getBottomLayout(), nullptr);

  StageDataMgr::theMgr()->topStage = 30;  // past every entry
  ASSERT_TRUE(RankingModel::theModel()->isOverOpponent());
  // Opened again because the panel already on show was built while the player was behind.
  RankingScene* ahead = openRanking();
  ASSERT_NE(ahead, nullptr);
  ASSERT_NE(ahead->getBottomLayout(), nullptr);
  engine::MenuItem* reward = button(ahead->getBottomLayout(), RankingScene::kRewardButtonId);
  ASSERT_NE(reward, nullptr);
  // The button answers only once the waiting layer is gone, so the rows have to be in before the
  // tap.
  finishRows();
  const int diamonds = UserInfo::theInfo()->getDiamond();

  tap(reward);
  EXPECT_FALSE(reward->isVisible());
  EXPECT_TRUE(lastEffectIsZero());
  EXPECT_EQ(UserInfo::theInfo()->getDiamond(), diamonds + 20);  // the shipped ranking reward
  // A second tap on the hidden button must not pay out again.
  tap(reward);
  EXPECT_EQ(UserInfo::theInfo()->getDiamond(), diamonds + 20);

  // The stage is still 30, yet a new panel offers nothing: the collected reward is remembered
  // outside the panel.
  RankingScene* again = openRanking();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getBottomLayout(), nullptr);
}

TEST_F(RankingSceneTest, OpeningRaisesTheRankingGuide) {
  screens_fixture::execOn("saving.db", "update save_guide set enabled = 1, finished = '1,2,3,4,5,6,7' where id = 1;");
  launchOpened();
  // Rules out a guide started by the launch or by registering the name, so the one running below
  // comes from opening the panel.
  ASSERT_FALSE(GuideMgr::theMgr()->isRunning());
  ASSERT_NE(openRanking(), nullptr);
  EXPECT_TRUE(GuideMgr::theMgr()->isRunning());
  EXPECT_EQ(GuideMgr::theMgr()->getCurrentGuide(), 9);
}

TEST_F(RankingSceneTest, ListHangsFromItsLayoutCornerWithTheThiefInTheBottomBar) {
  launchOpened();
  RankingScene* panel = openRanking();
  ASSERT_NE(panel, nullptr);
  ListSlideView* list = panel->getList();
  EXPECT_EQ(list->getViewSize(), engine::Size(356, 400));
  // Anchored at its top left, the list extends down and to the right from the corner mark.
  EXPECT_EQ(list->getAnchorPoint(), engine::Vec2(0, 1));
  EXPECT_FLOAT_EQ(list->spacing, 10.f);
  engine::Node* corner = panel->getLayout()->getChildById(RankingScene::kListCornerId);
  ASSERT_NE(corner, nullptr);
  EXPECT_EQ(list->getParent()->convertToWorldSpace(list->getPosition()),
            corner->getParent()->convertToWorldSpace(corner->getPosition()));
  EXPECT_EQ(panel->getTitlePanel()->getThiefPlace(), 4);
  EXPECT_EQ(panel->getTitlePanel()->getThiefNode(),
            panel->getTitlePanel()->getBottomLayout()->getChildById(TitlePanel::kBottomThiefId));
}

TEST_F(RankingSceneTest, BackKeyReturnsToTheMainMenu) {
  launchOpened();
  ASSERT_NE(openRanking(), nullptr);
  // Lets the waiting layer go first, so the key is tried on a settled panel.
  finishRows();
  host->backKey();
  stepFrames(1);
  EXPECT_NE(currentPanel<MenuScene>(), nullptr);
}

}  // namespace
