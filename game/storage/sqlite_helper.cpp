// SQLite access for the game's three database files: open, run statements, read whole results as text.
#include "storage/sqlite_helper.h"

#include <sqlite3.h>

#include <utility>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"

namespace {

// A statement with its text values bound; finalised when it goes out of scope.
class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql, const std::vector<std::string>& params) {
    code_ = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (code_ != SQLITE_OK) return;
    if (stmt_ == nullptr) return;  // only blanks or a comment: nothing to run
    for (size_t i = 0; i < params.size() && code_ == SQLITE_OK; ++i)
      code_ = sqlite3_bind_text(stmt_, static_cast<int>(i) + 1, params[i].c_str(),
                                static_cast<int>(params[i].size()), SQLITE_TRANSIENT);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return code_ == SQLITE_OK; }
  int code() const { return code_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int code_ = SQLITE_OK;
};

const char* errorText(sqlite3* db) { return db != nullptr ? sqlite3_errmsg(db) : "the database is not open"; }

// Prepares and binds the statement and steps it to its end, keeping the data rows when `rows` is given.
// Answers SQLITE_OK or the failing code, with the database's message in `message`.
int runStatement(sqlite3* db, const std::string& sql, const std::vector<std::string>& params, SqliteHelper::Rows* rows,
                 std::string& message) {
  if (db == nullptr) {
    message = errorText(db);
    return SQLITE_MISUSE;
  }
  Statement statement(db, sql, params);
  int code = statement.code();
  if (statement.ok() && statement.get() != nullptr) {
    sqlite3_stmt* stmt = statement.get();
    const int columns = sqlite3_column_count(stmt);
    while ((code = sqlite3_step(stmt)) == SQLITE_ROW) {
      if (rows == nullptr) continue;
      SqliteHelper::Row row;
      row.reserve(static_cast<size_t>(columns));
      for (int c = 0; c < columns; ++c) {
        // SQL NULL has no text: it reads as an empty cell.
        const unsigned char* text = sqlite3_column_text(stmt, c);
        row.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "",
                         static_cast<size_t>(sqlite3_column_bytes(stmt, c)));
      }
      rows->push_back(std::move(row));
    }
    if (code == SQLITE_DONE) code = SQLITE_OK;
  }
  message = errorText(db);
  return code;
}

bool isPlainName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!plain) return false;
  }
  return true;
}

}  // namespace

SqliteHelper::SqliteHelper(const std::string& fileName) { prepareTableInDB(fileName); }

SqliteHelper::~SqliteHelper() { closeDB(); }

void SqliteHelper::prepareTableInDB(const std::string& fileName) {
  const std::string path = engine::FileUtils::instance().getWritablePath() + fileName;
  // Never create the file: an empty database here would count as installed at every later launch
  // and hide the shipped copy for good.
  const int code = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
  if (code != SQLITE_OK) {
    sqlite3_close(db_);
    db_ = nullptr;
    ZS_LOG_ERROR("Open the Game Data Table falied\n");
  }
}

void SqliteHelper::closeDB() {
  if (db_ == nullptr) return;
  sqlite3_close(db_);
  db_ = nullptr;
}

bool SqliteHelper::executeSql(const std::string& sql, const std::vector<std::string>& textParams) {
  std::string message;
  const int code = runStatement(db_, sql, textParams, nullptr, message);
  if (code != SQLITE_OK) {
    ZS_LOG_ERROR("insert a record into the table failed\n");
    ZS_LOG_ERROR("reason: %d, Error Message: %s \n", code, message.c_str());
    return false;
  }
  ZS_LOG_DEBUG("insert succeed");
  return true;
}

SqliteHelper::Rows SqliteHelper::readRecord(const std::string& sql, const std::vector<std::string>& textParams) {
  Rows rows;
  std::string message;
  const int code = runStatement(db_, sql, textParams, &rows, message);
  if (code != SQLITE_OK) {
    ZS_LOG_ERROR("read table failed");
    ZS_LOG_ERROR("reason: %d, Error Message: %s \n", code, message.c_str());
    return {};
  }
  ZS_LOG_DEBUG("read table succeed");
  return rows;
}

void SqliteHelper::clearTable(const std::string& table) {
  // Table names are the game's own constants; anything else is refused rather than spliced into SQL.
  bool done = false;
  if (db_ != nullptr && isPlainName(table)) {
    done = sqlite3_exec(db_, ("delete from " + table + " ;").c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  if (!done) {
    ZS_LOG_ERROR("clear table data failed\n");
    return;
  }
  ZS_LOG_DEBUG("clear table data succeed");
}

void SqliteHelper::openTransaction(bool begin) {
  if (db_ == nullptr) return;
  sqlite3_exec(db_, begin ? "begin;" : "commit;", nullptr, nullptr, nullptr);
}
