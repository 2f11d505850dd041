// SQL scripts run on test database files through sqlite directly.
#include "support/sql_script.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/file_utils.h"

namespace test_support {

std::string writablePath(const std::string& name) {
  return engine::FileUtils::instance().getWritablePath() + name;
}

void runSqlScript(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails, and it must still be closed;
    // closing null does nothing.
    sqlite3_close(db);
    FAIL() << "cannot open " << path;
  }
  char* error = nullptr;
  const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The message is copied because its buffer is released on the next line.
  const std::string message = error != nullptr ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  // A failed ASSERT returns at once, so it waits until the error text and the handle are released.
  ASSERT_EQ(code, SQLITE_OK) << message << "\n" << sql;
}

void runSqlOnWritable(const std::string& name, const std::string& sql) { runSqlScript(writablePath(name), sql); }

}  // namespace test_support
