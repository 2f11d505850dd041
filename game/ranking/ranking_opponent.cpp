// The ranking's opponent: its table row, its daily advance and its save row.
#include "ranking/ranking_opponent.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "economy/save_row.h"
#include "economy/user_info.h"
#include "engine/core/log.h"
#include "pet/pet_manager.h"
#include "ranking/ranking_model.h"
#include "storage/common_util.h"
#include "storage/data_manager.h"
#include "storage/sqlite_helper.h"

namespace {

// Keeps a single opponent whose table row, day, stage and pet percentage live both in memory and
// in one save row. Loading restores the values, replaces an id outside the table, and then runs
// the daily advance. The advance replays the days since the last one and writes the result back,
// so the same day is not counted twice.
constexpr const char* kSaveDb = "saving.db";
constexpr int kMaxPetPercent = 100;
// The columns read are 1 to 4, so a usable row needs at least five entries.
constexpr std::size_t kOpponentColumns = 5;

// Ids count from 1: with 50 configs, 1 to 50 pass, while 0, the value of a new opponent, does not.
bool isTableRow(int rankId) {
  return rankId >= 1 && rankId <= static_cast<int>(DataManager::GetSelf()->getRankingConfigs().size());
}

}  // namespace

RankingOpponent* RankingOpponent::theOpponent() {
  static RankingOpponent* instance = new RankingOpponent();
  return instance;
}

// The id is written here because saveData leaves rank_id out; without this statement the next
// launch would load the former opponent's id. The inner block ends the helper's lifetime before
// saveData creates its own for the same database.
void RankingOpponent::firstInitData(int id) {
  rankId = id;
  {
    char sql[100];
    std::snprintf(sql, sizeof sql, "update save_opponent_ranking set %s = '%d' where id = 1;", "rank_id", rankId);
    SqliteHelper helper(kSaveDb);
    helper.executeSql(sql);
  }
  lastDays = 1;
  const RankingConfig& row = DataManager::GetSelf()->getRankingConfig(rankId);
  stage = row.stage;
  petPercent = row.petPercent;
  saveData();
}

void RankingOpponent::saveData() {
  char sql[200];
  // n collects the length written so far, so the next piece starts on the terminator of the
  // previous one.
  int n = std::snprintf(sql, sizeof sql, "update save_opponent_ranking set %s = '%d'", "last_days", lastDays);
  n += std::snprintf(sql + n, sizeof sql - n, ",%s = '%d'", "last_stage", stage);
  std::snprintf(sql + n, sizeof sql - n, ",%s = '%d' where id = 1;", "last_own_pet_percent", petPercent);
  SqliteHelper helper(kSaveDb);
  helper.executeSql(sql);
}

void RankingOpponent::loadLastSavedData() {
  const SqliteHelper::Row row = readSaveRowOrShipped("save_opponent_ranking", kOpponentColumns);
  // A shorter row leaves the members as they were; on a new instance rankId is then 0 and the
  // check below picks an opponent.
  if (row.size() >= kOpponentColumns) {
    rankId = std::atoi(row[1].c_str());
    lastDays = std::atoi(row[2].c_str());
    stage = std::atoi(row[3].c_str());
    petPercent = std::atoi(row[4].c_str());
  }
  if (!isTableRow(rankId)) {
    // An opponent that names no row of the table has no name to show; give the player a real one.
    ZS_LOG_WARN("saved opponent %d is not a row of the ranking table; choosing the opponent anew", rankId);
    firstInitData(RankingModel::chooseOpponentId(RankingModel::theModel()->getMyRankingData()));
  }
  update();
}

// While this returns false lastDays stays behind, so the first later update makes up for all the
// days in between. An opponent already at rank 1 stops advancing.
bool RankingOpponent::needUpdate() const {
  const RankingModel* model = RankingModel::theModel();
  if (!model->isOpened()) return false;
  if (model->getOpponetRank() == 1) return false;
  return lastDays < UserInfo::theInfo()->getDaysFromFirstPlay();
}

void RankingOpponent::update() {
  if (!needUpdate()) return;
  const int today = UserInfo::theInfo()->getDaysFromFirstPlay();
  const int stageAmount = DataManager::GetSelf()->getSystemConfig().stageAmount;
  const int rosterSize = PetManager::petMgr()->getPetCount();
  // With lastDays 3 and today 5 the body runs twice, for days 3 and 4.
  for (int day = lastDays; day < today; ++day) {
    stage += CommonUtil::getRandomValue(1, 5);
    stage = std::min(stage, stageAmount);
    if (rosterSize > 0) {
      const float newPets = static_cast<float>(CommonUtil::getRandomValue(0, 3));
      // The cast drops the fraction on each day: 2 new pets in a roster of 30 give 6.67, which
      // adds 6.
      petPercent += static_cast<int>(newPets / static_cast<float>(rosterSize) * 100.0f);
    }
    petPercent = std::min(petPercent, kMaxPetPercent);
  }
  lastDays = today;
  saveData();
}

RankingData RankingOpponent::getRankingData() const {
  RankingData data;
  data.kind = RankingData::kOpponent;
  if (isTableRow(rankId)) data.name = DataManager::GetSelf()->getRankingConfig(rankId).name;
  data.stage = stage;
  data.petPercent = petPercent;
  return data;
}
