// Tests for the one path every statement takes to SQLite: opening, statements, reads, failures.
#include "storage/sqlite_helper.h"

#include <gtest/gtest.h>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "game/storage/db_fixture.h"

namespace {

using storage_fixture::makeDb;
using storage_fixture::writablePath;
using Rows = SqliteHelper::Rows;

// Drives SqliteHelper against real database files and checks both what it returns and what it
// logs. The fixture rebuilds t.db with two rows before each of its tests, the second row holding
// NULLs. Writing tests keep their helper in an inner block and then read back through all(), which
// opens a new helper, so the result comes from the file and not from the connection that wrote it.
// The tests outside the fixture cover a missing file, a closed helper and a file that is no
// database.
class SqliteHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    makeDb("t.db",
           "CREATE TABLE save_x (id INTEGER PRIMARY KEY, name TEXT, level INTEGER);"
           "INSERT INTO save_x VALUES (1, 'first', 3), (2, NULL, NULL);");
  }
  Rows all() {
    SqliteHelper helper("t.db");
    return helper.readRecord("select * from save_x");
  }
};

TEST_F(SqliteHelperTest, ReadsRowsInOrderAsTextsWithNullAsEmpty) {
  engine::LogCapture log;
  EXPECT_EQ(all(), (Rows{{"1", "first", "3"}, {"2", "", ""}}));
  EXPECT_TRUE(log.contains("read table succeed"));
  SqliteHelper helper("t.db");
  EXPECT_TRUE(helper.readRecord("select * from save_x where id = 9").empty());
}

TEST_F(SqliteHelperTest, StatementWithASyntaxErrorLogsBothLinesAndChangesNothing) {
  engine::LogCapture log;
  {
    SqliteHelper helper("t.db");
    // The misspelt keyword is deliberate: the statement fails while being parsed, so no row is
    // touched.
    EXPECT_FALSE(helper.executeSql("update save_x set level = 9 wher id = 1;"));
  }
  EXPECT_TRUE(log.contains("insert a record into the table failed"));
  // Code 1 is SQLite's general error, and the quoted text is SQLite's own message passed on
  // unchanged.
  EXPECT_TRUE(log.contains("reason: 1, Error Message: near \"wher\": syntax error"));
  EXPECT_FALSE(log.contains("insert succeed"));
  EXPECT_EQ(all()[0][2], "3");
}

TEST_F(SqliteHelperTest, UpdateAndReplaceAreWritten) {
  engine::LogCapture log;
  {
    SqliteHelper helper("t.db");
    EXPECT_TRUE(helper.executeSql("update save_x set level = '7' where id = 1;"));
    // Row 2 already exists, so replace swaps it by primary key and the table keeps two rows.
    // SQLite takes the double-quoted word as text here.
    EXPECT_TRUE(helper.executeSql("replace into save_x values(2, \"two\", 5)"));
  }
  EXPECT_TRUE(log.contains("insert succeed"));
  EXPECT_EQ(all(), (Rows{{"1", "first", "7"}, {"2", "two", "5"}}));
}

TEST_F(SqliteHelperTest, BoundTextIsStoredAsItIsAndNeverRunAsSql) {
  // Pasted into a statement, the quote would end the text literal and the rest would empty the
  // table. Bound to the placeholder it is a single value, both when written and when searched for.
  const std::string hostile = "x'); delete from save_x; --\"";
  {
    SqliteHelper helper("t.db");
    EXPECT_TRUE(helper.executeSql("update save_x set name = ? where id = 1;", {hostile}));
    EXPECT_EQ(helper.readRecord("select id from save_x where name = ?", {hostile}), (Rows{{"1"}}));
  }
  const Rows rows = all();
  // Both rows must still be there before the first one is indexed.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][1], hostile);
}

TEST_F(SqliteHelperTest, QueryErrorLogsAndAnswersNoRows) {
  engine::LogCapture log;
  SqliteHelper helper("t.db");
  EXPECT_TRUE(helper.readRecord("select * from no_such_table").empty());
  EXPECT_TRUE(log.contains("read table failed"));
  EXPECT_FALSE(log.contains("read table succeed"));
}

TEST_F(SqliteHelperTest, ClearTableEmptiesItAndRefusesNamesThatAreNotPlain) {
  engine::LogCapture log;
  {
    SqliteHelper helper("t.db");
    // The name contains a semicolon and spaces, so it is refused with a log line and both rows
    // stay.
    helper.clearTable("save_x; drop table save_x");
    EXPECT_TRUE(log.contains("clear table data failed"));
  }
  EXPECT_EQ(all().size(), 2u);
  {
    SqliteHelper helper("t.db");
    helper.clearTable("save_x");
  }
  EXPECT_TRUE(log.contains("clear table data succeed"));
  EXPECT_TRUE(all().empty());
}

TEST_F(SqliteHelperTest, TransactionWrapsABatch) {
  {
    SqliteHelper helper("t.db");
    helper.openTransaction(true);
    for (int id = 3; id <= 50; ++id)
      helper.executeSql("insert into save_x values(" + std::to_string(id) + ", 'n', 0);");
    // Passing false ends the batch that true began. The 48 inserts and the two fixture rows make
    // 50, read by a new helper, so the batch has reached the file.
    helper.openTransaction(false);
  }
  EXPECT_EQ(all().size(), 50u);
}

TEST(SqliteHelperFile, MissingFileIsNotCreatedAndEveryStatementFails) {
  engine::LogCapture log;
  {
    SqliteHelper helper("absent.db");
    EXPECT_FALSE(helper.isOpen());
    EXPECT_TRUE(log.contains("Open the Game Data Table falied"));
    EXPECT_FALSE(helper.executeSql("create table a(x);"));
    EXPECT_TRUE(helper.readRecord("select 1").empty());
    helper.openTransaction(true);  // does nothing on a closed helper
  }
  EXPECT_TRUE(log.contains("insert a record into the table failed"));
  EXPECT_TRUE(log.contains("read table failed"));
  // SQLite's plain open call creates a missing file, so this guards the helper's choice not to: an
  // empty database left here would look like an installed one.
  EXPECT_FALSE(engine::FileUtils::instance().isFileExist(writablePath("absent.db")));
}

TEST(SqliteHelperFile, CloseTwiceIsHarmless) {
  makeDb("c.db", "CREATE TABLE a(x); INSERT INTO a VALUES (1);");
  SqliteHelper helper("c.db");
  EXPECT_TRUE(helper.isOpen());
  helper.closeDB();
  helper.closeDB();
  EXPECT_FALSE(helper.isOpen());
  // A closed helper answers a read with no rows, the same as one that never opened.
  EXPECT_TRUE(helper.readRecord("select * from a").empty());
}

TEST(SqliteHelperFile, FileOfRandomBytesFailsEveryQueryWithoutCrashing) {
  // These 3004 bytes have no SQLite header. SQLite may not notice that until the first statement
  // reads the file, so the failure is expected from the queries and not from opening.
  ASSERT_TRUE(engine::FileUtils::instance().writeFile(writablePath("junk.db"), std::string(3000, '\x5a') + "junk"));
  engine::LogCapture log;
  SqliteHelper helper("junk.db");
  EXPECT_TRUE(helper.readRecord("select * from save_x").empty());
  EXPECT_FALSE(helper.executeSql("update save_x set a = 1"));
  EXPECT_TRUE(log.contains("read table failed"));
}

}  // namespace
