// Reads a one-row save table, restoring the shipped starting row when the player's copy has lost it.
#include "economy/save_row.h"

#include "engine/core/file_utils.h"
#include "engine/core/log.h"

namespace {

bool isUsable(const SqliteHelper::Rows& rows, std::size_t columns) {
  if (rows.empty() || rows.front().size() < columns) return false;
  const SqliteHelper::Row& row = rows.front();
  for (std::size_t i = 1; i < row.size(); ++i) {
    if (!row[i].empty()) return true;
  }
  return false;
}

}  // namespace

SqliteHelper::Row readSaveRowOrShipped(const std::string& table, std::size_t columns, const std::string& ownQuery) {
  const std::string query = ownQuery.empty() ? "select * from " + table : ownQuery;
  {
    SqliteHelper db("saving.db");
    SqliteHelper::Rows rows = db.readRecord(query);
    if (isUsable(rows, columns)) return rows.front();
  }
  ZS_LOG_WARN("%s has no saved row; starting from a new player's values", table.c_str());

  const engine::FileUtils& files = engine::FileUtils::instance();
  const std::string shipped = files.fullPathForFilename("data/saving.db");
  if (!files.isFileExist(shipped)) {
    ZS_LOG_WARN("%s: the shipped data/saving.db is missing", table.c_str());
    return {};
  }
  SqliteHelper db("saving.db");
  // The resource path comes from outside the code, so it travels as a bound value.
  if (!db.executeSql("attach database ? as shipped;", {shipped})) return {};
  // An empty row would otherwise sit beside the restored one.
  db.executeSql("delete from " + table + ";");
  db.executeSql("insert into " + table + " select * from shipped." + table + " where id = 1;");
  db.executeSql("detach database shipped;");
  SqliteHelper::Rows rows = db.readRecord(query);
  if (isUsable(rows, columns)) return rows.front();
  ZS_LOG_WARN("%s: the shipped save has no starting row either", table.c_str());
  return {};
}
