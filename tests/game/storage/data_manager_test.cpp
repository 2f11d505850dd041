// Tests for the configuration store's loaders and lookup rules, on small fixture databases.
#include "storage/data_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/storage/db_fixture.h"

namespace {

using storage_fixture::makeDb;

// Loaders and lookups both go through this accessor, so it has to reach the same store each time.
// A test writes its database first, then runs the loader, then asks for records; a lookup made
// before its loader would not see the fixture rows.
DataManager& store() { return *DataManager::GetSelf(); }

// ---- stage tables ----

constexpr const char* kStageSql = R"sql(
CREATE TABLE stages_config (id, kind, score, targets, steps, dirs, pets, win, fail);
INSERT INTO stages_config VALUES
  (1, 0, 800, '4,0,10,1,3,20', 25, '2', '1,2', '100,0,1', '20,0,0'),
  (2, 1, 0, '3,4', 30, '1,2,', '', '', NULL);
CREATE TABLE erase_bonus (id, link_count, bonus);
INSERT INTO erase_bonus VALUES (1, 8, 10), (2, 2, 0), (3, 5, 3);
CREATE TABLE stars_loader (id, stage, type, min_score, percent, count);
INSERT INTO stars_loader VALUES (1, 2, 6, 0, 50, 2), (2, 1, 8, 300, 100, 1), (3, 2, 9, 10, 20, 1);
CREATE TABLE game_win_bonus (id, goods_type, percent, amount);
INSERT INTO game_win_bonus VALUES (1, 1, 60, 20), (2, 4, 40, 1);
CREATE TABLE stage1_stars (c0, c1, c2, c3, c4, c5, c6, c7);
INSERT INTO stage1_stars VALUES
  ('1,1','1,2','1,3','1,4','1,5','1,0','2,3','3,0'),
  ('4,0','5,0','6,0','7,0','8,0','9,0','10,0','11,0'),
  ('12,0','1,0','1,0','1,0','1,0','1,0','1,0','1,0'),
  ('1,0','1,0','1,0','1,0','1,0','1,0','1,0','1,0'),
  ('1,0','1,0','1,0','1,0','1,0','1,0','1,0','1,0'),
  ('1,0','1,0','1,0','1,0','1,0','1,0','1,0','1,0'),
  ('1,0','1,0','1,0','1,0','1,0','1,0','1,0','1,0'),
  ('1,0','1,0','1,0','1,0','1,0','1,0','1,0','1,5');
CREATE TABLE stage2_stars (c0, c1, c2);
INSERT INTO stage2_stars VALUES ('1,1','1,2','1,3'), ('5,0', NULL, '');
)sql";

// Stage 1 is read from the first row and stage 2 from the second. List columns are comma-separated
// texts turned into ints.
TEST(DataManagerStage, StageRecordsAreRowStageIdMinusOne) {
  makeDb("stage.db", kStageSql);
  store().loadStageConfig();
  const StageConfig& first = store().getStageConfig(1);
  EXPECT_EQ(first.id, 1);
  EXPECT_EQ(first.targetScore, 800);
  EXPECT_EQ(first.targetList, (std::vector<int>{4, 0, 10, 1, 3, 20}));
  EXPECT_EQ(first.stepLimit, 25);
  EXPECT_EQ(first.directions, std::vector<int>{2});
  EXPECT_EQ(first.recommendPets, (std::vector<int>{1, 2}));
  EXPECT_EQ(first.winReward, (std::vector<int>{100, 0, 1}));
  const StageConfig& second = store().getStageConfig(2);
  EXPECT_EQ(second.targetKind, 1);
  // The text is '1,2,' and its trailing comma adds a 0 to the list.
  EXPECT_EQ(second.directions, (std::vector<int>{1, 2, 0}));
  EXPECT_TRUE(second.winReward.empty());
  EXPECT_TRUE(second.failReward.empty());  // NULL reads as an empty list
}

// The table has two rows, so 0 and 3 lie just outside either end. The lookup answers a reference
// in these cases too, so callers tell a missing stage by its id of 0.
TEST(DataManagerStage, StageIdOutsideTheTableAnswersAZeroedRecordAndLogs) {
  makeDb("stage.db", kStageSql);
  store().loadStageConfig();
  for (int id : {0, 3, -5, 1000000}) {
    // A new capture for each id means each bad lookup has to log for itself; a message from an
    // earlier round can't satisfy the check.
    engine::LogCapture log;
    const StageConfig& none = store().getStageConfig(id);
    EXPECT_EQ(none.id, 0) << id;
    EXPECT_EQ(none.stepLimit, 0);
    EXPECT_TRUE(none.directions.empty());
    EXPECT_TRUE(log.contains("outside its table")) << id;
  }
}

// The fixture stores link counts 8, 2, 5, so the loader has to sort them before the lookup can
// work.
TEST(DataManagerStage, EraseBonusIsLookedUpOnTheSortedTable) {
  makeDb("stage.db", kStageSql);
  store().loadEraseBonus();
  // A group size between two rows earns nothing: 6 gives 0, not the 3 of row 5. Above the largest
  // row its bonus goes on, so 12 gives the 10 of row 8. Sizes below the smallest row, negative
  // ones included, give 0.
  const std::vector<std::pair<int, int>> cases = {
      {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {5, 3}, {6, 0}, {8, 10}, {12, 10}};
  for (const auto& [group, bonus] : cases) EXPECT_EQ(store().getEraseBonus(group), bonus) << "group " << group;
}

// Sizes above the largest row take the last row's bonus, so a table with no rows needs its own
// answer of 0.
TEST(DataManagerStage, EmptyEraseBonusTableGivesNoBonus) {
  makeDb("stage.db", "CREATE TABLE erase_bonus (id, link_count, bonus);");
  store().loadEraseBonus();
  EXPECT_EQ(store().getEraseBonus(4), 0);
  EXPECT_EQ(store().getEraseBonus(40), 0);
}

// Rows are picked by their stage column, not by id: stage 2 owns ids 1 and 3, with the row of
// stage 1 between them. A stage with no rows gives an empty list.
TEST(DataManagerStage, LoaderRowsOfAStageInTableOrder) {
  makeDb("stage.db", kStageSql);
  store().loadStarsLoaderConfig();
  const std::vector<StarsLoaderConfig> rows = store().getStarsLoaderConfig(2);
  // The size has to be asserted, not just expected, because the lines below index into the list.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, 1);
  EXPECT_EQ(rows[0].type, 6);
  EXPECT_EQ(rows[0].percent, 50);
  EXPECT_EQ(rows[0].count, 2);
  EXPECT_EQ(rows[1].id, 3);
  EXPECT_EQ(store().getStarsLoaderConfig(1)[0].minScore, 300);
  EXPECT_TRUE(store().getStarsLoaderConfig(7).empty());
}

// Goods types 1 and 4 stay in the order in which the fixture inserts them.
TEST(DataManagerStage, GameWinBonusKeepsTableOrder) {
  makeDb("stage.db", kStageSql);
  store().loadGameWinBonusConfig();
  const auto& rows = store().getGameWinBonusConfigs();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].goodsType, 1);
  EXPECT_EQ(rows[0].percent, 60);
  EXPECT_EQ(rows[1].goodsType, 4);
  EXPECT_EQ(rows[1].amount, 1);
}

// Each stage has a table of its own whose name carries the stage id, here stage1_stars. A cell
// such as '2,3' holds the two numbers of one StageStarInfo, and the first may have two digits, as
// in '10,0'. The checks on the first and last cells would catch flipped rows or columns.
TEST(DataManagerStage, OpeningBoardReadsTopRowFirst) {
  makeDb("stage.db", kStageSql);
  StageStarRows rows;
  EXPECT_TRUE(store().getNewStageStarsData(rows, 1));
  ASSERT_EQ(rows.size(), 8u);
  for (const auto& row : rows) ASSERT_EQ(row.size(), 8u);
  EXPECT_EQ(rows[0][0], (StageStarInfo{1, 1}));
  EXPECT_EQ(rows[0][6], (StageStarInfo{2, 3}));
  EXPECT_EQ(rows[1][6], (StageStarInfo{10, 0}));
  EXPECT_EQ(rows[2][0], (StageStarInfo{12, 0}));
  EXPECT_EQ(rows[7][7], (StageStarInfo{1, 5}));  // bottom row, last column
}

// The stage 2 table has two rows of three columns, and stage 99 has no table. Both calls return
// false, yet the caller still gets eight rows, so code that ignores the result can index the rows.
// Cells that could be read keep their values.
TEST(DataManagerStage, IncompleteOrMissingBoardIsZeroFilledAndReported) {
  makeDb("stage.db", kStageSql);
  {
    engine::LogCapture log;
    StageStarRows rows;
    EXPECT_FALSE(store().getNewStageStarsData(rows, 2));
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0][2], (StageStarInfo{1, 3}));
    EXPECT_EQ(rows[1][0], (StageStarInfo{5, 0}));
    EXPECT_EQ(rows[1][1], (StageStarInfo{0, 0}));  // NULL cell
    EXPECT_EQ(rows[0][3], (StageStarInfo{0, 0}));  // column the table lacks
    EXPECT_EQ(rows[7][7], (StageStarInfo{0, 0}));  // row the table lacks
    EXPECT_TRUE(log.contains("incomplete"));
  }
  // Starting with one filled cell shows that the call rebuilds the output instead of adding to it:
  // the result has eight rows, not nine, and the 9,9 is gone.
  StageStarRows rows = {{StageStarInfo{9, 9}}};
  EXPECT_FALSE(store().getNewStageStarsData(rows, 99));
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[0][0], (StageStarInfo{0, 0}));  // what the caller passed in is replaced
}

// ---- config tables ----

// Every configuration table with a few rows, some of them out of order on purpose.
constexpr const char* kConfigSql = R"sql(
CREATE TABLE system (a, b, c, d, e, f, g, h, i, j);
INSERT INTO system VALUES (10, 2, '500,5,1', 3, 30, 5, 6, 20, 100, 5), (99, 99, '', 99, 99, 99, 99, 99, 99, 99);
CREATE TABLE stars (type, title, score, born, res, explosion, link, erase);
INSERT INTO stars VALUES
  (1, 'star', 20, '', 'one.png', 'spark.png', '1,2', ''), (2, 'ball', 30, 'b.ExportJson', 'two.png', '', '1,2', ''),
  (3, 'v', 0, '', '3.png', '', '', '2'), (4, 'v', 0, '', '4.png', '', '', '2'), (5, 's', 0, '', '5.png', '', '', '2'),
  (6, 'b', 0, '', '6.png', '', '', ''), (7, 'iron', 0, '', '7.png', '', '', '4'), (8, 'd', 0, '', '8.png', '', '', '2'),
  (9, 'k', 0, '', '9.png', '', '', '2'), (10, 's1', 0, '', '10.png', '', '', '2'), (11, 's2', 0, '', '11.png', '', '', '2'),
  (12, 's3', 55, '', '12.png', '', '', '2,4');
CREATE TABLE stars_color (color, star, light, ball, fly, name);
INSERT INTO stars_color VALUES (0, 's0', 'x', 'b0', 'x', 'x'), (1, 's1', 'x', 'b1', 'x', 'x'), (2, 's2', 'x', 'b2', 'x', 'x');
CREATE TABLE pets_common (kind, max_level, energy, power, cost, target, desc, price, name);
INSERT INTO pets_common VALUES
  (1, 3, '30,28,26', '4,6,8', '200,400,0', 2, 'd1.png', 60, 'rat'),
  (2, 2, '10,9', '1,2', '5,0', 1, 'd2.png', 70, 'ox');
CREATE TABLE pets_res (id, e1, e2, slot, skill, anim, portrait, opening, stat);
INSERT INTO pets_res VALUES
  (5, 0, 0, 'slot5', 'skill5', 'a5.ExportJson', 'p5', 1, 'five'),
  (1, 0, 0, 'slot1', 'skill1', 'a1.ExportJson', 'p1', 0, 'one'),
  (3, 7, 8, 'slot3', 'skill3', 'a3.ExportJson', 'p3', 1, 'three');
CREATE TABLE pets_color (color, bg, frame, image, digits);
INSERT INTO pets_color VALUES (1, 'bg1', 'f1', 'c1', 'd1'), (2, 'bg2', 'f2', 'c2', 'd2');
CREATE TABLE pets_purchase (id, not_for_sale, reserved, package_pet);
INSERT INTO pets_purchase VALUES (1, '4,5', 0, 5), (2, '9', 0, 9);
CREATE TABLE props (id, icon);
INSERT INTO props VALUES (7, 'reorder.png'), (8, 'brush.png'), (9, 'bomb.png');
CREATE TABLE ranking (id, name, stage, percent);
INSERT INTO ranking VALUES (3, 'C', 30, 10), (1, 'A', 40, 50), (4, 'D', 10, 0), (2, 'B', 30, 20);
CREATE TABLE shop (id, purchase, diamonds, image);
INSERT INTO shop VALUES (1, 1, 60, 's60'), (2, 2, 300, 's300');
CREATE TABLE package (id, payment, goods, image);
INSERT INTO package VALUES (10, '0,30', '0,0,100,5,2,1', 'p0'), (11, '1,4', '7,0,5,1', 'p1');
CREATE TABLE lottery_pet (id, stage, pet);
INSERT INTO lottery_pet VALUES (1, 9, 10), (2, 2, 4), (3, 4, 8), (4, 4, 11);
CREATE TABLE lottery_output (id, value, percent, image, title);
INSERT INTO lottery_output VALUES (0, 5, 20.5, 'l0', 't0'), (1, 10, '12.25', 'l1', 't1');
CREATE TABLE guide (id, stage, start, end, arg, view, align, rect, mask, finger, text, image, note);
INSERT INTO guide VALUES
  (3, 1, 31, 31, 0, 1, 0, '186,322.5,108,54', 1, 1, 1, 'g3.png', 'n3'),
  (7, 0, 2, 0, 7, 0, 2, '', 0, 2, 0, '', ''),
  (3, 5, 99, 0, 0, 0, 0, '', 0, 0, 0, 'dup.png', '');
CREATE TABLE rewards (id, ranking, thief, red);
INSERT INTO rewards VALUES (1, '0,0,20', '1,0,300', '0,0,50');
CREATE TABLE thief (id, percent);
INSERT INTO thief VALUES (0, 10), (1, 90);
CREATE TABLE purchase (id, price);
INSERT INTO purchase VALUES (1, '6.5'), (2, 28);
CREATE TABLE sound (id, music, e0, e1, e2);
INSERT INTO sound VALUES (1, 'old.wav', 'o0', 'o1', 'o2'), (2, 'music.wav', 'e0.wav', 'e1.wav', 'e2.wav');
)sql";

// Gives each test below the same filled tables. SetUp runs anew before each of them, so a test
// needs no loader call of its own and can go straight to the lookups.
class DataManagerConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    makeDb("config.db", kConfigSql);
    makeDb("stage.db", kStageSql);
    // Both databases must be written by now, as LoadData reads what is there at the time of the
    // call.
    store().LoadData();
  }
};

// The second row is filled with 99 so that reading the wrong row would show in each number. The
// reward list is a text column, '500,5,1', split into ints.
TEST_F(DataManagerConfig, SystemRowIsTheFirstRow) {
  const SystemConfig& system = store().getSystemConfig();
  EXPECT_EQ(system.stageAmount, 10);
  EXPECT_EQ(system.petEnergyPerStar, 2);
  EXPECT_EQ(system.runeStoneReward, (std::vector<int>{500, 5, 1}));
  EXPECT_EQ(system.lotteryPetStage, 3);
  EXPECT_EQ(system.maxStrength, 30);
  EXPECT_EQ(system.oneRoundStrength, 5);
  EXPECT_EQ(system.strengthRefillMinutes, 6);
  EXPECT_EQ(system.lotteryCost, 20);
  EXPECT_EQ(system.foodPerDiamond, 100);
  EXPECT_EQ(system.petPackageStage, 5);
}

// Type n is found in row n - 1. Types 0, 13 and -4 get the row of type 1, unlike most lookups
// here, which answer a zeroed record for a bad key. A caller therefore can't tell from the record
// alone that its type was wrong, unless it compares the type field.
TEST_F(DataManagerConfig, PieceTypesOutsideOneToTwelveAnswerTheFirstRow) {
  const std::vector<std::pair<int, int>> cases = {{1, 1}, {2, 2}, {12, 12}, {0, 1}, {13, 1}, {-4, 1}};
  for (const auto& [type, row] : cases) EXPECT_EQ(store().getStarsConfig(type).type, row) << "type " << type;
  const StarsConfig& ball = store().getStarsConfig(2);
  EXPECT_EQ(ball.title, "ball");
  EXPECT_EQ(ball.score, 30);
  EXPECT_EQ(ball.bornAnimation, "b.ExportJson");
  EXPECT_EQ(ball.resPath, "two.png");
  EXPECT_EQ(ball.linkTypes, (std::vector<int>{1, 2}));
  EXPECT_EQ(store().getStarsConfig(12).eraseTypes, (std::vector<int>{2, 4}));
  EXPECT_EQ(store().getStarsConfig(1).explosionPath, "spark.png");
}

// Colour 0 is the first row, so the colour is the row index itself, with no minus one as for
// stages. Colour 3 is one past the three rows and -1 one before them.
TEST_F(DataManagerConfig, StarColoursAreRowColourCountedFromZero) {
  EXPECT_EQ(store().getStarsColorConfig(0).starImage, "s0");
  EXPECT_EQ(store().getStarsColorConfig(2).starImage, "s2");
  EXPECT_EQ(store().getStarsColorConfig(2).ballImage, "b2");
  engine::LogCapture log;
  EXPECT_EQ(store().getStarsColorConfig(3).starImage, "");
  EXPECT_EQ(store().getStarsColorConfig(-1).starImage, "");
  // Two bad lookups, two messages: the three valid ones before the capture started don't enter
  // into it.
  EXPECT_EQ(log.count("outside its table"), 2);
}

// Kinds and colours count from 1, so kind 1 is the first row. The energy and cost columns hold one
// number per level: the three numbers of kind 1 match its maximum level of 3.
TEST_F(DataManagerConfig, PetRowsByKindColourAndOpeningId) {
  const PetCommonConfig& rat = store().getPetCommonConfig(1);
  EXPECT_EQ(rat.maxLevel, 3);
  EXPECT_EQ(rat.maxEnergyByLevel, (std::vector<int>{30, 28, 26}));
  EXPECT_EQ(rat.upgradeCostByLevel, (std::vector<int>{200, 400, 0}));
  EXPECT_EQ(rat.skillTarget, 2);
  EXPECT_EQ(rat.price, 60);
  EXPECT_EQ(store().getPetCommonConfig(2).skillDescImage, "d2.png");
  EXPECT_EQ(store().getPetColorConfig(2).slotBackground, "bg2");
  EXPECT_EQ(store().getPetColorConfig(1).levelDigits, "d1");

  // Sorted by id; only opening rows are found by id, anything else falls back to the lowest id.
  EXPECT_EQ(store().getOpeningPetIds(), (std::vector<int>{3, 5}));
  EXPECT_EQ(store().getPetResConfig(5).slotImage, "slot5");
  EXPECT_EQ(store().getPetResConfig(3).extra1, 7);
  EXPECT_EQ(store().getPetResConfig(1).id, 1);    // not opening: the lowest id
  // An id that isn't in the table gets the same fallback row as one that is there but not open.
  EXPECT_EQ(store().getPetResConfig(42).id, 1);
  EXPECT_EQ(store().getPetResConfig(3).statName, "three");
  // Pet 9 of the second pets_purchase row doesn't appear, so the first row is the one in use.
  EXPECT_EQ(store().getPetPurchaseConfig().notForSalePetIds, (std::vector<int>{4, 5}));
  EXPECT_EQ(store().getPetPurchaseConfig().packagePetId, 5);
}

// Kind 3 is one past the two rows, and kind 0 and colour 0 lie before the first, since both count
// from 1. A zeroed record has empty lists, so code that indexes by level has to check the size
// first. Each of the four lookups logs once.
TEST_F(DataManagerConfig, PetKindAndColourOutsideTheirTablesAnswerZeroedRecords) {
  engine::LogCapture log;
  EXPECT_EQ(store().getPetCommonConfig(3).maxLevel, 0);
  EXPECT_TRUE(store().getPetCommonConfig(0).maxEnergyByLevel.empty());
  EXPECT_EQ(store().getPetColorConfig(0).color, 0);
  EXPECT_EQ(store().getPetColorConfig(6).slotBackground, "");
  EXPECT_EQ(log.count("outside its table"), 4);
}

// The rows come in with stages 9, 2, 4, 4 and are held as 2, 4, 4, 9.
TEST_F(DataManagerConfig, LotteryPetsAreSortedByStage) {
  const auto& rows = store().getLotteryPetConfig();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].stage, 2);
  EXPECT_EQ(rows[3].stage, 9);
  ASSERT_NE(store().getLotteryPetConfigByStage(4), nullptr);
  // Stage 4 has pets 8 and 11. Sorting must keep equal stages in their table order, or the answer
  // could change to 11.
  EXPECT_EQ(store().getLotteryPetConfigByStage(4)->petId, 8);  // the first of stage 4 in table order
  EXPECT_EQ(store().getLotteryPetConfigByStage(9)->petId, 10);
  // The stage has to match exactly: 5 lies between stages 4 and 9 and gets null, so callers must
  // test the pointer before use.
  EXPECT_EQ(store().getLotteryPetConfigByStage(5), nullptr);
}

// Two ways of counting meet here. Shop and purchase take an id from 1, while props, package and
// lottery output take a row index from 0, whatever id the row holds: index 0 of the package table
// is package 10. Mixing them up returns the neighbouring row without any message, except at the
// ends of a table.
TEST_F(DataManagerConfig, IdLookupsUseRowIdMinusOneAndIndexLookupsRowIndex) {
  EXPECT_EQ(store().getShopConfig(1).diamondAmount, 60);
  EXPECT_EQ(store().getShopConfig(2).image, "s300");
  // This price is stored as text and the next one as an integer; both have to read as floats.
  EXPECT_FLOAT_EQ(store().getPurchaseConfig(1).price, 6.5f);
  EXPECT_FLOAT_EQ(store().getPurchaseConfig(2).price, 28.0f);
  EXPECT_EQ(store().getPurchaseConfigs().size(), 2u);

  EXPECT_EQ(store().getPropsConfig(0).iconImage, "reorder.png");
  EXPECT_EQ(store().getPropsConfig(2).propId, 9);
  const PackageConfig& first = store().getPackageConfig(0);
  EXPECT_EQ(first.packageId, 10);
  EXPECT_EQ(first.payment, (std::vector<int>{0, 30}));
  EXPECT_EQ(first.goods, (GoodsList{{0, 0, 100}, {5, 2, 1}}));
  EXPECT_EQ(store().getPackageConfig(1).goods, (GoodsList{{7, 0, 5}}));  // the incomplete group is ignored
  EXPECT_EQ(store().getLotteryOutputConfig(0).value, 5);
  EXPECT_FLOAT_EQ(store().getLotteryOutputConfig(0).percent, 20.5f);
  EXPECT_FLOAT_EQ(store().getLotteryOutputConfig(1).percent, 12.25f);
  EXPECT_EQ(store().getLotteryOutputConfigs().size(), 2u);
}

// Each lookup lies just outside its table or further off. Id 0 fails for the shop because its ids
// start at 1, whereas index 0 would be valid for props. The eight lookups must leave eight
// messages, so none may fail silently or log twice.
TEST_F(DataManagerConfig, PositionLookupsPastTheEndAnswerZeroedRecords) {
  engine::LogCapture log;
  EXPECT_EQ(store().getShopConfig(0).shopId, 0);
  EXPECT_EQ(store().getShopConfig(3).diamondAmount, 0);
  EXPECT_FLOAT_EQ(store().getPurchaseConfig(3).price, 0.0f);
  EXPECT_EQ(store().getPropsConfig(3).iconImage, "");
  EXPECT_TRUE(store().getPackageConfig(2).payment.empty());
  EXPECT_TRUE(store().getPackageConfig(-1).goods.empty());
  EXPECT_EQ(store().getLotteryOutputConfig(6).image, "");
  EXPECT_EQ(store().getRankingConfig(5).name, "");
  EXPECT_EQ(log.count("outside its table"), 8);
}

// The fixture holds C, A, D, B. A leads with stage 40 and D trails with 10; B and C share stage
// 30, and B goes first with 20 percent against 10.
TEST_F(DataManagerConfig, RankingIsSortedBestFirst) {
  const auto& rows = store().getRankingConfigs();
  ASSERT_EQ(rows.size(), 4u);
  const std::vector<std::string> names = {"A", "B", "C", "D"};
  // Ranks start at 1 and the names vector at 0, hence the minus one.
  for (int rank = 1; rank <= 4; ++rank) EXPECT_EQ(store().getRankingConfig(rank).name, names[rank - 1]);
  EXPECT_EQ(store().getRankingConfig(2).petPercent, 20);  // ties on stage go by pet percentage
}

// Two rows share id 3, and the one inserted first wins over 'dup.png'. Ids 4 and 0 have no row and
// give null, with no fallback to another guide. The flag columns hold 0 or 1 and are read as
// bools, and the rectangle is a text of four floats that stays an empty list when the text is
// blank.
TEST_F(DataManagerConfig, GuideRowsByIdFirstMatchOrNone) {
  ASSERT_EQ(store().getGuideConfig().size(), 3u);
  const GuideConfig* guide = store().getGuideConfigById(3);
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->textImage, "g3.png");  // the first row with the id
  EXPECT_EQ(guide->startTrigger, 31);
  EXPECT_TRUE(guide->showView);
  EXPECT_TRUE(guide->showMask);
  EXPECT_TRUE(guide->showText);
  EXPECT_EQ(guide->targetRect, (std::vector<float>{186.0f, 322.5f, 108.0f, 54.0f}));
  const GuideConfig* other = store().getGuideConfigById(7);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->endArg, 7);
  EXPECT_EQ(other->alignMode, 2);
  EXPECT_FALSE(other->showView);
  EXPECT_TRUE(other->targetRect.empty());
  EXPECT_EQ(store().getGuideConfigById(4), nullptr);
  EXPECT_EQ(store().getGuideConfigById(0), nullptr);
}

// Each reward cell is one whole triple, so '0,0,20' becomes a single GoodsData and not a list.
// Sound is the exception among the single-row tables: it is read from the second row, which is why
// the first one holds 'old.wav' and must not show up.
TEST_F(DataManagerConfig, RewardsThiefAndSecondSoundRow) {
  const RewardsConfig& rewards = store().getRewardsConfig();
  EXPECT_EQ(rewards.rankingReward, (GoodsData{0, 0, 20}));
  EXPECT_EQ(rewards.thiefReward, (GoodsData{1, 0, 300}));
  EXPECT_EQ(rewards.redPackageReward, (GoodsData{0, 0, 50}));
  ASSERT_EQ(store().getThiefConfigs().size(), 2u);
  EXPECT_EQ(store().getThiefConfigs()[1].percent, 90);
  const SoundConfig& sound = store().getSoundConfig();
  EXPECT_EQ(sound.soundId, 2);
  EXPECT_EQ(sound.musicFile, "music.wav");
  EXPECT_EQ(sound.effectFile0, "e0.wav");
  EXPECT_EQ(sound.effectFile2, "e2.wav");
}

// Three of the tables exist but hold no rows, and sound has one row where its loader needs the
// second. The loaders run one by one because this database has just these four tables.
TEST(DataManagerEmpty, SingleRowTablesWithoutTheirRowGiveZeroedRecordsAndLog) {
  makeDb("config.db",
         "CREATE TABLE system (a,b,c,d,e,f,g,h,i,j); CREATE TABLE pets_purchase (a,b,c,d);"
         "CREATE TABLE rewards (a,b,c,d); CREATE TABLE sound (a,b,c,d,e);"
         "INSERT INTO sound VALUES (1, 'only.wav', 'x', 'y', 'z');");
  // The capture has to start before the loaders, as the missing rows are reported while loading
  // and not by the lookups.
  engine::LogCapture log;
  store().loadSystemConfig();
  store().loadPetPurchaseConfig();
  store().loadRewardsConfig();
  store().loadSound();
  EXPECT_EQ(store().getSystemConfig().stageAmount, 0);
  EXPECT_TRUE(store().getSystemConfig().runeStoneReward.empty());
  EXPECT_TRUE(store().getPetPurchaseConfig().notForSalePetIds.empty());
  EXPECT_EQ(store().getRewardsConfig().thiefReward, (GoodsData{}));
  // The loader doesn't fall back to the row it has: 'only.wav' stays unused.
  EXPECT_EQ(store().getSoundConfig().musicFile, "");  // one row only: the second is missing
  EXPECT_TRUE(log.contains("table system has no row 0"));
  EXPECT_TRUE(log.contains("table pets_purchase has no row 0"));
  EXPECT_TRUE(log.contains("table rewards has no row 0"));
  EXPECT_TRUE(log.contains("table sound has no row 1"));
}

// Covers three kinds of gap: NULL cells, a guide table with two columns instead of thirteen, and
// reward texts that don't make a triple. Numbers become 0, texts and lists become empty, and the
// row itself is still kept and found by its id.
TEST(DataManagerEmpty, NullAndShortRowsReadAsEmptyAndZero) {
  makeDb("config.db",
         "CREATE TABLE stars (a,b,c,d,e,f,g,h); INSERT INTO stars VALUES (1, NULL, NULL, NULL, NULL, NULL, NULL, NULL);"
         "CREATE TABLE guide (a, b); INSERT INTO guide VALUES (5, 1);"
         "CREATE TABLE rewards (a,b,c,d); INSERT INTO rewards VALUES (1, NULL, '1,0', 'x');");
  store().loadStarsConfig();
  store().loadGuideConfig();
  store().loadRewardsConfig();
  const StarsConfig& star = store().getStarsConfig(1);
  EXPECT_EQ(star.type, 1);
  EXPECT_EQ(star.title, "");
  EXPECT_EQ(star.score, 0);
  EXPECT_TRUE(star.linkTypes.empty());
  const GuideConfig* guide = store().getGuideConfigById(5);
  ASSERT_NE(guide, nullptr);  // a row shorter than the table's columns reads its missing cells as empty
  EXPECT_EQ(guide->stage, 1);
  EXPECT_EQ(guide->startTrigger, 0);
  EXPECT_EQ(guide->textImage, "");
  EXPECT_EQ(store().getRewardsConfig().rankingReward, (GoodsData{}));
  // With two numbers the whole reward stays zeroed; the leading 1 isn't kept as a partial result.
  EXPECT_EQ(store().getRewardsConfig().thiefReward, (GoodsData{}));  // "1,0" is not a whole triple
}

// No database is written in this test, so LoadData finds nothing to open. It still has to return
// normally and leave each table queried below with no rows.
TEST(DataManagerEmpty, MissingFilesLeaveEveryTableEmptyWithoutCrashing) {
  engine::LogCapture log;
  store().LoadData();
  EXPECT_TRUE(log.contains("Open the Game Data Table falied"));
  EXPECT_TRUE(store().getStageConfigs().empty());
  EXPECT_EQ(store().getStageConfig(1).id, 0);
  // Lookups with a fallback need a row to fall back to. Here there is neither a first piece type
  // nor a lowest pet id, so both answer zeroed records instead.
  EXPECT_EQ(store().getStarsConfig(1).type, 0);
  EXPECT_EQ(store().getPetResConfig(1).id, 0);
  EXPECT_TRUE(store().getOpeningPetIds().empty());
  EXPECT_EQ(store().getEraseBonus(3), 0);
  // Lookups that return a pointer keep their rule with an empty table: null means that no row
  // matched.
  EXPECT_EQ(store().getGuideConfigById(1), nullptr);
}

}  // namespace
