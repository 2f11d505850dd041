// The ranking model: saved opening and name, the ordered list, the opponent choice, the daily reward, names.
#include "ranking/ranking_model.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "economy/goods_mgr.h"
#include "economy/save_row.h"
#include "economy/user_info.h"
#include "engine/core/log.h"
#include "pet/pet_manager.h"
#include "ranking/ranking_opponent.h"
#include "stage/stage_data_mgr.h"
#include "storage/common_util.h"
#include "storage/data_manager.h"
#include "storage/sqlite_helper.h"

namespace {

// Merges the generated table, the player and one live opponent into a ranking computed on demand;
// the opened flag, the name and the last reward day are saved in row 1 of save_my_ranking. init
// restores them, while initFirstOpenRanking writes the first two and picks the opponent. Lookups
// by rank rebuild and sort the whole list, so they follow the current stage and pets. The daily
// reward is a pair: isOverOpponent asks, getOverOpponentReward pays and marks the day.
constexpr const char* kSaveDb = "saving.db";
constexpr int kMaxNameLength = 4;
constexpr std::size_t kMyRankingColumns = 4;

// The column name goes into the SQL as text, so pass literals. The longest one here with an
// 11-character number makes 77 characters, within the buffer.
void saveMyRankingInt(const char* column, int value) {
  char sql[100];
  std::snprintf(sql, sizeof sql, "update save_my_ranking set %s = '%d' where id = 1;", column, value);
  SqliteHelper helper(kSaveDb);
  helper.executeSql(sql);
}

// The player chooses the name, so it goes to the statement as a bound value, never as SQL text.
void saveMyName(const std::string& name) {
  SqliteHelper helper(kSaveDb);
  helper.executeSql("update save_my_ranking set my_name = ? where id = 1;", {name});
}

bool coinFlip() { return CommonUtil::getRandomValue(0, 1) == 1; }

char randomLetter() {
  const bool lower = coinFlip();
  const int r = CommonUtil::getRandomValue(0, 25);
  return static_cast<char>((lower ? 'a' : 'A') + r);
}

char randomDigit() { return static_cast<char>('0' + CommonUtil::getRandomValue(0, 9)); }

bool isAsciiLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

RankingModel* RankingModel::theModel() {
  static RankingModel* instance = new RankingModel();
  return instance;
}

void RankingModel::init() {
  // A lost row comes back as the shipped one (logged); with none at all the ranking stays unopened.
  const SqliteHelper::Row row = readSaveRowOrShipped("save_my_ranking", kMyRankingColumns);
  if (row.size() < kMyRankingColumns) {
    opened = false;
    return;
  }
  opened = std::atoi(row[1].c_str()) == 1;
  // A closed ranking leaves name, reward day and opponent unloaded.
  if (!opened) return;
  myName = row[2];
  daysOverOpponent = std::atoi(row[3].c_str());
  RankingOpponent::theOpponent()->loadLastSavedData();
}

int RankingModel::chooseOpponentId(const RankingData& player) {
  const std::vector<RankingConfig>& table = DataManager::GetSelf()->getRankingConfigs();
  // Relies on rows running best first with rankId counting from 1. For rows at stages 50, 40 and
  // 20, a player at stage 30 first beats rankId 3 and gets 2; at stage 60 the first row is beaten
  // and has none above it, so the result is the table size, 3.
  for (const RankingConfig& row : table) {
    const RankingData entry{RankingData::kTableRow, row.name, row.stage, row.petPercent};
    if (player.isAheadOf(entry)) {
      if (row.rankId != 1) return row.rankId - 1;
      break;
    }
  }
  return static_cast<int>(table.size());
}

void RankingModel::initFirstOpenRanking(const std::string& name) {
  opened = true;
  saveMyRankingInt("already_open_ranking", 1);
  myName = name;
  saveMyName(name);
  RankingOpponent::theOpponent()->firstInitData(chooseOpponentId(getMyRankingData()));
}

RankingData RankingModel::getMyRankingData() const {
  RankingData me;
  me.kind = RankingData::kPlayer;
  me.name = myName;
  me.stage = StageDataMgr::theMgr()->topStage;
  const PetManager* pets = PetManager::petMgr();
  const int rosterSize = pets->getPetCount();
  if (rosterSize > 0) {
    // Cut, not rounded: 2 of 3 pets give 66.
    me.petPercent = static_cast<int>(static_cast<float>(pets->getOwnedPetIds().size()) /
                                     static_cast<float>(rosterSize) * 100.0f);
  }
  return me;
}

std::vector<RankingData> RankingModel::getCurRanking() const {
  const RankingOpponent* opponent = RankingOpponent::theOpponent();
  std::vector<RankingData> list;
  for (const RankingConfig& row : DataManager::GetSelf()->getRankingConfigs()) {
    // The live entry added below takes the place of this row.
    if (row.rankId == opponent->getRankId()) continue;
    list.push_back(RankingData{RankingData::kTableRow, row.name, row.stage, row.petPercent});
  }
  list.push_back(getMyRankingData());
  list.push_back(opponent->getRankingData());
  // Equal scores keep the order of insertion: table rows, then the player, then the opponent.
  std::stable_sort(list.begin(), list.end(),
                   [](const RankingData& a, const RankingData& b) { return a.isAheadOf(b); });
  return list;
}

int RankingModel::getOpponetRank() const {
  const std::vector<RankingData> list = getCurRanking();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].kind == RankingData::kOpponent) return static_cast<int>(i) + 1;
  }
  return 0;
}

RankingData RankingModel::getDataByRank(int rank) const {
  const std::vector<RankingData> list = getCurRanking();
  if (rank < 1 || rank > static_cast<int>(list.size())) {
    ZS_LOG_WARN("ranking has no entry at rank %d", rank);
    return RankingData{};
  }
  return list[rank - 1];
}

bool RankingModel::isOverOpponent() const {
  // One reward a day: paid on day 4, this stays false until day 5. The starting value 0 also rules
  // out a day count of 0.
  if (daysOverOpponent >= UserInfo::theInfo()->getDaysFromFirstPlay()) return false;
  return getMyRankingData().isAheadOf(RankingOpponent::theOpponent()->getRankingData());
}

// Does not check the lead itself, so ask isOverOpponent first.
void RankingModel::getOverOpponentReward() {
  daysOverOpponent = UserInfo::theInfo()->getDaysFromFirstPlay();
  saveMyRankingInt("days_over_opponent", daysOverOpponent);
  GoodsMgr::theMgr()->addGoods(DataManager::GetSelf()->getRewardsConfig().rankingReward);
}

// Letters first, then digits in the places left, with a coin flip for each place after the first.
// With letters "aB" two places remain, which may give "aB", "aB7" or "aB70". The result has 1 to 4
// characters and passes isValidName.
std::string RankingModel::getRandomName() const {
  std::string name(1, randomLetter());
  for (int i = 0; i < 3; ++i) {
    if (coinFlip()) name += randomLetter();
  }
  for (int pos = static_cast<int>(name.size()); pos < kMaxNameLength; ++pos) {
    if (coinFlip()) name += randomDigit();
  }
  return name;
}

// Counts bytes and accepts ASCII alone, so an accented letter fails even in a short name.
bool RankingModel::isValidName(const std::string& name) {
  if (name.empty() || name.size() > static_cast<size_t>(kMaxNameLength)) return false;
  return std::all_of(name.begin(), name.end(), isAsciiLetterOrDigit);
}
