// The stage file format: what a designer writes, what mistakes it refuses, and the stage tables it becomes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "storage/data_manager.h"
#include "tools/tools_fixture.h"

namespace {

using tools_fixture::writablePath;

// Follows stage text through parseStageText() into a StageText, on into campaign SQL, and back out
// through DataManager. The sample stage kStage is read with parse(), and variants are cut from it
// with replaced(), so its exact wording and line order are part of what the tests expect: the
// error cases search for its text and quote its line numbers. The database and folder tests write
// real files under writablePath before loading them, and the database test fills the shared
// DataManager store.
const char* const kStage = R"(# A comment line
stage 3
title Two of a kind   # a trailing comment
score 1200
steps 22
directions down left
target star red 10
target dead-vine 4
loader bomb from 500 chance 30 count 2
loader diamond from 0 chance 100
pets 1 6
win food 100 diamonds 2 keys 1
fail food 20
board
  .  .  .  .  .  .  .  .
  r  y  b  g  p  o  or dy
  v  vg T  B  I  D  K  S1
  S2 S3 .  .  .  .  .  .
  .  .  .  .  .  .  .  .
  .  .  .  .  .  .  .  .
  .  .  .  .  .  .  .  .
  .  .  .  .  .  .  .  .
)";

// A failed parse is recorded but does not stop the test, so the checks after it still run on
// whatever was filled in. The fixed file name need not match the stage number: the tables test
// passes a stage 1 text under it and expects success.
StageText parse(const std::string& text) {
  StageText stage;
  std::string error;
  EXPECT_TRUE(parseStageText(text, "stage_003.stage", stage, error)) << error;
  return stage;
}

// Replaces the first occurrence only. A missing `from` fails the test, because otherwise a case
// would quietly run on the unchanged stage.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // replace() at npos would throw std::out_of_range; the failure is already recorded above, so the
  // text goes back unchanged.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(StageText, ReadsEverySettingOfAStage) {
  const StageText stage = parse(kStage);
  const StageConfig& c = stage.config;
  EXPECT_EQ(c.id, 3);
  EXPECT_EQ(stage.title, "Two of a kind");
  EXPECT_EQ(c.targetKind, 0);
  EXPECT_EQ(c.targetScore, 1200);
  EXPECT_EQ(c.stepLimit, 22);
  // Order is kept as written: down is 1 and left is 2. The tables test shows up as 0.
  EXPECT_EQ(c.directions, (std::vector<int>{1, 2}));
  // A flat list of triples: piece, colour, amount. "star red 10" gives 1, 1, 10, and "dead-vine
  // 4", which names no colour, gives 3, 0, 4.
  EXPECT_EQ(c.targetList, (std::vector<int>{1, 1, 10, 3, 0, 4}));
  EXPECT_EQ(c.recommendPets, (std::vector<int>{1, 6}));
  EXPECT_EQ(c.winReward, (std::vector<int>{100, 2, 1}));
  // Amounts stand in the order food, diamonds, keys, whatever was left out: "fail food 20" fills
  // the other two with 0.
  EXPECT_EQ(c.failReward, (std::vector<int>{20, 0, 0}));
  ASSERT_EQ(stage.loaders.size(), 2u);
  EXPECT_EQ(stage.loaders[0].stage, 3);
  // Loaders use the piece numbers of the board: bomb is 6 and diamond 8, just as the cells B and D
  // read below.
  EXPECT_EQ(stage.loaders[0].type, 6);
  EXPECT_EQ(stage.loaders[0].minScore, 500);
  EXPECT_EQ(stage.loaders[0].percent, 30);
  EXPECT_EQ(stage.loaders[0].count, 2);
  EXPECT_EQ(stage.loaders[1].type, 8);
  EXPECT_EQ(stage.loaders[1].count, 1);  // count defaults to one
}

TEST(StageText, BoardCellsNameEveryPieceAndColour) {
  const StageText stage = parse(kStage);
  ASSERT_EQ(stage.board.size(), 8u);
  // Each pair is piece, then colour. A second letter is the colour: "or" is piece 2 in red (1),
  // "dy" piece 3 in yellow (2), while a bare "o" has colour 0.
  const std::vector<StageStarInfo> colours = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 0}, {2, 1}, {3, 2}};
  const std::vector<StageStarInfo> pieces = {{4, 0}, {4, 4}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}};
  // A dot is not an empty entry: it reads as piece 1, the same as a coloured star, with colour 0.
  EXPECT_EQ(stage.board[0][0], (StageStarInfo{1, 0}));
  EXPECT_EQ(stage.board[1], colours);
  EXPECT_EQ(stage.board[2], pieces);
  // S1, S2 and S3 are three separate pieces, 10 to 12, and not one piece with a level.
  EXPECT_EQ(stage.board[3][0], (StageStarInfo{11, 0}));
  EXPECT_EQ(stage.board[3][1], (StageStarInfo{12, 0}));
}

TEST(StageText, MissingRewardsAndPetsAreEmpty) {
  // The newline is part of the removed text, so the whole line goes. Missing rewards still yield
  // three zeros, whereas missing pets yield an empty list.
  std::string text = replaced(kStage, "win food 100 diamonds 2 keys 1\n", "");
  text = replaced(text, "fail food 20\n", "");
  text = replaced(text, "pets 1 6\n", "");
  const StageText stage = parse(text);
  EXPECT_EQ(stage.config.winReward, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(stage.config.failReward, (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(stage.config.recommendPets.empty());
}

TEST(StageText, RefusesMistakesWithTheLineThatHoldsThem) {
  struct Case {
    std::string from, to, error;
  };
  const std::vector<Case> cases = {
      {"score 1200", "speed 3", ":4: unknown line 'speed'"},
      {"score 1200", "score 1200\nscore 900", ":5: 'score' given twice"},
      {"steps 22", "steps 0", ":5: expected 'steps N' with N from 1"},
      {"steps 22\n", "", "missing 'steps'"},
      {"directions down left", "directions", "needs at least one of up, down, left, right"},
      {"directions down left", "directions down sideways", "unknown direction 'sideways'"},
      {"target star red 10", "target star 10", "a star target needs a colour"},
      {"target dead-vine 4", "target stump red 4", "a stump target takes no colour"},
      {"target star red 10", "target star pink 10", "unknown colour 'pink'"},
      {"target star red 10", "target rock 10", "unknown piece 'rock'"},
      {"target dead-vine 4", "target dead-vine 4\ntarget key 1\ntarget iron 1", ":10: at most three targets"},
      {"loader bomb from 500 chance 30 count 2", "loader bomb chance 30", "needs 'from' and 'chance'"},
      {"loader bomb from 500 chance 30 count 2", "loader bomb from 5 chance 101", "'chance' needs a number from 0 to 100"},
      {"loader bomb from 500 chance 30 count 2", "loader bomb from 5 chance 10 count 0", "'count' needs a number from 1"},
      {"pets 1 6", "pets 1 13", "pet ids run from 1 to 12, not '13'"},
      {"win food 100 diamonds 2 keys 1", "win food 100 gold 3", "not 'gold'"},
      {"win food 100 diamonds 2 keys 1", "win food", "'food' needs an amount"},
      {"  r  y  b  g  p  o  or dy", "  r  y  b  g  p  o  or", ":16: a board row has eight cells, this one has 7"},
      {"  r  y  b  g  p  o  or dy", "  r  y  b  g  p  o  or X", "unknown board cell 'X'"},
      {"  r  y  b  g  p  o  or dy", "  r  y  b  g  p  o  or Ty", "unknown board cell 'Ty'"},
      {"  S2 S3 .  .  .  .  .  .\n", "", "the board has 7 rows, it needs eight"},
      {"stage 3\n", "", ":2: the file must start with 'stage N'"},
  };
  for (const Case& c : cases) {
    StageText stage;
    std::string error;
    EXPECT_FALSE(parseStageText(replaced(kStage, c.from, c.to), "stage_003.stage", stage, error)) << c.to;
    EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // even an error about a missing line must begin with the file name.
    EXPECT_EQ(error.rfind("stage_003.stage:", 0), 0u) << error;
  }
}

TEST(StageText, CampaignTablesReadBackThroughTheConfigurationStore) {
  const std::string first = tools_fixture::stageText(1, "score 500\nsteps 10\ndirections up", tools_fixture::uniformRows("r"));
  const StageText one = parse(first);
  StageText two = parse(kStage);
  // The campaign builder wants numbers that follow position, so the sample becomes stage 2. Its
  // loader rows carry their own stage number, which changing config.id does not touch.
  two.config.id = 2;
  for (StarsLoaderConfig& row : two.loaders) row.stage = 2;
  std::string sql;
  std::string error;
  ASSERT_TRUE(buildCampaignSql({one, two}, sql, error)) << error;
  // Has to come before the load calls, which take no path and are expected to find these rows.
  tools_fixture::makeDb(writablePath("stage.db"), sql);

  DataManager* store = DataManager::GetSelf();
  store->loadStageConfig();
  store->loadStarsLoaderConfig();
  ASSERT_EQ(store->getStageConfigs().size(), 2u);
  const StageConfig& read = store->getStageConfig(2);
  EXPECT_EQ(read.targetScore, 1200);
  EXPECT_EQ(read.targetList, two.config.targetList);
  EXPECT_EQ(read.directions, two.config.directions);
  EXPECT_EQ(read.recommendPets, two.config.recommendPets);
  EXPECT_EQ(read.winReward, two.config.winReward);
  EXPECT_EQ(store->getStageConfig(1).directions, (std::vector<int>{0}));
  const std::vector<StarsLoaderConfig> loaders = store->getStarsLoaderConfig(2);
  ASSERT_EQ(loaders.size(), 2u);
  EXPECT_EQ(loaders[0].type, 6);
  EXPECT_EQ(loaders[0].percent, 30);
  EXPECT_TRUE(store->getStarsLoaderConfig(1).empty());
  StageStarRows rows;
  ASSERT_TRUE(store->getNewStageStarsData(rows, 2));
  EXPECT_EQ(rows, two.board);
}

TEST(StageText, StagesMustBeNumberedOneToNInOrder) {
  StageText one = parse(kStage);
  one.config.id = 1;
  StageText three = parse(kStage);
  std::string sql;
  std::string error;
  EXPECT_FALSE(buildCampaignSql({one, three}, sql, error));
  EXPECT_NE(error.find("is stage 3 but comes 2nd"), std::string::npos) << error;
  // An empty campaign is refused as well.
  EXPECT_FALSE(buildCampaignSql({}, sql, error));
}

TEST(StageText, ReadsTheStageFilesOfAFolderInNameOrderAndNothingElse) {
  const std::string dir = writablePath("stages/");
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // folder is loaded.
  auto write = [&](const std::string& name, const std::string& text) { std::ofstream(dir + name) << text; };
  // Written before stage 1 on purpose: the order expected below must come from the names, not from
  // creation.
  write("stage_002.stage", replaced(kStage, "stage 3", "stage 2"));
  write("stage_001.stage", replaced(kStage, "stage 3", "stage 1"));
  write("README.md", "not a stage");
  std::vector<StageText> stages;
  std::string error;
  ASSERT_TRUE(loadCampaignDir(dir, stages, error)) << error;
  ASSERT_EQ(stages.size(), 2u);
  EXPECT_EQ(stages[0].sourceName, "stage_001.stage");
  EXPECT_EQ(stages[1].config.id, 2);

  // Stages 1, 2 and 4 leave a gap, and the error must name the file that breaks the numbering.
  write("stage_004.stage", replaced(kStage, "stage 3", "stage 4"));
  EXPECT_FALSE(loadCampaignDir(dir, stages, error));
  EXPECT_NE(error.find("stage_004.stage"), std::string::npos) << error;

  write("stage_003.stage", replaced(kStage, "steps 22", "steps many"));
  EXPECT_FALSE(loadCampaignDir(dir, stages, error));
  EXPECT_NE(error.find("stage_003.stage:5:"), std::string::npos) << error;
}

}  // namespace
