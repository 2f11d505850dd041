// The stage save row in saving.db: the top stage, read at launch and written when it rises.
#include "stage/stage_saving_helper.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "stage/stage_data_mgr.h"
#include "storage/sqlite_helper.h"

namespace {
// Copies topStage between the stage progress and one table row, with a database helper opened for
// each call. Load before the first save, or the row takes whatever topStage holds at that moment.
constexpr const char* kSavingDb = "saving.db";
}  // namespace

bool StageSavingHelper::readColumn(std::size_t index, int& value) {
  SqliteHelper helper(kSavingDb);
  const SqliteHelper::Rows rows = helper.readRecord("select * from save_cur_stage");
  if (rows.empty() || rows.front().size() <= index) {
    ZS_LOG_ERROR("save_cur_stage has no column %zu: keeping %d", index, value);
    return false;
  }
  // Text that does not start with a number reads as 0, so it replaces value instead of keeping it.
  value = std::atoi(rows.front()[index].c_str());
  return true;
}

void StageSavingHelper::writeColumn(const char* format, int value) {
  // The finished statement must fit in 95 characters; snprintf cuts off the rest.
  char sql[96];
  std::snprintf(sql, sizeof sql, format, value);
  SqliteHelper helper(kSavingDb);
  helper.executeSql(sql);
  helper.closeDB();
}

void StageSavingHelper::LoadLastSavedStageData() { readColumn(1, StageDataMgr::theMgr()->topStage); }

void StageSavingHelper::saveCurStageData() {
  writeColumn("update save_cur_stage set top_stage = %d where id = 1;", StageDataMgr::theMgr()->topStage);
}
