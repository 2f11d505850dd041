// The pets' save rows in saving.db: each pet's level and the pets chosen for the stage.
#include "pet/pet_saving_helper.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "economy/save_row.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "pet/pet_manager.h"
#include "storage/common_util.h"
#include "storage/sqlite_helper.h"

namespace {

constexpr const char* kSaveDb = "saving.db";

SqliteHelper::Rows readPetRow(int id) {
  char sql[100];
  std::snprintf(sql, sizeof sql, "select * from save_pets where id = %d;", id);
  SqliteHelper helper(kSaveDb);
  return helper.readRecord(sql);
}

// A row whose kind, colour and level cells are all empty says as little as no row at all.
bool isUsable(const SqliteHelper::Rows& rows) {
  if (rows.empty() || rows.front().size() < 4) return false;
  const SqliteHelper::Row& row = rows.front();
  return !(row[1].empty() && row[2].empty() && row[3].empty());
}

// Puts the pet's starting row from the shipped save back into the player's file, so that the pet
// exists again and later level saves have a row to land in.
void restoreShippedPetRow(int id) {
  const engine::FileUtils& files = engine::FileUtils::instance();
  const std::string shipped = files.fullPathForFilename("data/saving.db");
  if (!files.isFileExist(shipped)) return;
  SqliteHelper helper(kSaveDb);
  // The resource path comes from outside the code, so it travels as a bound value.
  if (!helper.executeSql("attach database ? as shipped;", {shipped})) return;
  char sql[100];
  std::snprintf(sql, sizeof sql, "delete from save_pets where id = %d;", id);
  helper.executeSql(sql);
  std::snprintf(sql, sizeof sql, "insert into save_pets select * from shipped.save_pets where id = %d;", id);
  helper.executeSql(sql);
  helper.executeSql("detach database shipped;");
}

}  // namespace

PetData PetSavingHelper::getPetState(int id) {
  PetData pet;
  pet.id = id;
  SqliteHelper::Rows rows = readPetRow(id);
  if (!isUsable(rows)) {
    ZS_LOG_WARN("save_pets has no row for pet %d; starting it from a new player's values", id);
    restoreShippedPetRow(id);
    rows = readPetRow(id);
  }
  if (!isUsable(rows)) {
    // Nothing tells the pet's kind: it stays out of the roster.
    ZS_LOG_WARN("save_pets: the shipped save has no row for pet %d either; the pet is left out", id);
    return pet;
  }
  const SqliteHelper::Row& row = rows.front();
  pet.id = std::atoi(row[0].c_str());
  pet.kind = std::atoi(row[1].c_str());
  pet.color = std::atoi(row[2].c_str());
  pet.level = std::atoi(row[3].c_str());
  return pet;
}

void PetSavingHelper::setPetState(const PetData& pet) {
  char sql[100];
  std::snprintf(sql, sizeof sql, "update save_pets set level = \"%d\" where id = %d", pet.level, pet.id);
  SqliteHelper helper(kSaveDb);
  helper.executeSql(sql);
}

void PetSavingHelper::recordCurActivePets() {
  const std::string ids = CommonUtil::parseIntsToStr(PetManager::petMgr()->getCurPets());
  SqliteHelper helper(kSaveDb);
  helper.executeSql("replace into save_cur_pets values(1, ?)", {ids});
}

std::vector<int> PetSavingHelper::getCurActivePets() {
  SqliteHelper::Rows rows;
  {
    SqliteHelper helper(kSaveDb);
    rows = helper.readRecord("select * from save_cur_pets;");
  }
  // An empty text is a real choice (no pets); only a lost row falls back to the shipped one.
  SqliteHelper::Row row = rows.empty() ? SqliteHelper::Row{} : rows.front();
  if (row.size() < 2) row = readSaveRowOrShipped("save_cur_pets", 2);
  if (row.size() < 2) {
    ZS_LOG_WARN("save_cur_pets: no row to restore; starting with no pets chosen for the stage");
    return {};
  }
  const std::vector<std::string> pieces = CommonUtil::split(row[1], ",");
  std::vector<int> ids;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const int id = std::atoi(pieces[i].c_str());
    // The last piece is what follows a trailing comma, or the only piece of an empty text.
    if (i + 1 < pieces.size() || id > 0) ids.push_back(id);
  }
  return ids;
}
