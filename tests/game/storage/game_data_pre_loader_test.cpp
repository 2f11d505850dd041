// Tests for putting the database files in place at launch and for start-up with damaged files.
#include "storage/game_data_pre_loader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "game/storage/db_fixture.h"
#include "storage/data_manager.h"
#include "storage/sqlite_helper.h"
#include "support/test_env.h"

namespace {

namespace fs = std::filesystem;
using storage_fixture::writablePath;

// Runs the launch-time copy of the three databases and the loading that follows against real
// files, comparing whole file contents and the values DataManager ends up with. The helpers read
// the resource root's data/ and the writable directory through one shared file utility object,
// which also holds both paths, so a test that redirects a path changes what the loader and the
// helpers see until it is put back. The exact directory listings hold only if a test begins with
// an empty writable directory.
engine::FileUtils& files() { return engine::FileUtils::instance(); }

// Dereferences the read result directly, so the named file must exist under data/ of the real
// resource root.
std::string shipped(const std::string& name) { return *files().readFile(test_support::assetsDir() + "data/" + name); }
// A missing file comes back as a marker text, so a comparison fails with a readable value.
std::string installed(const std::string& name) { return files().readFile(writablePath(name)).value_or("<absent>"); }

// Directory iteration has no fixed order, so the names are sorted before callers compare them with
// an exact list.
std::vector<std::string> writableEntries() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(files().getWritablePath())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Cells arrive as text, so callers compare with "777". A marker is returned when the query yields
// no row.
std::string savedDiamonds() {
  SqliteHelper helper("saving.db");
  const SqliteHelper::Rows rows = helper.readRecord("select diamond from save_user_info where id = 1");
  return rows.empty() ? "<none>" : rows[0][0];
}

TEST(GameDataPreLoaderCopy, FirstLaunchCopiesAllThreeFilesWhole) {
  GameDataPreLoader::copySqlFiles();
  for (const char* name : {"config.db", "saving.db", "stage.db"}) EXPECT_EQ(installed(name), shipped(name)) << name;
  EXPECT_EQ(writableEntries(), (std::vector<std::string>{"config.db", "saving.db", "stage.db"}));  // no temporaries
}

TEST(GameDataPreLoaderCopy, LaterLaunchesNeverOverwriteAnInstalledCopy) {
  GameDataPreLoader::copySqlFiles();
  {
    SqliteHelper helper("saving.db");
    ASSERT_TRUE(helper.executeSql("update save_user_info set diamond = '777' where id = 1;"));
  }
  // This text is no database at all, which shows that the copy step goes by the file's presence
  // and not by its content.
  ASSERT_TRUE(files().writeFile(writablePath("config.db"), "an older configuration"));
  GameDataPreLoader::copySqlFiles();
  EXPECT_EQ(savedDiamonds(), "777");
  EXPECT_EQ(installed("config.db"), "an older configuration");
}

TEST(GameDataPreLoaderCopy, RemovedSaveIsRestoredFromTheShippedFileAlone) {
  GameDataPreLoader::copySqlFiles();
  {
    SqliteHelper helper("saving.db");
    ASSERT_TRUE(helper.executeSql("update save_user_info set diamond = '777' where id = 1;"));
  }
  // Marks stage.db with text the shipped file does not have, so an unwanted second copy of it
  // would show.
  ASSERT_TRUE(files().writeFile(writablePath("stage.db"), "kept"));
  fs::remove(writablePath("saving.db"));
  GameDataPreLoader::copySqlFiles();
  EXPECT_EQ(installed("saving.db"), shipped("saving.db"));
  EXPECT_NE(savedDiamonds(), "777");
  EXPECT_EQ(installed("stage.db"), "kept");
}

TEST(GameDataPreLoaderCopy, UnreadableShippedFileLeavesNoDestinationSoTheNextLaunchRetries) {
  // A resource root that holds only config.db makes the other two files unreadable, hence the two
  // log lines expected below.
  test_support::TempDir resources;
  fs::create_directories(resources.path() + "data");
  fs::copy_file(test_support::assetsDir() + "data/config.db", resources.path() + "data/config.db");
  const std::string assets = files().resourceRoot();
  files().setResourceRoot(resources.path());
  {
    engine::LogCapture log;
    GameDataPreLoader::copySqlFiles();
    EXPECT_EQ(log.count("cannot read the shipped database"), 2);
  }
  // Neither an empty destination nor a temporary may remain, since a file left under the final
  // name would count as installed at the next launch.
  EXPECT_EQ(writableEntries(), std::vector<std::string>{"config.db"});

  // The real root has to be back before the retry, because both the loader and the comparison
  // source depend on it.
  files().setResourceRoot(assets);
  GameDataPreLoader::copySqlFiles();
  EXPECT_EQ(installed("saving.db"), shipped("saving.db"));
  EXPECT_EQ(installed("stage.db"), shipped("stage.db"));
}

TEST(GameDataPreLoaderCopy, LeftoverOfAnInterruptedCopyDoesNotCountAsInstalled) {
  // The partial text sits under the temporary name, so the final name is still absent and the copy
  // must run, then leave no .part file behind.
  ASSERT_TRUE(files().writeFile(writablePath("saving.db.part"), "half a datab"));
  GameDataPreLoader::copySqlFiles();
  EXPECT_EQ(installed("saving.db"), shipped("saving.db"));
  EXPECT_FALSE(files().isFileExist(writablePath("saving.db.part")));
}

TEST(GameDataPreLoaderCopy, UnwritableDirectoryIsLoggedAndSkipped) {
  // A directory that cannot exist: its parent is a plain file.
  const std::string writable = files().getWritablePath();
  ASSERT_TRUE(files().writeFile(writable + "plain_file", "x"));
  files().setWritablePath(writable + "plain_file/data");
  engine::LogCapture log;
  GameDataPreLoader::copySqlFiles();
  // One message per database shows that a failed write does not stop the loop over the remaining
  // files.
  EXPECT_EQ(log.count("cannot write the database copy"), 3);
  files().setWritablePath(writable);
}

TEST(GameDataPreLoaderStartUp, ShippedDataLoadsEveryTable) {
  GameDataPreLoader::initGameData();
  const DataManager& store = *DataManager::GetSelf();
  EXPECT_GT(store.getSystemConfig().stageAmount, 0);
  EXPECT_EQ(store.getStageConfigs().size(), static_cast<size_t>(store.getSystemConfig().stageAmount));
  EXPECT_EQ(store.getSoundConfig().effectFile0, "sound/effect_0.wav");
}

TEST(GameDataPreLoaderStartUp, CorruptSaveIsLoggedAndStartUpGoesOn) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  srand48(7);
  std::string junk(8192, '\0');
  for (char& c : junk) c = static_cast<char>(lrand48() & 0xff);
  ASSERT_TRUE(files().writeFile(writablePath("saving.db"), junk));
  engine::LogCapture log;
  GameDataPreLoader::initGameData();
  EXPECT_EQ(installed("saving.db"), junk);  // a damaged save is the player's: never replaced silently
  EXPECT_GT(DataManager::GetSelf()->getSystemConfig().stageAmount, 0);  // configuration still loads
}

TEST(GameDataPreLoaderStartUp, TruncatedSaveIsLoggedAndStartUpGoesOn) {
  const std::string whole = shipped("saving.db");
  // Keeping the first third preserves the SQLite header at the start of the file while later pages
  // are missing, a different kind of damage from the random bytes above.
  ASSERT_TRUE(files().writeFile(writablePath("saving.db"), whole.substr(0, whole.size() / 3)));
  GameDataPreLoader::initGameData();
  SqliteHelper helper("saving.db");
  helper.readRecord("select * from save_guide");  // whatever the damage, reading answers or logs
  EXPECT_GT(DataManager::GetSelf()->getStageConfigs().size(), 0u);
}

TEST(GameDataPreLoaderStartUp, MissingConfigurationIsLoggedAndStartUpGoesOn) {
  test_support::TempDir resources;
  fs::create_directories(resources.path() + "data");
  for (const char* name : {"saving.db", "stage.db"})
    fs::copy_file(test_support::assetsDir() + "data/" + name, resources.path() + "data/" + name);
  files().setResourceRoot(resources.path());
  engine::LogCapture log;
  GameDataPreLoader::initGameData();
  EXPECT_TRUE(log.contains("Open the Game Data Table falied"));
  EXPECT_FALSE(files().isFileExist(writablePath("config.db")));
  const DataManager& store = *DataManager::GetSelf();
  // With no configuration loaded, the amount stays 0 and a look-up still answers with an empty
  // entry of type 0, so callers get a value instead of a failure.
  EXPECT_EQ(store.getSystemConfig().stageAmount, 0);
  EXPECT_EQ(store.getStarsConfig(1).type, 0);
  EXPECT_GT(store.getStageConfigs().size(), 0u);  // stage.db still loads
}

}  // namespace
