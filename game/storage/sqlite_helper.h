// One connection to one of the game's database files in the writable directory; every statement goes through it.
#pragma once

#include <string>
#include <vector>

struct sqlite3;

// Each operation opens its own helper on the stack and lets it close the file when it goes out of scope,
// so nothing stays open between operations. Failures are logged, never thrown.
class SqliteHelper final {
 public:
  using Row = std::vector<std::string>;
  using Rows = std::vector<Row>;

  // Opens writable directory + fileName (such as "saving.db"); on failure the handle stays null.
  explicit SqliteHelper(const std::string& fileName);
  ~SqliteHelper();
  SqliteHelper(const SqliteHelper&) = delete;
  SqliteHelper& operator=(const SqliteHelper&) = delete;

  bool isOpen() const { return db_ != nullptr; }
  void closeDB();

  // Runs a statement that returns no rows. Every '?' in the text is bound, in order, to one of the
  // text values, so text that comes from outside never becomes part of the SQL itself.
  // Returns true on success (callers may ignore it: a failure is logged).
  bool executeSql(const std::string& sql, const std::vector<std::string>& textParams = {});

  // Runs a query and answers its data rows, each the cell texts in column order (SQL NULL reads as "").
  // An error is logged and answers no rows.
  Rows readRecord(const std::string& sql, const std::vector<std::string>& textParams = {});

  void clearTable(const std::string& table);
  void openTransaction(bool begin);

 private:
  void prepareTableInDB(const std::string& fileName);

  sqlite3* db_ = nullptr;
};
