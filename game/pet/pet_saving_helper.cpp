// The pets' save rows in saving.db: each pet's level and the pets chosen for the stage.
#include "pet/pet_saving_helper.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "pet/pet_manager.h"
#include "storage/common_util.h"
#include "storage/sqlite_helper.h"

namespace {
constexpr const char* kSaveDb = "saving.db";
}

PetData PetSavingHelper::getPetState(int id) {
  PetData pet;
  pet.id = id;
  char sql[100];
  std::snprintf(sql, sizeof sql, "select * from save_pets where id = %d;", id);
  SqliteHelper helper(kSaveDb);
  const SqliteHelper::Rows rows = helper.readRecord(sql);
  if (rows.empty() || rows.front().size() < 4) {
    // Nothing to know the pet's kind from: it stays out of the roster, as a new player would not own it.
    ZS_LOG_WARN("save_pets has no row for pet %d; treating it as a pet not owned", id);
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
  SqliteHelper helper(kSaveDb);
  const SqliteHelper::Rows rows = helper.readRecord("select * from save_cur_pets;");
  if (rows.empty() || rows.front().size() < 2) {
    ZS_LOG_WARN("save_cur_pets has no row; starting with no pets chosen for the stage");
    return {};
  }
  const std::vector<std::string> pieces = CommonUtil::split(rows.front()[1], ",");
  std::vector<int> ids;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const int id = std::atoi(pieces[i].c_str());
    // The last piece is what follows a trailing comma, or the only piece of an empty text.
    if (i + 1 < pieces.size() || id > 0) ids.push_back(id);
  }
  return ids;
}
