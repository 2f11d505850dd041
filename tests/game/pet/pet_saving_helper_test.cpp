// Tests of the pets' save rows: the stage pets' text both ways and a pet's level.
#include "pet/pet_saving_helper.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "game/pet/models_fixture.h"
#include "pet/pet_manager.h"
#include "support/test_env.h"

using models_test::cell;
using models_test::exec;

namespace {

// Each test gets a pet manager that is initialised only after the base set-up and loadConfig()
// have run. Keep that order, since the tests write through the manager and read the result back
// from saving.db.
class PetSavingHelperTest : public models_test::ModelsTest {
 protected:
  void SetUp() override {
    ModelsTest::SetUp();
    loadConfig();
    PetManager::petMgr()->init();
  }
};

TEST_F(PetSavingHelperTest, StagePetsAreWrittenJoinedByCommasWithNoSpaceAndNoTrailingComma) {
  struct Case {
    std::vector<int> ids;
    const char* text;
  };
  // setCurPets() writes through to the save at once, so the cell is read straight after it. A row
  // count that stays at 1 shows that the row is rewritten and not added to.
  for (const Case& c : {Case{{3, 7}, "3,7"}, Case{{}, ""}, Case{{5}, "5"}, Case{{1, 3, 9, 12}, "1,3,9,12"}}) {
    PetManager::petMgr()->setCurPets(c.ids);
    EXPECT_EQ(cell("saving.db", "select pets from save_cur_pets where id = 1"), c.text);
    EXPECT_EQ(cell("saving.db", "select count(*) from save_cur_pets"), "1");
  }
}

TEST_F(PetSavingHelperTest, StagePetsTextIsReadBackDroppingOnlyAnEmptyOrZeroLastPiece) {
  struct Case {
    const char* text;
    std::vector<int> ids;
  };
  // Only the last piece can be dropped: "3,7," loses its empty tail and "0" becomes no pets, while
  // the 0 in "0,5" stays and the empty middle of "3,,7" is read as 0.
  for (const Case& c : {Case{"3,7", {3, 7}}, Case{"3,7,", {3, 7}}, Case{"0", {}}, Case{"", {}}, Case{"5", {5}},
                        Case{"0,5", {0, 5}}, Case{"3,,7", {3, 0, 7}}}) {
    SCOPED_TRACE(c.text);
    exec("saving.db", std::string("update save_cur_pets set pets = '") + c.text + "' where id = 1;");
    EXPECT_EQ(PetSavingHelper::getCurActivePets(), c.ids);
  }
}

TEST_F(PetSavingHelperTest, LostStagePetsRowComesBackAsTheShippedOneWithALoggedMessage) {
  test_support::TempDir resources;
  std::filesystem::create_directories(resources.path() + "data");
  models_test::execSql(resources.path() + "data/saving.db", models_test::kSavingSql);
  // The shipped copy gets pets of its own, so the 2,4 read below can only have come from it.
  models_test::execSql(resources.path() + "data/saving.db", "update save_cur_pets set pets = '2,4';");
  engine::FileUtils::instance().setResourceRoot(resources.path());
  exec("saving.db", "delete from save_cur_pets;");

  engine::LogCapture log;
  EXPECT_EQ(PetSavingHelper::getCurActivePets(), (std::vector<int>{2, 4}));
  EXPECT_TRUE(log.contains("save_cur_pets"));
  EXPECT_EQ(cell("saving.db", "select pets from save_cur_pets where id = 1"), "2,4");

  // With nothing shipped either, no pets are chosen.
  test_support::TempDir noResources;
  engine::FileUtils::instance().setResourceRoot(noResources.path());
  // The first read put the row back into the save, so it has to be deleted again before the second
  // one.
  exec("saving.db", "delete from save_cur_pets;");
  EXPECT_TRUE(PetSavingHelper::getCurActivePets().empty());
}

TEST_F(PetSavingHelperTest, EmptyStagePetsTextIsAChoiceNotALostRow) {
  engine::LogCapture log;
  EXPECT_TRUE(PetSavingHelper::getCurActivePets().empty());
  EXPECT_FALSE(log.contains("save_cur_pets"));
}

// Pet 3 keeps its level 1 while pet 4 goes from 0 to 2, which shows that the write is bound to one
// id.
TEST_F(PetSavingHelperTest, LevelIsWrittenAndReadBackForThatPetOnly) {
  PetData pet = PetSavingHelper::getPetState(4);
  EXPECT_EQ(pet.kind, 4);
  EXPECT_EQ(pet.color, 4);
  EXPECT_EQ(pet.level, 0);
  pet.level = 2;
  PetSavingHelper::setPetState(pet);
  EXPECT_EQ(PetSavingHelper::getPetState(4).level, 2);
  EXPECT_EQ(PetSavingHelper::getPetState(3).level, 1);
  EXPECT_EQ(cell("saving.db", "select level from save_pets where id = 4"), "2");
}

}  // namespace
