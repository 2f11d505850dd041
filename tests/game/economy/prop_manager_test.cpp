// Props inventory: the saved count list, invalid indexes, spending, free use and the analytics report.
#include "economy/prop_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "game/economy/analytics_log.h"
#include "game/economy/model_db_fixture.h"
#include "stage/stage_data_mgr.h"

namespace {

// Checks the prop counts in three places that have to agree: PropManager's own list, the
// comma-separated text in save_prop, and the calls to registered views. loadPropData turns the
// text into counts in index order, and a valid change writes the whole text back. usePropItem
// takes one off the count unless freeUse is set, and reports the use either way. The manager is
// shared, so each test loads its own row first and takes out the views it added.
class CountingView : public IPropView {
 public:
  void onPropItemChanged() override { ++calls; }
  int calls = 0;
};

class PropManagerTest : public ::testing::Test {
 protected:
  // The row is changed before loading, because the manager works from its own list afterwards.
  void launch(const std::string& savedList = "3,1,2") {
    model_fixture::install("", "update save_prop set prop = '" + savedList + "' where id = 1;");
    PropManager::propMgr()->loadPropData();
  }
  PropManager* props() { return PropManager::propMgr(); }
  static std::string savedList() { return model_fixture::savedCell("save_prop", "prop"); }
};

TEST_F(PropManagerTest, LoadReadsTheCountsInIndexOrder) {
  launch("4,0,10");
  EXPECT_EQ(props()->getAmounts(), (std::vector<int>{4, 0, 10}));
  EXPECT_EQ(props()->getPropItemAmount(PropManager::kBomb), 10);
}

TEST_F(PropManagerTest, EveryCountChangeReplacesTheWholeRowWithTheListText) {
  launch();
  props()->setPropItemAmount(1, 0);
  props()->setPropItemAmount(2, 5);
  EXPECT_EQ(savedList(), "3,0,5");
  // Two changes were saved and there is still one row, so a save replaces the old row instead of
  // adding another.
  EXPECT_EQ(model_fixture::query("saving.db", "select count(*) from save_prop").front().front(), "1");
  props()->setPropItemAmount(0, 12);
  props()->loadPropData();
  // Reading the row back also covers a count of two digits: 12 must not be split into 1 and 2.
  EXPECT_EQ(props()->getAmounts(), (std::vector<int>{12, 0, 5}));
}

TEST_F(PropManagerTest, InvalidIndexSavesNothingButStillTellsTheViews) {
  launch();
  CountingView view;
  props()->addView(&view);
  props()->addView(&view);
  for (int index : {3, -1}) props()->setPropItemAmount(index, 9);
  // Two refused changes give two calls although the view was added twice, so a repeated add counts
  // once.
  EXPECT_EQ(view.calls, 2);
  EXPECT_EQ(savedList(), "3,1,2");
  EXPECT_EQ(props()->getAmounts(), (std::vector<int>{3, 1, 2}));
  // Reading an index that does not exist gives 0 rather than failing.
  EXPECT_EQ(props()->getPropItemAmount(7), 0);
  props()->removeView(&view);
}

TEST_F(PropManagerTest, UsingAPropSpendsOneTellsEveryViewAndReportsIt) {
  launch("1,0,0");
  CountingView first;
  CountingView second;
  props()->addView(&first);
  props()->addView(&second);
  props()->usePropItem(PropManager::kReorder);
  EXPECT_EQ(savedList(), "0,0,0");
  EXPECT_GE(first.calls, 1);
  // The number of calls per use is left open; what counts is that both views get the same number.
  EXPECT_EQ(first.calls, second.calls);

  const auto lines = model_fixture::analyticsLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "useItem");
  EXPECT_EQ(lines[0]["item"], "chong_pai");
  props()->removeView(&first);
  props()->removeView(&second);
}

TEST_F(PropManagerTest, FreeUseKeepsTheCountUntilTheNextStageSetUp) {
  launch("3,1,2");
  props()->freeUse = true;
  props()->usePropItem(PropManager::kBomb);
  // Free use leaves both the count and the saved text at 2, and the flag stays set until the stage
  // data is reset.
  EXPECT_EQ(props()->getPropItemAmount(PropManager::kBomb), 2);
  EXPECT_EQ(savedList(), "3,1,2");

  StageDataMgr::theMgr()->reset(0);
  EXPECT_FALSE(props()->freeUse);
  props()->usePropItem(PropManager::kBomb);
  // With the flag cleared by reset(), the same call now takes the bombs from 2 to 1.
  EXPECT_EQ(savedList(), "3,1,1");

  const auto lines = model_fixture::analyticsLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["item"], "zha_dan");  // the free use is reported too
  EXPECT_EQ(lines[1]["item"], "zha_dan");
}

TEST_F(PropManagerTest, EachPropReportsItsOwnName) {
  launch("5,5,5");
  for (int index : {0, 1, 2}) props()->usePropItem(index);
  const auto lines = model_fixture::analyticsLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["item"], "chong_pai");
  EXPECT_EQ(lines[1]["item"], "shua_zi");
  EXPECT_EQ(lines[2]["item"], "zha_dan");
  EXPECT_EQ(savedList(), "4,4,4");
}

TEST_F(PropManagerTest, ShortSavedListCountsTheMissingPropsAsNone) {
  launch("4");
  // The text holds one count for three props. The missing ones are filled with 0, so the list has
  // its full length after loading.
  EXPECT_EQ(props()->getAmounts(), (std::vector<int>{4, 0, 0}));
  props()->setPropItemAmount(2, 1);
  // The next change writes all three counts, so the short text is gone from then on.
  EXPECT_EQ(savedList(), "4,0,1");
}

TEST_F(PropManagerTest, MissingRowStartsFromTheShippedCounts) {
  model_fixture::install("", "delete from save_prop;");
  engine::LogCapture log;
  props()->loadPropData();
  EXPECT_TRUE(log.contains("save_prop has no saved row"));
  ASSERT_EQ(props()->getAmounts().size(), 3u);
  EXPECT_EQ(savedList(), model_fixture::query("saving.db", "select prop from save_prop").front().front());
  props()->setPropItemAmount(0, 9);
  // The change finds no row left by the test's delete and must still be saved. Only the start of
  // the text is compared, as the other two counts come from the shipped data.
  EXPECT_EQ(savedList().substr(0, 2), "9,");
}

}  // namespace
