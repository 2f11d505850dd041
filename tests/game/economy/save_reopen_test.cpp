// After a seeded run of random model operations, a fresh process launching on the same saving.db
// restores exactly the state the models held in memory.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sound_mgr.h"
#include "economy/goods_mgr.h"
#include "economy/package_model.h"
#include "economy/prop_manager.h"
#include "economy/user_info.h"
#include "engine/core/file_utils.h"
#include "game/economy/frames.h"
#include "game/economy/model_db_fixture.h"
#include "guide/guide_mgr.h"
#include "pet/pet_entity.h"
#include "pet/pet_manager.h"
#include "ranking/ranking_model.h"
#include "stage/stage_data_mgr.h"
#include "storage/game_data_pre_loader.h"
#include "storage/goods_data.h"
#include "storage/time_util.h"

// Checks that saving.db alone carries the models' state across a process restart. The parent test
// drives the model singletons with seeded random operations, takes a JSON snapshot, then spawns
// its own executable filtered to the disabled test, which launches on the same writable directory
// and writes its own snapshot to a file. The directory, clock and output path travel as
// environment variables, so environ has to be handed to the child. Both processes build the
// snapshot with the same function, so the two JSON values can be compared whole.
extern char** environ;

namespace {

constexpr long kLaunchTime = 1'750'000'000;

// Levels follow the order of getOwnedPetIds(). An owned id without an entity gives -1 instead of
// being skipped, so the positions still match the ids and such a gap shows up in the comparison.
std::vector<int> petLevels() {
  std::vector<int> levels;
  for (int id : PetManager::petMgr()->getOwnedPetIds()) {
    const PetEntity* pet = PetManager::petMgr()->getPetById(id);
    levels.push_back(pet != nullptr ? pet->getPetData().level : -1);
  }
  return levels;
}

// Everything of the models that lives in saving.db. The latest launch time is left
// out: every launch records its own.
nlohmann::json snapshot() {
  const UserInfo* info = UserInfo::theInfo();
  return {
      {"diamond", info->getDiamond()},
      {"food", info->getFood()},
      {"strength", info->getStrength()},
      {"runeStone", info->getRuneStone()},
      {"key", info->getKey()},
      {"firstPlay", info->isFirstPlay()},
      {"firstPlayTime", info->getFirstPlayTime()},
      {"strengthLastSaveTime", info->getStrengthLastSaveTime()},
      {"props", PropManager::propMgr()->getAmounts()},
      {"finishedGuides", GuideMgr::theMgr()->getFinishedGuides()},
      {"guidesEnabled", GuideMgr::theMgr()->isEnabled()},
      {"mute", SoundMgr::theMgr()->isMute()},
      {"ownedPets", PetManager::petMgr()->getOwnedPetIds()},
      {"petLevels", petLevels()},
      {"curPets", PetManager::petMgr()->getCurPets()},
      {"topStage", StageDataMgr::theMgr()->topStage},
      {"failState", StageDataMgr::theMgr()->failRecord.failState},
      {"rankingOpened", RankingModel::theModel()->isOpened()},
      {"myName", RankingModel::theModel()->getMyName()},
  };
}

// Both ends are included: pick(0, 19) is 0 + lrand48() % 20, so 0 to 19. high must not be below
// low, as high = low - 1 would take a remainder by zero.
int pick(int low, int high) { return low + static_cast<int>(lrand48() % (high - low + 1)); }

// One random operation of the kinds the game performs on these models.
void randomOperation(long& now) {
  UserInfo* info = UserInfo::theInfo();
  PropManager* props = PropManager::propMgr();
  // Both event tables hold 12 entries, which the pick(0, 11) indexes below rely on; adding an
  // entry means raising the bound too.
  static const int kStartEvents[] = {2, 10, 20, 31, 32, 33, 34, 60, 70, 72, 80, 81};
  static const int kEndEvents[] = {21, 30, 31, 32, 33, 34, 37, 71, 72, 81, 82, 91};
  // The range has to match the case labels: a new case 20 would not be drawn until the upper bound
  // is raised.
  switch (pick(0, 19)) {
    // The setter ranges start below zero on purpose of coverage: whatever value a setter settles
    // on in memory is the one the save must give back.
    case 0: info->setDiamond(pick(-10, 1000)); break;
    case 1: info->setFood(pick(-10, 5000)); break;
    case 2: info->setStrength(pick(-5, 60)); break;
    case 3: info->setRuneStone(pick(-2, 8)); break;
    case 4: info->setKey(pick(-1, 6)); break;
    case 5: info->consumeDiamond(pick(0, 120)); break;
    case 6: info->consumeStrength(); break;
    case 7: props->setPropItemAmount(pick(-1, 3), pick(0, 20)); break;
    case 8:
      // One use in four is free. The flag is cleared right after the use, so it cannot change
      // later operations.
      props->freeUse = pick(0, 3) == 0;
      props->usePropItem(pick(0, 2));
      props->freeUse = false;
      break;
    // Braced initialisers are evaluated left to right, so the three draws fall on the fields in a
    // fixed order for a given seed.
    case 9: GoodsMgr::theMgr()->addGoods(GoodsData{pick(0, 6), pick(0, 12), pick(0, 40)}); break;
    case 10: GuideMgr::theMgr()->startGuide(kStartEvents[pick(0, 11)]); break;
    case 11: GuideMgr::theMgr()->endGuide(kEndEvents[pick(0, 11)], 0); break;
    case 12: SoundMgr::theMgr()->setMute(pick(0, 1) == 1); break;
    case 13:
      // now belongs to the caller, so the clock moves only forward, by at most 1500 s a step, and
      // its last value becomes the child's launch time.
      now += pick(0, 1500);
      time_util::setFixedTime(now);
      info->onTick(1.0f);
      break;
    case 14: PackageModel::theModel()->buyPackage(pick(0, 6), {}); break;
    case 15: {
      std::vector<int> chosen;
      for (int id : PetManager::petMgr()->getOwnedPetIds()) {
        // At most four pets are chosen. The draw stands first in the condition, so one random
        // value is used per owned pet even after the fourth is taken.
        if (pick(0, 1) == 1 && chosen.size() < 4) chosen.push_back(id);
      }
      PetManager::petMgr()->setCurPets(chosen);
      break;
    }
    case 16: {
      const std::vector<int> owned = PetManager::petMgr()->getOwnedPetIds();
      // Without this exit an empty list would call pick(0, -1), a remainder by zero.
      if (owned.empty()) break;
      PetEntity* pet = PetManager::petMgr()->getPetById(owned[pick(0, static_cast<int>(owned.size()) - 1)]);
      if (pet != nullptr) pet->upgrade();
      break;
    }
    case 17: StageDataMgr::theMgr()->toNextStage(); break;
    case 18: StageDataMgr::theMgr()->failRecord.recordFailState(pick(0, 2) == 0); break;
    case 19: {
      // Names with quotes and SQL in them must come back unchanged.
      static const char* kNames[] = {"Ann", "O'Brien", "x'); drop table save_pets; --", "Zoë"};
      // A ranking that is already open keeps its name, so the name is drawn only when it is really
      // used.
      if (!RankingModel::theModel()->isOpened()) RankingModel::theModel()->initFirstOpenRanking(kNames[pick(0, 3)]);
      break;
    }
  }
}

// Launches in a new process of this test program on the same writable directory and answers what
// its models hold after the launch.
nlohmann::json launchInFreshProcess(long now) {
  const std::string dir = engine::FileUtils::instance().getWritablePath();
  const std::string out = dir + "reopened.json";
  // The last argument makes setenv overwrite, so each seed's child sees its own clock and not that
  // of the seed before.
  setenv("ZS_REOPEN_DIR", dir.c_str(), 1);
  setenv("ZS_REOPEN_TIME", std::to_string(now).c_str(), 1);
  setenv("ZS_REOPEN_OUT", out.c_str(), 1);

  std::string self(4096, '\0');
  // readlink adds no terminator and returns the number of bytes written, hence the resize to n
  // below. On failure n is -1 and the path becomes empty, so the spawn fails as well.
  const ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
  EXPECT_GT(n, 0);
  self.resize(n > 0 ? static_cast<size_t>(n) : 0);
  std::string filter = "--gtest_filter=DISABLED_ReopenedSave.*";
  // The DISABLED_ prefix keeps the dumping test out of ordinary runs; the filter alone would
  // select it without running it.
  std::string disabled = "--gtest_also_run_disabled_tests";
  char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, environ), 0);
  int status = 0;
  // Waiting for the child's end makes sure its output file is complete before it is read below.
  waitpid(pid, &status, 0);
  // A failed assertion gives a non-zero exit code and a crash ends the child by a signal, so both
  // conditions are needed.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;

  std::ifstream in(out);
  if (!in) {
    ADD_FAILURE() << "the fresh process wrote no " << out;
    return {};
  }
  return nlohmann::json::parse(in);
}

TEST(SaveReopenTest, FreshProcessRestoresTheStateOfTwoHundredRandomOperations) {
  for (long seed : {1L, 2L, 3L}) {
    model_fixture::installShipped();
    time_util::setFixedTime(kLaunchTime);
    GameDataPreLoader::intModels();

    srand48(seed);
    long now = kLaunchTime;
    for (int i = 0; i < 200; ++i) randomOperation(now);
    model_fixture::stepFrames(60);  // let delayed grants land, as the main loop would

    // Taken before the child starts, because the child launches on the same directory and records
    // its own launch time there.
    const nlohmann::json expected = snapshot();
    const nlohmann::json reopened = launchInFreshProcess(now);
    EXPECT_EQ(reopened["models"], expected) << "seed " << seed;
    // The login time is compared apart from the snapshot: the child runs on the fixed clock now,
    // so exactly that value must come back.
    EXPECT_EQ(reopened["lastLoginIn"], now) << "seed " << seed;
  }
  time_util::clearFixedTime();
}

// Run only by the test above, in its own process: the launch on the directory it names.
TEST(DISABLED_ReopenedSave, DumpsTheLaunchedModels) {
  const char* dir = std::getenv("ZS_REOPEN_DIR");
  const char* now = std::getenv("ZS_REOPEN_TIME");
  const char* out = std::getenv("ZS_REOPEN_OUT");
  ASSERT_TRUE(dir && now && out);
  // The directory and the clock have to be set before initGameData(), which loads the save and
  // records the launch time.
  engine::FileUtils::instance().setWritablePath(dir);
  time_util::setFixedTime(std::atol(now));
  GameDataPreLoader::initGameData();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the process exits.
  std::ofstream(out) << nlohmann::json{{"models", snapshot()}, {"lastLoginIn", UserInfo::theInfo()->getLastLoginIn()}}.dump();
}

}  // namespace
