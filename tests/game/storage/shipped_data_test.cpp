// Checks the shipped config.db, stage.db and saving.db: every table with its columns, and every row the game asks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>

#include "game/storage/db_fixture.h"
#include "storage/common_util.h"
#include "storage/data_manager.h"
#include "storage/sqlite_helper.h"

namespace {

using storage_fixture::copyShipped;

// Checks the shipped databases both as raw tables and as the typed configuration the game reads
// from them. Before each test the three files are copied over whatever is in the writable
// directory and DataManager, a single shared object, loads them again. Tests then use store() for
// parsed values and the static helpers for raw text cells, and cross-check the two where row
// counts, ids or references between tables must agree. Much of the checking is by round trip: a
// row is asked for by its id and must carry that same id.
class ShippedData : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"config.db", "stage.db", "saving.db"}) copyShipped(name);
    // Loading must follow the copying, because the store reads the files in the writable
    // directory.
    DataManager::GetSelf()->LoadData();
  }
  const DataManager& store() const { return *DataManager::GetSelf(); }

  static int columnCount(const std::string& file, const std::string& table) {
    SqliteHelper helper(file);
    return static_cast<int>(helper.readRecord("pragma table_info(" + table + ")").size());
  }
  // Gives the raw rows with each cell as text, for checks on row counts and on saved values that
  // bypass the parsed configuration.
  static SqliteHelper::Rows rows(const std::string& file, const std::string& table) {
    SqliteHelper helper(file);
    return helper.readRecord("select * from " + table);
  }
};

TEST_F(ShippedData, EveryTableHasItsColumns) {
  // Maps file to table to expected column count. Adding or dropping a column in a shipped table
  // means changing its number here.
  const std::map<std::string, std::map<std::string, int>> tables = {
      {"config.db",
       {{"system", 10}, {"stars", 8}, {"stars_color", 6}, {"pets_common", 9}, {"pets_res", 9},
        {"pets_color", 5}, {"pets_purchase", 4}, {"props", 2}, {"ranking", 4}, {"shop", 4},
        {"package", 4}, {"lottery_pet", 3}, {"lottery_output", 5}, {"guide", 13}, {"rewards", 4},
        {"thief", 2}, {"purchase", 2}, {"sound", 5}}},
      {"stage.db", {{"stages_config", 9}, {"erase_bonus", 3}, {"stars_loader", 6}, {"game_win_bonus", 4}}},
      {"saving.db",
       {{"save_cur_stage", 4}, {"save_pets", 4}, {"save_cur_pets", 2}, {"save_user_info", 10},
        {"save_prop", 2}, {"save_state", 3}, {"save_my_ranking", 4}, {"save_opponent_ranking", 5},
        {"save_guide", 3}}},
  };
  for (const auto& [file, columns] : tables)
    for (const auto& [table, count] : columns) EXPECT_EQ(columnCount(file, table), count) << file << " " << table;
  // Each stage has a board table named after its number, such as stage1_stars, so these names are
  // built from the stage amount and not listed in the map.
  for (int stage = 1; stage <= store().getSystemConfig().stageAmount; ++stage)
    EXPECT_EQ(columnCount("stage.db", "stage" + std::to_string(stage) + "_stars"), 8) << stage;
}

TEST_F(ShippedData, NoCellIsNull) {
  for (const std::string file : {"config.db", "stage.db", "saving.db"}) {
    SqliteHelper helper(file);
    // Table names come from the database itself, so a newly added table is covered without
    // touching this test.
    for (const auto& table : helper.readRecord("select name from sqlite_master where type = 'table'")) {
      for (const auto& column : helper.readRecord("pragma table_info(" + table[0] + ")")) {
        const auto nulls = helper.readRecord("select count(*) from " + table[0] + " where " + column[1] + " is null");
        EXPECT_EQ(nulls[0][0], "0") << file << " " << table[0] << "." << column[1];
      }
    }
  }
}

TEST_F(ShippedData, SystemRowIsSensible) {
  const SystemConfig& system = store().getSystemConfig();
  // The amount is stored in config.db while the stages are rows of stage.db, so adding a stage
  // means changing both files.
  EXPECT_EQ(system.stageAmount, static_cast<int>(store().getStageConfigs().size()));
  EXPECT_GT(system.petEnergyPerStar, 0);
  EXPECT_EQ(system.runeStoneReward.size(), 3u);
  // The maximum has to exceed the strength of one round strictly; equal values fail.
  EXPECT_GT(system.maxStrength, system.oneRoundStrength);
  EXPECT_GT(system.oneRoundStrength, 0);
  EXPECT_GE(system.strengthRefillMinutes, 1);  // the refill divides by it
  EXPECT_GT(system.lotteryCost, 0);
  EXPECT_GT(system.foodPerDiamond, 0);
  // The stage tied to the pet package must be one that exists, so it may be the last stage but not
  // beyond it.
  EXPECT_LE(system.petPackageStage, system.stageAmount);
}

// Each key is looked up and the returned row must carry that key, which exposes a missing or
// misplaced row. Star types, pet kinds and pet colours count from 1, star colours and props from
// 0.
TEST_F(ShippedData, PositionTablesHoldEveryRowInOrder) {
  const auto& stars = rows("config.db", "stars");
  // The raw count catches surplus rows, which the loop over known types would not notice.
  ASSERT_EQ(stars.size(), 12u);
  for (int type = 1; type <= 12; ++type) EXPECT_EQ(store().getStarsConfig(type).type, type);
  ASSERT_EQ(rows("config.db", "stars_color").size(), 6u);
  for (int color = 0; color <= 5; ++color) EXPECT_EQ(store().getStarsColorConfig(color).color, color);
  ASSERT_EQ(rows("config.db", "pets_common").size(), 12u);
  for (int kind = 1; kind <= 12; ++kind) EXPECT_EQ(store().getPetCommonConfig(kind).kind, kind);
  ASSERT_EQ(rows("config.db", "pets_color").size(), 5u);
  for (int color = 1; color <= 5; ++color) EXPECT_EQ(store().getPetColorConfig(color).color, color);
  ASSERT_EQ(rows("config.db", "props").size(), 3u);
  for (int index = 0; index < 3; ++index) EXPECT_FALSE(store().getPropsConfig(index).iconImage.empty());
  for (int index : {0, 1, 2, 3, 5, 6}) EXPECT_EQ(store().getPackageConfig(index).payment.size(), 2u) << index;
  ASSERT_GE(store().getLotteryOutputConfigs().size(), 7u);
  ASSERT_EQ(store().getThiefConfigs().size(), 7u);  // places 0…6
  // Running from 1 to the number of rows requires ids without gaps: with three offers, ids 1, 2
  // and 4 would fail at 3.
  for (int id = 1; id <= static_cast<int>(store().getShopConfigs().size()); ++id)
    EXPECT_EQ(store().getShopConfig(id).shopId, id);
  for (int id = 1; id <= static_cast<int>(store().getPurchaseConfigs().size()); ++id) {
    EXPECT_EQ(store().getPurchaseConfig(id).purchaseId, id);
    EXPECT_GT(store().getPurchaseConfig(id).price, 0.0f);
  }
  for (int id = 1; id <= store().getSystemConfig().stageAmount; ++id) EXPECT_EQ(store().getStageConfig(id).id, id);
}

TEST_F(ShippedData, PiecesLinkOnlyNormalStarsAndBallsAndOnlyIronResistsAreas) {
  for (int type = 1; type <= 12; ++type) {
    const StarsConfig& star = store().getStarsConfig(type);
    EXPECT_FALSE(star.resPath.empty()) << type;
    const bool linkable = type == 1 || type == 2;
    // Compared both ways: types 1 and 2 must list link types, and the other ten must list none.
    EXPECT_EQ(!star.linkTypes.empty(), linkable) << type;
    const bool areaProof = std::count(star.eraseTypes.begin(), star.eraseTypes.end(), 4) > 0;
    // Type 7 must have the value 4 among its eraseTypes, and no other type may have it.
    EXPECT_EQ(areaProof, type == 7) << type;
  }
  for (int color = 0; color <= 5; ++color) {
    EXPECT_FALSE(store().getStarsColorConfig(color).starImage.empty());
    EXPECT_FALSE(store().getStarsColorConfig(color).ballImage.empty());
  }
}

TEST_F(ShippedData, PetsAreTwelveOpeningPetsWithFullLevelLists) {
  std::vector<int> ids(12);
  std::iota(ids.begin(), ids.end(), 1);
  // The vectors are compared element by element, so the opening pets must come out as 1 to 12 in
  // that order.
  EXPECT_EQ(store().getOpeningPetIds(), ids);
  for (int kind = 1; kind <= 12; ++kind) {
    const PetCommonConfig& pet = store().getPetCommonConfig(kind);
    // Stops here on a level below 1, since the list checks and the loop over levels below depend
    // on it.
    ASSERT_GE(pet.maxLevel, 1) << kind;
    // Lists may be longer than the top level but not shorter. Level n uses entry n - 1, so a pet
    // with maxLevel 5 needs entries 0 to 4.
    EXPECT_GE(pet.maxEnergyByLevel.size(), static_cast<size_t>(pet.maxLevel)) << kind;
    EXPECT_GE(pet.skillPowerByLevel.size(), static_cast<size_t>(pet.maxLevel)) << kind;
    EXPECT_GE(pet.upgradeCostByLevel.size(), static_cast<size_t>(pet.maxLevel)) << kind;
    for (int level = 1; level <= pet.maxLevel; ++level) EXPECT_GT(pet.maxEnergyByLevel[level - 1], 0);
    EXPECT_GT(pet.price, 0);
    // Star-target kinds (rat, ox, snake) and the pet-target monkey need a target; the rest release at once.
    const bool needsTarget = kind == 1 || kind == 2 || kind == 6 || kind == 9;
    // Kind 6 must therefore hold a value other than 1, and kind 3 exactly 1.
    EXPECT_EQ(pet.skillTarget != 1, needsTarget) << kind;
  }
  std::set<std::string> statNames;
  for (int id : ids) {
    const PetResConfig& res = store().getPetResConfig(id);
    EXPECT_EQ(res.id, id);
    EXPECT_NE(res.animationFile.find(".ExportJson"), std::string::npos);
    statNames.insert(res.statName);
  }
  // The set drops duplicates, so twelve entries mean that no two pets share a statistics name.
  EXPECT_EQ(statNames.size(), 12u);
  const PetPurchaseConfig& sale = store().getPetPurchaseConfig();
  // The pet sold in the package must have a resource entry of its own; the same holds for the pets
  // in the lottery rows below.
  EXPECT_EQ(store().getPetResConfig(sale.packagePetId).id, sale.packagePetId);
  for (const LotteryPetConfig& row : store().getLotteryPetConfig()) {
    EXPECT_EQ(store().getPetResConfig(row.petId).id, row.petId);
    EXPECT_LE(row.stage, store().getSystemConfig().stageAmount);
  }
}

TEST_F(ShippedData, PaymentsNameValidPurchasesAndThePetPackageNamesThePackagePet) {
  const int purchases = static_cast<int>(store().getPurchaseConfigs().size());
  EXPECT_GE(purchases, 9);  // purchase 9 opens all lottery boxes
  for (const ShopConfig& offer : store().getShopConfigs()) {
    EXPECT_GE(offer.purchaseId, 1);
    // Purchase ids run from 1 to the number of purchases, so a range check is enough to prove that
    // the offer points at an existing one.
    EXPECT_LE(offer.purchaseId, purchases);
    EXPECT_LE(offer.shopId, purchases);
    EXPECT_GT(offer.diamondAmount, 0);
  }
  for (int index = 0; index <= 6; ++index) {
    const PackageConfig& package = store().getPackageConfig(index);
    // Both entries are indexed below, so a shorter list must end the test here.
    ASSERT_EQ(package.payment.size(), 2u) << index;
    // The first number decides how the second is read: non-zero makes it a purchase id, zero makes
    // it an amount that only has to be positive. With 9 purchases, {1, 9} passes, {1, 10} fails
    // and {0, 10} passes.
    if (package.payment[0] != 0) {
      EXPECT_GE(package.payment[1], 1) << index;
      EXPECT_LE(package.payment[1], purchases) << index;
    } else {
      EXPECT_GT(package.payment[1], 0) << index;
    }
    EXPECT_FALSE(package.goods.empty()) << index;
    EXPECT_FALSE(package.image.empty()) << index;
  }
  EXPECT_EQ(store().getPackageConfig(0).goods[0].kind, 2);  // strength
  EXPECT_EQ(store().getPackageConfig(1).goods[0].kind, 0);  // diamonds
  EXPECT_EQ(store().getPackageConfig(2).goods[0].kind, 7);  // extra steps
  const GoodsData& pet = store().getPackageConfig(3).goods[0];
  EXPECT_EQ(pet.kind, 6);
  // The package's goods and the pet purchase row each store the pet's id, so changing the pet on
  // sale means changing both.
  EXPECT_EQ(pet.itemId, store().getPetPurchaseConfig().packagePetId);
  for (const GoodsData& goods : store().getPackageConfig(5).goods) EXPECT_EQ(goods.kind, 5);
}

TEST_F(ShippedData, DrawWeightsLeaveEveryOtherRowAChance) {
  float lottery = 0.0f;
  for (const LotteryOutputConfig& row : store().getLotteryOutputConfigs()) lottery += row.percent;
  // The weights are floats, so the sum is compared with a small rounding tolerance; the two
  // integer sums below must be exactly 100.
  EXPECT_FLOAT_EQ(lottery, 100.0f);
  // Indexes 0 to 5 need a positive weight. Later rows are left out of this loop and may weigh 0.
  for (int index = 0; index < 6; ++index) EXPECT_GT(store().getLotteryOutputConfig(index).percent, 0.0f);
  int thief = 0;
  for (const ThiefConfig& row : store().getThiefConfigs()) thief += row.percent;
  EXPECT_EQ(thief, 100);
  // Starts at place 1, so place 0 may have weight 0 while the six places after it must be
  // drawable.
  for (size_t place = 1; place < 7; ++place) EXPECT_GT(store().getThiefConfigs()[place].percent, 0);
  int win = 0;
  for (const GameWinBonusConfig& row : store().getGameWinBonusConfigs()) win += row.percent;
  EXPECT_EQ(win, 100);
  const RewardsConfig& rewards = store().getRewardsConfig();
  for (const GoodsData& goods : {rewards.rankingReward, rewards.thiefReward, rewards.redPackageReward})
    EXPECT_GT(goods.amount, 0);
}

TEST_F(ShippedData, RankingHasGeneratedPlayersListedBestFirstByTheirIds) {
  const auto& ranking = store().getRankingConfigs();
  ASSERT_GE(ranking.size(), 20u);
  std::set<std::string> names;
  for (int id = 1; id <= static_cast<int>(ranking.size()); ++id) {
    // Ids are asked for from 1 to the row count, so they must have no gaps and must follow the
    // order in which the store lists the players.
    const RankingConfig& row = store().getRankingConfig(id);
    EXPECT_EQ(row.rankId, id);  // sorting keeps the table's order
    EXPECT_LE(row.stage, store().getSystemConfig().stageAmount);
    EXPECT_LE(row.petPercent, 100);
    names.insert(row.name);
  }
  // Equal sizes mean that no name occurs twice.
  EXPECT_EQ(names.size(), ranking.size());
}

TEST_F(ShippedData, GuidesHaveDistinctIdsAndFullRectangles) {
  std::set<int> ids;
  for (const GuideConfig& guide : store().getGuideConfig()) {
    EXPECT_NE(guide.guideId, 0);
    // Inserting an id already in the set reports false, so the failure names the repeated guide.
    EXPECT_TRUE(ids.insert(guide.guideId).second) << guide.guideId;
    EXPECT_EQ(guide.targetRect.size(), 4u) << guide.guideId;
    if (guide.showText) EXPECT_FALSE(guide.textImage.empty()) << guide.guideId;
  }
  // Each listed event needs at least one guide that starts on it. Several guides may share an
  // event, and other events are allowed.
  for (int trigger : {10, 20, 31, 32, 33, 34, 70, 72, 80, 81}) {
    const auto& guides = store().getGuideConfig();
    EXPECT_TRUE(std::any_of(guides.begin(), guides.end(), [&](const GuideConfig& g) { return g.startTrigger == trigger; }))
        << "no guide starts on event " << trigger;
  }
}

TEST_F(ShippedData, SoundComesFromTheSecondRow) {
  const SoundConfig& sound = store().getSoundConfig();
  EXPECT_EQ(sound.soundId, 2);
  // With a start position of 0, rfind can match only at the beginning, which makes this a prefix
  // test: "sound/effect_0.wav" gives 0, and a path starting otherwise gives npos.
  for (const std::string& file : {sound.musicFile, sound.effectFile0, sound.effectFile1, sound.effectFile2})
    EXPECT_EQ(file.rfind("sound/", 0), 0u) << file;
}

// True when the piece at (x, y) and a neighbour form a group of two (the neighbour's linkTypes accept
// the piece's type and both have the same fixed colour).
bool hasLegalFirstMove(const StageStarRows& board, const DataManager& store) {
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const StageStarInfo& a = board[static_cast<size_t>(y)][static_cast<size_t>(x)];
      // Looking one column right and one row on is enough, because the pair with the left or
      // previous neighbour was already examined from that other cell.
      const int dx[] = {1, 0};
      const int dy[] = {0, 1};
      for (int d = 0; d < 2; ++d) {
        // Indexes end at 7, so the last column has no right neighbour and the last row no
        // following one; going on would read outside the board.
        if (x + dx[d] > 7 || y + dy[d] > 7) continue;
        const StageStarInfo& b = board[static_cast<size_t>(y + dy[d])][static_cast<size_t>(x + dx[d])];
        const auto& links = store.getStarsConfig(b.type).linkTypes;
        // Colour 0 is excluded even when both cells have it. The link test looks only at the
        // neighbour's list, so two cells of type 1 and colour 1 pass when the list of type 1
        // contains 1.
        if (a.color >= 1 && a.color == b.color && std::count(links.begin(), links.end(), a.type) > 0) return true;
      }
    }
  }
  return false;
}

TEST_F(ShippedData, StagesArePlayable) {
  const int stageAmount = store().getSystemConfig().stageAmount;
  ASSERT_GE(stageAmount, 10);
  for (int id = 1; id <= stageAmount; ++id) {
    SCOPED_TRACE("stage " + std::to_string(id));
    const StageConfig& stage = store().getStageConfig(id);
    EXPECT_EQ(stage.targetKind, 0);
    EXPECT_GT(stage.targetScore, 0);
    EXPECT_GT(stage.stepLimit, 0);
    ASSERT_FALSE(stage.directions.empty());
    for (int direction : stage.directions) EXPECT_TRUE(direction >= 0 && direction <= 3);
    // The list is flat and read in threes: a piece type, a colour and a positive amount. Six
    // numbers are two targets, seven would make the last step read past the end, and an empty list
    // passes.
    ASSERT_EQ(stage.targetList.size() % 3, 0u);
    for (size_t i = 0; i < stage.targetList.size(); i += 3) {
      EXPECT_TRUE(stage.targetList[i] >= 1 && stage.targetList[i] <= 12);
      EXPECT_TRUE(stage.targetList[i + 1] >= 0 && stage.targetList[i + 1] <= 5);
      EXPECT_GT(stage.targetList[i + 2], 0);
    }
    EXPECT_EQ(stage.winReward.size(), 3u);
    EXPECT_EQ(stage.failReward.size(), 3u);
    // Recommended pets must have resource entries; a stage may recommend none.
    for (int pet : stage.recommendPets) EXPECT_EQ(store().getPetResConfig(pet).id, pet);

    StageStarRows board;
    // The call fills the board and reports whether it could. On failure the test stops, since the
    // move search below indexes all eight rows and columns.
    ASSERT_TRUE(store().getNewStageStarsData(board, id));
    for (const auto& row : board) {
      for (const StageStarInfo& cell : row) {
        EXPECT_TRUE(cell.type >= 1 && cell.type <= 12) << cell.type;
        EXPECT_TRUE(cell.color >= 0 && cell.color <= 5) << cell.color;
      }
    }
    EXPECT_TRUE(hasLegalFirstMove(board, store()));
    // A stage may have no loader rows. Those it has must name a known piece type, a chance from 0
    // to 100 inclusive and at least one piece.
    for (const StarsLoaderConfig& loader : store().getStarsLoaderConfig(id)) {
      EXPECT_TRUE(loader.type >= 1 && loader.type <= 12);
      EXPECT_TRUE(loader.percent >= 0 && loader.percent <= 100);
      EXPECT_GT(loader.count, 0);
    }
  }
}

TEST_F(ShippedData, StageOneHasTheGuidedPairWhereTheGuidePoints) {
  StageStarRows board;
  ASSERT_TRUE(store().getNewStageStarsData(board, 1));
  // Cells (3,3) and (4,3): table row 7 - 3.
  EXPECT_EQ(board[4][3], (StageStarInfo{1, 1}));
  EXPECT_EQ(board[4][4], (StageStarInfo{1, 1}));
  // The look-up returns a pointer that can be null, so it is asserted before the rectangle is
  // read.
  const GuideConfig* guide = store().getGuideConfigById(3);
  ASSERT_NE(guide, nullptr);
  // A cell is 54 wide and the board starts at 24, 160, so column 3 and row 3 begin at 186, 322.
  // The width of 108 spans the two cells checked above, and the height is one cell. Moving the
  // pair means moving this rectangle too.
  EXPECT_EQ(guide->targetRect, (std::vector<float>{24 + 3 * 54, 160 + 3 * 54, 108, 54}));
}

TEST_F(ShippedData, SaveTablesHoldOneRowOfIdOneWithANewPlayersValues) {
  // save_pets is not in this list because it holds one row per pet; the next test checks it.
  for (const char* table : {"save_cur_stage", "save_cur_pets", "save_user_info", "save_prop", "save_state",
                            "save_my_ranking", "save_opponent_ranking", "save_guide"}) {
    const auto saved = rows("saving.db", table);
    ASSERT_EQ(saved.size(), 1u) << table;
    EXPECT_EQ(saved[0][0], "1") << table;
  }
  EXPECT_EQ(rows("saving.db", "save_cur_stage")[0][1], "1");                 // top stage
  EXPECT_EQ(rows("saving.db", "save_user_info")[0][6], "1");                 // first play
  // The props are stored as one text that parses into three numbers, matching the three rows of
  // the props table.
  EXPECT_EQ(CommonUtil::parseStrToInts(rows("saving.db", "save_prop")[0][1]).size(), 3u);
  EXPECT_EQ(rows("saving.db", "save_my_ranking")[0][1], "0");                // ranking not opened
  EXPECT_EQ(rows("saving.db", "save_guide")[0][2], "1");                     // guides enabled
  EXPECT_EQ(rows("saving.db", "save_guide")[0][1], "");                      // none finished
}

TEST_F(ShippedData, SavedPetsAreTheOpeningPetsAndTheCurrentOnesAreOwned) {
  const auto pets = rows("saving.db", "save_pets");
  std::vector<int> ids;
  std::set<int> owned;
  for (const auto& pet : pets) {
    const int id = std::stoi(pet[0]);
    ids.push_back(id);
    // Column 1 is the pet's kind, checked by looking it up and getting the same kind back.
    EXPECT_EQ(std::stoi(pet[1]), store().getPetCommonConfig(std::stoi(pet[1])).kind) << id;
    EXPECT_TRUE(std::stoi(pet[2]) >= 1 && std::stoi(pet[2]) <= 5) << id;
    // A value above 0 in the last column counts as owned; a pet with 0 is in the table but not yet
    // the player's.
    if (std::stoi(pet[3]) > 0) owned.insert(id);
  }
  // The order is compared as well, so the saved rows must follow the order of the opening pets.
  EXPECT_EQ(ids, store().getOpeningPetIds());
  EXPECT_FALSE(owned.empty());
  const std::vector<int> current = CommonUtil::parseStrToInts(rows("saving.db", "save_cur_pets")[0][1]);
  // A new player may start with up to four current pets, each of them owned.
  EXPECT_LE(current.size(), 4u);
  for (int id : current) EXPECT_TRUE(owned.count(id)) << id;
}

}  // namespace
