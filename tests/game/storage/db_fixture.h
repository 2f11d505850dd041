// Small database fixtures for the storage tests: files built from SQL text in the writable directory.
#pragma once


#include <cstdio>
#include <filesystem>
#include <string>

#include "support/sql_script.h"
#include "support/test_env.h"

namespace storage_fixture {

using test_support::writablePath;

// Creates (or recreates) writable-dir/name from the SQL; fails the test on any SQL error.
inline void makeDb(const std::string& name, const std::string& sql) {
  const std::string path = writablePath(name);
  std::remove(path.c_str());
  test_support::runSqlScript(path, sql);
}

// Copies a built database from the resource root's data/ into the writable directory.
inline void copyShipped(const std::string& name) {
  std::filesystem::copy_file(test_support::assetsDir() + "data/" + name, writablePath(name),
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace storage_fixture
