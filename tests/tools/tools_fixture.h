// Fixtures for the content-tool tests: stage files in memory, databases built from SQL, the shipped data.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "stage_text/stage_text.h"
#include "support/sql_script.h"
#include "support/test_env.h"

namespace tools_fixture {

using test_support::writablePath;

inline std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Creates (or recreates) a database file from SQL; fails the test on any SQL error.
inline void makeDb(const std::string& path, const std::string& sql) {
  std::remove(path.c_str());
  test_support::runSqlScript(path, sql);
}

// The shipped databases copied into the writable directory, as the game finds them after its first launch.
inline void copyShipped(const std::string& name) {
  std::filesystem::copy_file(test_support::assetsDir() + "data/" + name, writablePath(name),
                             std::filesystem::copy_options::overwrite_existing);
}

// A stage file's text from its settings and eight board rows (top row first).
inline std::string stageText(int id, const std::string& settings, const std::vector<std::string>& rows) {
  std::string text = "stage " + std::to_string(id) + "\n" + settings + "\nboard\n";
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

inline std::vector<std::string> uniformRows(const std::string& cell) {
  std::string row;
  for (int x = 0; x < 8; ++x) row += (x ? " " : "") + cell;
  return std::vector<std::string>(8, row);
}

// A stage.db at `path` holding the given stages and the shipped bonus tables.
inline void makeStageDb(const std::string& path, const std::vector<std::string>& stageTexts) {
  std::vector<StageText> stages;
  for (size_t i = 0; i < stageTexts.size(); ++i) {
    StageText stage;
    std::string error;
    ASSERT_TRUE(parseStageText(stageTexts[i], "fixture" + std::to_string(i + 1), stage, error)) << error;
    stages.push_back(stage);
  }
  std::string sql;
  std::string error;
  ASSERT_TRUE(buildCampaignSql(stages, sql, error)) << error;
  makeDb(path, readText(test_support::sourceDir() + "content/db/stage_bonus.sql") + sql);
}

}  // namespace tools_fixture
