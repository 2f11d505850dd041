// Loads every configuration table once and answers the game's lookups by id, position and rule.
#include "storage/data_manager.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "storage/common_util.h"
#include "storage/sqlite_helper.h"

namespace {

// Turns the rows of two SQLite files into typed records and keeps them in the one DataManager
// object. A loader passes a table name and a small lambda to loadAll or loadOne, which reads the
// table and hands each row it uses to the lambda as Cells. Lookups then work on those members,
// most by position through rowAt, some by searching for an id or stage. LoadData has to run first:
// until then the lists are empty, so lookups give zeroed records, 0 or null. Opening boards are
// the exception, being read from the stage file on request and not kept.
constexpr const char* kConfigDb = "config.db";
constexpr const char* kStageDb = "stage.db";
constexpr int kBoardSize = 8;

// Cells are read by position; a row shorter than expected reads its missing cells as empty.
class Cells {
 public:
  // Keeps only a reference, so the row must outlive this object; both helpers below finish with
  // the Cells while their rows are still alive.
  explicit Cells(const SqliteHelper::Row& row) : row_(row) {}

  // The shared empty string is static so that the returned reference stays valid when the cell is
  // missing.
  const std::string& text(size_t i) const {
    static const std::string kEmpty;
    return i < row_.size() ? row_[i] : kEmpty;
  }
  // Text without a leading number gives 0. Where long is wider than int, the clamp stops the cast
  // from wrapping: "3000000000" becomes 2147483647, not a negative number.
  int integer(size_t i) const {
    const long value = std::strtol(text(i).c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
  }
  float real(size_t i) const { return static_cast<float>(std::strtod(text(i).c_str(), nullptr)); }
  // Only the number 1 counts as true; an empty cell, "0", "2" or "true" all read as false.
  bool flag(size_t i) const { return integer(i) == 1; }
  std::vector<int> ints(size_t i) const { return CommonUtil::parseStrToInts(text(i)); }
  std::vector<float> floats(size_t i) const { return CommonUtil::parseStrToFloats(text(i)); }
  // Keeps just the first group of the list: "0,0,50,1,0,3" gives kind 0, item 0, amount 50. Text
  // with fewer than three entries has no complete group and gives a zeroed record, which means an
  // amount of 0.
  GoodsData goods(size_t i) const {
    const GoodsList list = CommonUtil::getGoodsDatas(text(i));
    return list.empty() ? GoodsData{} : list.front();
  }

 private:
  const SqliteHelper::Row& row_;
};

// Because the query takes all columns, the cell numbers in the loaders follow the table's column
// order, and a column inserted in the middle shifts the later ones. The query also asks for no row
// order, so position-based lookups rely on the order in which the rows come back.
SqliteHelper::Rows readTable(const char* file, const char* table) {
  SqliteHelper helper(file);
  return helper.readRecord(std::string("select * from ") + table);
}

// Reads every row of a table into records built by `make`.
template <typename Record, typename Make>
std::vector<Record> loadAll(const char* file, const char* table, Make make) {
  std::vector<Record> records;
  // The loop keeps the returned rows alive until it ends, so the reference inside Cells is good
  // for the whole call to make.
  for (const SqliteHelper::Row& row : readTable(file, table)) records.push_back(make(Cells(row)));
  return records;
}

// Reads one row (by data-row index) of a single-row table; an absent row gives a zeroed record.
template <typename Record, typename Make>
Record loadOne(const char* file, const char* table, size_t index, Make make) {
  // The rows are held in a local because Cells refers into them; the record has to own copies of
  // its values, since the rows are gone after the return.
  const SqliteHelper::Rows rows = readTable(file, table);
  if (rows.size() <= index) {
    ZS_LOG_ERROR("table %s has no row %zu: using zero values", table, index);
    return Record{};
  }
  return make(Cells(rows[index]));
}

template <typename Record>
const Record& zeroed() {
  // One constant object per record type, living as long as the process, so a failed lookup can
  // still return a reference.
  static const Record kRecord{};
  return kRecord;
}

// Answers row `index`, or a zeroed record (and a log line) when the table has no such row.
template <typename Record>
const Record& rowAt(const std::vector<Record>& rows, long index, const char* what, int asked) {
  // The negative test comes before the cast to size_t, which would turn -1 into a huge index. The
  // value in asked is what the caller passed in, so the log shows stage 0 rather than row -1.
  if (index < 0 || index >= static_cast<long>(rows.size())) {
    ZS_LOG_ERROR("%s %d is outside its table (%zu rows)", what, asked, rows.size());
    return zeroed<Record>();
  }
  return rows[static_cast<size_t>(index)];
}

}  // namespace

// The instance is built on the first call, and C++ guarantees that this happens once even with
// several threads.
DataManager* DataManager::GetSelf() {
  static DataManager instance;
  return &instance;
}

// Each loader fills its own member and reads no other loader's result. Loading assigns whole new
// containers, so running this again would invalidate references and pointers already handed out.
void DataManager::LoadData() {
  loadSystemConfig();
  loadStageConfig();
  loadEraseBonus();
  loadStarsConfig();
  loadStarsColorConfig();
  loadPetCommonConfig();
  loadPetResConfig();
  loadPetColorConfig();
  loadPetPurchaseConfig();
  loadPropsConfig();
  loadRankingConfig();
  loadShopConfig();
  loadPackageConfig();
  loadLotteryPet();
  loadLotteryOutput();
  loadStarsLoaderConfig();
  loadGuideConfig();
  loadRewardsConfig();
  loadThiefConfig();
  loadPurchase();
  loadSound();
  loadGameWinBonusConfig();
}

// ---- loaders ----

void DataManager::loadSystemConfig() {
  systemConfig_ = loadOne<SystemConfig>(kConfigDb, "system", 0, [](const Cells& c) {
    SystemConfig r;
    r.stageAmount = c.integer(0);
    r.petEnergyPerStar = c.integer(1);
    r.runeStoneReward = c.ints(2);
    r.lotteryPetStage = c.integer(3);
    r.maxStrength = c.integer(4);
    r.oneRoundStrength = c.integer(5);
    r.strengthRefillMinutes = c.integer(6);
    r.lotteryCost = c.integer(7);
    r.foodPerDiamond = c.integer(8);
    r.petPackageStage = c.integer(9);
    return r;
  });
}

void DataManager::loadStageConfig() {
  stageConfigs_ = loadAll<StageConfig>(kStageDb, "stages_config", [](const Cells& c) {
    StageConfig r;
    r.id = c.integer(0);
    r.targetKind = c.integer(1);
    r.targetScore = c.integer(2);
    r.targetList = c.ints(3);
    r.stepLimit = c.integer(4);
    r.directions = c.ints(5);
    r.recommendPets = c.ints(6);
    r.winReward = c.ints(7);
    r.failReward = c.ints(8);
    return r;
  });
}

void DataManager::loadEraseBonus() {
  eraseBonuses_ = loadAll<EraseBonus>(kStageDb, "erase_bonus", [](const Cells& c) {
    return EraseBonus{c.integer(0), c.integer(1), c.integer(2)};
  });
  // getEraseBonus takes the last row as the longest link in the table, so the rows must be in
  // ascending order of linkCount.
  std::stable_sort(eraseBonuses_.begin(), eraseBonuses_.end(),
                   [](const EraseBonus& a, const EraseBonus& b) { return a.linkCount < b.linkCount; });
}

void DataManager::loadStarsConfig() {
  starsConfigs_ = loadAll<StarsConfig>(kConfigDb, "stars", [](const Cells& c) {
    StarsConfig r;
    r.type = c.integer(0);
    r.title = c.text(1);
    r.score = c.integer(2);
    r.bornAnimation = c.text(3);
    r.resPath = c.text(4);
    r.explosionPath = c.text(5);
    r.linkTypes = c.ints(6);
    r.eraseTypes = c.ints(7);
    return r;
  });
}

void DataManager::loadStarsColorConfig() {
  starsColorConfigs_ = loadAll<StarsColorConfig>(kConfigDb, "stars_color", [](const Cells& c) {
    // Cell 2 is skipped: the third value comes from the fourth column.
    return StarsColorConfig{c.integer(0), c.text(1), c.text(3)};
  });
}

void DataManager::loadPetCommonConfig() {
  petCommonConfigs_ = loadAll<PetCommonConfig>(kConfigDb, "pets_common", [](const Cells& c) {
    PetCommonConfig r;
    r.kind = c.integer(0);
    r.maxLevel = c.integer(1);
    r.maxEnergyByLevel = c.ints(2);
    r.skillPowerByLevel = c.ints(3);
    r.upgradeCostByLevel = c.ints(4);
    r.skillTarget = c.integer(5);
    r.skillDescImage = c.text(6);
    r.price = c.integer(7);
    r.note = c.text(8);
    return r;
  });
}

void DataManager::loadPetResConfig() {
  petResConfigs_ = loadAll<PetResConfig>(kConfigDb, "pets_res", [](const Cells& c) {
    PetResConfig r;
    r.id = c.integer(0);
    r.extra1 = c.integer(1);
    r.extra2 = c.integer(2);
    r.slotImage = c.text(3);
    r.skillIcon = c.text(4);
    r.animationFile = c.text(5);
    r.portraitImage = c.text(6);
    r.opening = c.flag(7);
    r.statName = c.text(8);
    return r;
  });
  // Sorting by id makes row 0 the lowest id, which getPetResConfig falls back on, and makes
  // getOpeningPetIds ascending without a sort of its own.
  std::stable_sort(petResConfigs_.begin(), petResConfigs_.end(),
                   [](const PetResConfig& a, const PetResConfig& b) { return a.id < b.id; });
}

void DataManager::loadPetColorConfig() {
  petColorConfigs_ = loadAll<PetColorConfig>(kConfigDb, "pets_color", [](const Cells& c) {
    return PetColorConfig{c.integer(0), c.text(1), c.text(2), c.text(3), c.text(4)};
  });
}

void DataManager::loadPetPurchaseConfig() {
  petPurchaseConfig_ = loadOne<PetPurchaseConfig>(kConfigDb, "pets_purchase", 0, [](const Cells& c) {
    // Starts at cell 1; the first column is not kept.
    return PetPurchaseConfig{c.ints(1), c.integer(2), c.integer(3)};
  });
}

void DataManager::loadPropsConfig() {
  propsConfigs_ = loadAll<PropsConfig>(kConfigDb, "props", [](const Cells& c) {
    return PropsConfig{c.integer(0), c.text(1)};
  });
}

void DataManager::loadRankingConfig() {
  rankingConfigs_ = loadAll<RankingConfig>(kConfigDb, "ranking", [](const Cells& c) {
    return RankingConfig{c.integer(0), c.text(1), c.integer(2), c.integer(3)};
  });
  // Puts the best result first, since rank 1 is row 0: higher stage wins, then higher petPercent.
  // Rows with stage/petPercent 50/20, 60/5 and 50/80 end up as 60/5, 50/80, 50/20. Full ties keep
  // their table order.
  std::stable_sort(rankingConfigs_.begin(), rankingConfigs_.end(), [](const RankingConfig& a, const RankingConfig& b) {
    if (a.stage != b.stage) return a.stage > b.stage;
    return a.petPercent > b.petPercent;
  });
}

void DataManager::loadShopConfig() {
  shopConfigs_ = loadAll<ShopConfig>(kConfigDb, "shop", [](const Cells& c) {
    return ShopConfig{c.integer(0), c.integer(1), c.integer(2), c.text(3)};
  });
}

void DataManager::loadPackageConfig() {
  packageConfigs_ = loadAll<PackageConfig>(kConfigDb, "package", [](const Cells& c) {
    return PackageConfig{c.integer(0), c.ints(1), CommonUtil::getGoodsDatas(c.text(2)), c.text(3)};
  });
}

void DataManager::loadLotteryPet() {
  lotteryPetConfigs_ = loadAll<LotteryPetConfig>(kConfigDb, "lottery_pet", [](const Cells& c) {
    return LotteryPetConfig{c.integer(0), c.integer(1), c.integer(2)};
  });
  // Orders the list by stage for callers that take it whole. The sort is stable, so if two rows
  // share a stage, the one first in the table is also the one getLotteryPetConfigByStage finds.
  std::stable_sort(lotteryPetConfigs_.begin(), lotteryPetConfigs_.end(),
                   [](const LotteryPetConfig& a, const LotteryPetConfig& b) { return a.stage < b.stage; });
}

void DataManager::loadLotteryOutput() {
  lotteryOutputConfigs_ = loadAll<LotteryOutputConfig>(kConfigDb, "lottery_output", [](const Cells& c) {
    // Left in table order on purpose of position: the row index, not the first cell, is what
    // getLotteryOutputConfig looks up.
    return LotteryOutputConfig{c.integer(0), c.integer(1), c.real(2), c.text(3), c.text(4)};
  });
}

void DataManager::loadStarsLoaderConfig() {
  starsLoaderConfigs_ = loadAll<StarsLoaderConfig>(kStageDb, "stars_loader", [](const Cells& c) {
    return StarsLoaderConfig{c.integer(0), c.integer(1), c.integer(2), c.integer(3), c.integer(4), c.integer(5)};
  });
}

void DataManager::loadGuideConfig() {
  guideConfigs_ = loadAll<GuideConfig>(kConfigDb, "guide", [](const Cells& c) {
    GuideConfig r;
    r.guideId = c.integer(0);
    r.stage = c.integer(1);
    r.startTrigger = c.integer(2);
    r.endTrigger = c.integer(3);
    r.endArg = c.integer(4);
    r.showView = c.flag(5);
    r.alignMode = c.integer(6);
    r.targetRect = c.floats(7);
    r.showMask = c.flag(8);
    r.fingerMode = c.integer(9);
    r.showText = c.flag(10);
    r.textImage = c.text(11);
    r.note = c.text(12);
    return r;
  });
}

void DataManager::loadRewardsConfig() {
  rewardsConfig_ = loadOne<RewardsConfig>(kConfigDb, "rewards", 0, [](const Cells& c) {
    return RewardsConfig{c.integer(0), c.goods(1), c.goods(2), c.goods(3)};
  });
}

void DataManager::loadThiefConfig() {
  thiefConfigs_ = loadAll<ThiefConfig>(kConfigDb, "thief", [](const Cells& c) {
    return ThiefConfig{c.integer(0), c.integer(1)};
  });
}

void DataManager::loadPurchase() {
  purchaseConfigs_ = loadAll<PurchaseConfig>(kConfigDb, "purchase", [](const Cells& c) {
    return PurchaseConfig{c.integer(0), c.real(1)};
  });
}

void DataManager::loadSound() {
  // The second row is the game's; the first is not used.
  soundConfig_ = loadOne<SoundConfig>(kConfigDb, "sound", 1, [](const Cells& c) {
    return SoundConfig{c.integer(0), c.text(1), c.text(2), c.text(3), c.text(4)};
  });
}

void DataManager::loadGameWinBonusConfig() {
  gameWinBonusConfigs_ = loadAll<GameWinBonusConfig>(kStageDb, "game_win_bonus", [](const Cells& c) {
    return GameWinBonusConfig{c.integer(0), c.integer(1), c.integer(2), c.integer(3)};
  });
}

// ---- stage lookups ----

const StageConfig& DataManager::getStageConfig(int stageId) const {
  // The row is chosen by position and its id cell is not compared, so the table must list stages
  // from 1 without gaps. Stage 0 becomes index -1 and gives the zeroed record.
  return rowAt(stageConfigs_, static_cast<long>(stageId) - 1, "stage", stageId);
}

// With rows 3→10 and 5→30, a link of 5 gives 30, a link of 9 also gives 30 because it is past the
// last row, and a link of 4 gives 0 because no row matches exactly.
int DataManager::getEraseBonus(int linkCount) const {
  if (linkCount <= 0 || eraseBonuses_.empty()) return 0;
  if (linkCount > eraseBonuses_.back().linkCount) return eraseBonuses_.back().bonus;
  for (const EraseBonus& row : eraseBonuses_)
    if (row.linkCount == linkCount) return row.bonus;
  return 0;
}

const StarsConfig& DataManager::getStarsConfig(int type) const {
  // Type 12 maps to row 11, while 0, -1 and 13 all map to row 0. rowAt still checks the result, so
  // a table with fewer rows gives the zeroed record.
  const long index = (type >= 1 && type <= 12) ? type - 1 : 0;
  return rowAt(starsConfigs_, index, "piece type", type);
}

const StarsColorConfig& DataManager::getStarsColorConfig(int color) const {
  // Star colours count from 0, unlike pet colours, which count from 1.
  return rowAt(starsColorConfigs_, color, "star colour", color);
}

// Returns copies, so the caller may change the list freely; a stage without rows gives an empty
// list.
std::vector<StarsLoaderConfig> DataManager::getStarsLoaderConfig(int stageId) const {
  std::vector<StarsLoaderConfig> rows;
  for (const StarsLoaderConfig& row : starsLoaderConfigs_)
    if (row.stage == stageId) rows.push_back(row);
  return rows;
}

bool DataManager::getNewStageStarsData(StageStarRows& rows, int stageId) const {
  char query[64];
  // The longest possible text, with an eleven-character int, is 36 characters plus the terminator,
  // so the buffer cannot cut the table name short.
  std::snprintf(query, sizeof query, "select * from stage%d_stars", stageId);
  SqliteHelper helper(kStageDb);
  const SqliteHelper::Rows table = helper.readRecord(query);

  // Done before any cell is read, so old contents are dropped and the caller can index all eight
  // by eight cells even when the answer is false.
  rows.assign(kBoardSize, std::vector<StageStarInfo>(kBoardSize));
  // Completeness counts rows and cells only: extra ones are ignored, and a cell that is present
  // but blank still counts, reading as type 0, colour 0.
  bool complete = table.size() >= static_cast<size_t>(kBoardSize);
  for (size_t y = 0; y < table.size() && y < static_cast<size_t>(kBoardSize); ++y) {
    const SqliteHelper::Row& row = table[y];
    if (row.size() < static_cast<size_t>(kBoardSize)) complete = false;
    for (size_t x = 0; x < row.size() && x < static_cast<size_t>(kBoardSize); ++x) {
      const std::vector<int> cell = CommonUtil::parseStrToInts(row[x]);
      // The cell "3,2" gives type 3 and colour 2; "3" alone gives type 3 and colour 0. The size
      // checks keep short lists from being read past their end.
      rows[y][x].type = cell.size() > 0 ? cell[0] : 0;
      rows[y][x].color = cell.size() > 1 ? cell[1] : 0;
    }
  }
  if (!complete) ZS_LOG_ERROR("the opening board of stage %d is incomplete (%zu rows)", stageId, table.size());
  return complete;
}

// ---- pet lookups ----

const PetCommonConfig& DataManager::getPetCommonConfig(int kind) const {
  return rowAt(petCommonConfigs_, static_cast<long>(kind) - 1, "pet kind", kind);
}

// A pet that is not opening is treated like an unknown id. The fallback row is taken without
// looking at its opening flag, and rowAt logs only when the table is empty.
const PetResConfig& DataManager::getPetResConfig(int id) const {
  for (const PetResConfig& row : petResConfigs_)
    if (row.id == id && row.opening) return row;
  return rowAt(petResConfigs_, 0, "pet id", id);
}

std::vector<int> DataManager::getOpeningPetIds() const {
  std::vector<int> ids;
  for (const PetResConfig& row : petResConfigs_)
    if (row.opening) ids.push_back(row.id);
  return ids;  // ascending: the rows are sorted by id
}

const PetColorConfig& DataManager::getPetColorConfig(int color) const {
  return rowAt(petColorConfigs_, static_cast<long>(color) - 1, "pet colour", color);
}

// Null is an ordinary answer, meaning the stage has no lottery pet, so callers must test it.
// Otherwise the pointer refers into the stored list.
const LotteryPetConfig* DataManager::getLotteryPetConfigByStage(int stage) const {
  for (const LotteryPetConfig& row : lotteryPetConfigs_)
    if (row.stage == stage) return &row;
  return nullptr;
}

// ---- economy lookups ----

const PropsConfig& DataManager::getPropsConfig(int index) const {
  return rowAt(propsConfigs_, index, "prop index", index);
}

const ShopConfig& DataManager::getShopConfig(int id) const {
  // Ids count from 1 here and in getPurchaseConfig, whereas the prop, package and lottery output
  // lookups take a position counting from 0.
  return rowAt(shopConfigs_, static_cast<long>(id) - 1, "shop id", id);
}

const PurchaseConfig& DataManager::getPurchaseConfig(int id) const {
  return rowAt(purchaseConfigs_, static_cast<long>(id) - 1, "purchase id", id);
}

const PackageConfig& DataManager::getPackageConfig(int index) const {
  return rowAt(packageConfigs_, index, "package index", index);
}

const LotteryOutputConfig& DataManager::getLotteryOutputConfig(int index) const {
  return rowAt(lotteryOutputConfigs_, index, "lottery output index", index);
}

// ---- ranking and guide lookups ----

const RankingConfig& DataManager::getRankingConfig(int rank) const {
  // Rank 1 is the top entry only because loadRankingConfig sorted the rows; the id stored in the
  // row plays no part.
  return rowAt(rankingConfigs_, static_cast<long>(rank) - 1, "ranking id", rank);
}

// Searches by id, so guide rows may stand in any order and have gaps; with a repeated id the first
// row wins.
const GuideConfig* DataManager::getGuideConfigById(int guideId) const {
  for (const GuideConfig& row : guideConfigs_)
    if (row.guideId == guideId) return &row;
  return nullptr;
}
