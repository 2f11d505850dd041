// The shipped campaign: every stage playable from its first move, readable by the rules, and taught in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "storage/data_manager.h"
#include "storage/sqlite_helper.h"
#include "tools/tools_fixture.h"

namespace {

// Copies the shipped databases into place before each test, loads them through the shared
// DataManager and walks the campaign stage by stage. Stages are numbered from 1 up to
// stageCount(), and board() returns a stage's cells with row 0 at the top. A colour of 0 leaves
// the draw to chance, so the checks on opening moves and on the guide finger count only fixed
// colours. The last test compares the loaded tables with the stage text files they are built from.
class ShippedCampaign : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"config.db", "stage.db", "saving.db"}) tools_fixture::copyShipped(name);
    // Loading follows the copies, so the store reads the shipped tables and not what an earlier
    // test left behind.
    store()->LoadData();
    // A fatal failure here also skips the test body. The floor keeps the loops over stages from
    // passing on an empty or cut-down campaign.
    ASSERT_GE(stageCount(), 60);
  }
  static DataManager* store() { return DataManager::GetSelf(); }
  // The loops take this size as the highest stage number, which holds as long as the ids run from
  // 1 without a gap.
  static int stageCount() { return static_cast<int>(store()->getStageConfigs().size()); }
  static StageStarRows board(int stage) {
    StageStarRows rows;
    // A failed load is recorded but does not stop the caller, which goes on with whatever rows
    // were filled in.
    EXPECT_TRUE(store()->getNewStageStarsData(rows, stage)) << "stage " << stage;
    return rows;
  }
  static bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
  }
  // A tap on `from` takes `to` into its group whatever colours the random cells draw.
  static bool surelyLinked(const StageStarInfo& from, const StageStarInfo& to) {
    // The link list belongs to the piece being taken in, so the relation may hold one way only and
    // callers ask in both orders. With `from` {1, 3} and `to` {2, 3}, the answer is yes if type 2
    // lists type 1. Two cells of colour 0 are refused although they are equal.
    return from.color != 0 && from.color == to.color && contains(store()->getStarsConfig(to.type).linkTypes, from.type);
  }
};

TEST_F(ShippedCampaign, EveryBoardHoldsEightRowsOfValidPieces) {
  for (int s = 1; s <= stageCount(); ++s) {
    const StageStarRows rows = board(s);
    ASSERT_EQ(rows.size(), 8u) << "stage " << s;
    for (const auto& row : rows) {
      ASSERT_EQ(row.size(), 8u) << "stage " << s;
      for (const StageStarInfo& cell : row) {
        EXPECT_GE(cell.type, 1) << "stage " << s;
        EXPECT_LE(cell.type, 12) << "stage " << s;
        EXPECT_GE(cell.color, 0) << "stage " << s;
        EXPECT_LE(cell.color, 5) << "stage " << s;
        // Colourless kinds keep the colour they are given, so it must be none.
        if (cell.type > 4) {
          EXPECT_EQ(cell.color, 0) << "stage " << s;
        }
      }
    }
  }
}

TEST_F(ShippedCampaign, EveryBoardOpensWithALegalMoveWhateverTheRandomColours) {
  for (int s = 1; s <= stageCount(); ++s) {
    const StageStarRows rows = board(s);
    bool legal = false;
    for (int r = 0; r < 8 && !legal; ++r) {
      for (int x = 0; x < 8 && !legal; ++x) {
        const StageStarInfo& here = rows[r][x];
        // Looking only right and down still meets each touching pair once, since the left and
        // upper neighbours were compared from their own cells.
        if (x + 1 < 8) legal = surelyLinked(here, rows[r][x + 1]) || surelyLinked(rows[r][x + 1], here);
        // The test on `legal` keeps this assignment from overwriting a pair just found to the
        // right.
        if (!legal && r + 1 < 8) legal = surelyLinked(here, rows[r + 1][x]) || surelyLinked(rows[r + 1][x], here);
      }
    }
    EXPECT_TRUE(legal) << "stage " << s << " has no pair of touching pieces of one fixed colour";
  }
}

TEST_F(ShippedCampaign, EveryLoaderRowNamesAValidPieceOfAnExistingStage) {
  // Reads the table directly instead of asking stage by stage, because a row for a stage that does
  // not exist would never turn up in a loop over the existing ones.
  const SqliteHelper::Rows rows = SqliteHelper("stage.db").readRecord("select stage, type, percent, count from stars_loader");
  ASSERT_FALSE(rows.empty());
  for (const SqliteHelper::Row& row : rows) {
    // Cells arrive as text in the order of the select list. A cell that is not a number makes stoi
    // throw, which fails the test.
    const int stage = std::stoi(row[0]), type = std::stoi(row[1]), percent = std::stoi(row[2]), count = std::stoi(row[3]);
    EXPECT_TRUE(stage >= 1 && stage <= stageCount()) << "a row for stage " << stage << " is never used";
    EXPECT_TRUE(type >= 1 && type <= 12) << "stage " << stage << " loads type " << type;
    EXPECT_TRUE(percent >= 0 && percent <= 100) << "stage " << stage;
    EXPECT_GE(count, 1) << "stage " << stage;
  }
}

TEST_F(ShippedCampaign, EveryStageFallsInAtLeastOneValidDirection) {
  for (int s = 1; s <= stageCount(); ++s) {
    const std::vector<int>& directions = store()->getStageConfig(s).directions;
    EXPECT_FALSE(directions.empty()) << "stage " << s;
    for (int d : directions) {
      EXPECT_GE(d, 0) << "stage " << s;
      EXPECT_LE(d, 3) << "stage " << s;
    }
  }
}

TEST_F(ShippedCampaign, EveryTargetIsOneTheRulesCanCount) {
  for (int s = 1; s <= stageCount(); ++s) {
    const StageConfig& c = store()->getStageConfig(s);
    EXPECT_EQ(c.targetKind, 0) << "stage " << s << ": a cell target is never reached";
    EXPECT_GT(c.stepLimit, 0) << "stage " << s;
    // The list is flat, three numbers to a target: type, colour, count. The loop below reads i +
    // 2, so a broken triple has to stop the test here.
    ASSERT_EQ(c.targetList.size() % 3, 0u) << "stage " << s;
    EXPECT_LE(c.targetList.size(), 9u) << "stage " << s << ": the screen shows three targets";
    for (size_t i = 0; i < c.targetList.size(); i += 3) {
      const int type = c.targetList[i], color = c.targetList[i + 1], count = c.targetList[i + 2];
      EXPECT_GE(type, 1) << "stage " << s;
      EXPECT_LE(type, 12) << "stage " << s;
      EXPECT_GT(count, 0) << "stage " << s;
      // Stars and balls always carry a colour on the board; vines count whatever theirs; the rest have none.
      if (type <= 2) {
        EXPECT_TRUE(color >= 1 && color <= 5) << "stage " << s;
      } else {
        EXPECT_EQ(color, 0) << "stage " << s;
      }
    }
    EXPECT_EQ(c.winReward.size(), 3u) << "stage " << s;
    EXPECT_EQ(c.failReward.size(), 3u) << "stage " << s;
    // Looking a pet up and getting its own id back shows that the recommendation points at an
    // existing entry.
    for (int pet : c.recommendPets) EXPECT_EQ(store()->getPetResConfig(pet).id, pet) << "stage " << s;
  }
}

TEST_F(ShippedCampaign, TheTapGuideFingerRestsOnAFixedPairOfItsStage) {
  // The guide rectangles are in design points over a board whose lower-left corner sits at (24, 160)
  // with 54-point cells.
  constexpr float kLeft = 24.0f, kBottom = 160.0f, kCell = 54.0f;
  constexpr int kStarTappedStart = 31, kStarTappedEnd = 31;
  int guides = 0;
  for (const GuideConfig& g : store()->getGuideConfig()) {
    if (g.stage == 0 || g.startTrigger != kStarTappedStart || g.endTrigger != kStarTappedEnd) continue;
    ++guides;
    ASSERT_EQ(g.targetRect.size(), 4u);
    // Adding a half before truncating rounds to the nearest cell. A left edge of 186 gives (186 -
    // 24) / 54 = 3, then 3.5, then column 3, and an edge a few points off still lands there.
    const int x0 = static_cast<int>((g.targetRect[0] - kLeft) / kCell + 0.5f);
    const int y0 = static_cast<int>((g.targetRect[1] - kBottom) / kCell + 0.5f);
    const int w = static_cast<int>(g.targetRect[2] / kCell + 0.5f), h = static_cast<int>(g.targetRect[3] / kCell + 0.5f);
    // A single cell makes no group, so the finger has to cover two or more.
    ASSERT_GE(w * h, 2) << "guide " << g.guideId;
    const StageStarRows rows = board(g.stage);
    std::set<int> colours;
    for (int x = x0; x < x0 + w; ++x) {
      for (int y = y0; y < y0 + h; ++y) {
        // Must come before the lookup below, which indexes the rows unchecked.
        ASSERT_TRUE(x >= 0 && x < 8 && y >= 0 && y < 8) << "guide " << g.guideId;
        // Guide cells count upwards from the bottom while the rows are stored from the top, so y =
        // 0 reads rows[7].
        const StageStarInfo& cell = rows[7 - y][x];
        EXPECT_EQ(cell.type, 1) << "guide " << g.guideId << " cell " << x << "," << y;
        EXPECT_NE(cell.color, 0) << "guide " << g.guideId << " cell " << x << "," << y;
        colours.insert(cell.color);
      }
    }
    EXPECT_EQ(colours.size(), 1u) << "guide " << g.guideId << " points at stars of more than one colour";
  }
  // Without a match the loop would have checked nothing and still passed.
  EXPECT_GT(guides, 0);
}

TEST_F(ShippedCampaign, SpecialPiecesArriveOneKindAtATime) {
  // Each family's first stage, counting boards, refill rows and targets alike.
  const std::vector<std::pair<std::string, std::set<int>>> families = {
      {"stones", {10, 11, 12}}, {"vines", {3, 4}}, {"diamonds and keys", {8, 9}},
      {"iron and stumps", {5, 7}}, {"bombs and balls", {2, 6}}};
  // A family counts as used if it stands on the board, can fall in as a refill or is asked for as
  // a target. Targets are stepped by three to read only the type of each triple.
  auto uses = [&](int s, const std::set<int>& types) {
    for (const auto& row : board(s))
      for (const StageStarInfo& cell : row)
        if (types.count(cell.type)) return true;
    for (const StarsLoaderConfig& row : store()->getStarsLoaderConfig(s))
      if (types.count(row.type)) return true;
    const std::vector<int>& t = store()->getStageConfig(s).targetList;
    for (size_t i = 0; i < t.size(); i += 3)
      if (types.count(t[i])) return true;
    return false;
  };
  std::vector<int> firsts;
  // The order of the list is the required order of introduction, so moving a family changes what
  // the test demands.
  for (const auto& [name, types] : families) {
    int first = 0;
    for (int s = 1; s <= stageCount() && first == 0; ++s)
      if (uses(s, types)) first = s;
    // A family no stage uses leaves `first` at 0 and fails here too.
    EXPECT_GT(first, 5) << name << " appear among the first five stages";
    firsts.push_back(first);
  }
  // The first stage whose directions are anything but the single value 1, so a stage with {1, 2}
  // counts as turning. It stays 0 if there is none.
  int turning = 0;
  for (int s = 1; s <= stageCount() && turning == 0; ++s)
    if (store()->getStageConfig(s).directions != std::vector<int>{1}) turning = s;
  // Added last, so turning has to come after every family. A 0 fails the final comparison.
  firsts.push_back(turning);
  for (size_t i = 0; i + 1 < firsts.size(); ++i)
    EXPECT_LT(firsts[i], firsts[i + 1]) << "introduction " << i + 1 << " does not come before the next";
}

TEST_F(ShippedCampaign, TheBuiltTablesAreTheStageFilesOfTheSourceTree) {
  std::vector<StageText> stages;
  std::string error;
  ASSERT_TRUE(loadCampaignDir(test_support::sourceDir() + "content/stages", stages, error)) << error;
  // Equal counts, together with the lookup by id below, keep a stage that exists on only one side
  // from going unnoticed.
  ASSERT_EQ(static_cast<int>(stages.size()), stageCount());
  EXPECT_EQ(store()->getSystemConfig().stageAmount, stageCount());
  for (const StageText& st : stages) {
    const StageConfig& built = store()->getStageConfig(st.config.id);
    EXPECT_EQ(built.targetScore, st.config.targetScore) << st.sourceName;
    EXPECT_EQ(built.stepLimit, st.config.stepLimit) << st.sourceName;
    EXPECT_EQ(built.targetList, st.config.targetList) << st.sourceName;
    EXPECT_EQ(built.directions, st.config.directions) << st.sourceName;
    EXPECT_EQ(board(st.config.id), st.board) << st.sourceName;
    // Refill rows are compared by number only, unlike the boards and targets, which are compared
    // value by value.
    EXPECT_EQ(store()->getStarsLoaderConfig(st.config.id).size(), st.loaders.size()) << st.sourceName;
  }
}

}  // namespace
