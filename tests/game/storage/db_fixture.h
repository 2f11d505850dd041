// Small database fixtures for the storage tests: files built from SQL text in the writable directory.
#pragma once

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/file_utils.h"
#include "support/test_env.h"

namespace storage_fixture {

inline std::string writablePath(const std::string& name) {
  return engine::FileUtils::instance().getWritablePath() + name;
}

// Creates (or recreates) writable-dir/name from the SQL; fails the test on any SQL error.
inline void makeDb(const std::string& name, const std::string& sql) {
  const std::string path = writablePath(name);
  std::remove(path.c_str());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string message = error != nullptr ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(code, SQLITE_OK) << message;
}

// Copies a built database from the resource root's data/ into the writable directory.
inline void copyShipped(const std::string& name) {
  std::filesystem::copy_file(test_support::assetsDir() + "data/" + name, writablePath(name),
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace storage_fixture
