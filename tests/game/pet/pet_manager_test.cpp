// Tests of the pet roster: what init builds, ownership, stage pets, energy routing and view notification.
#include "pet/pet_manager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"
#include "game/pet/models_fixture.h"
#include "game/pet/pet_test_views.h"
#include "pet/pet_saving_helper.h"
#include "support/test_env.h"

using models_test::cell;
using models_test::exec;
using models_test::JournalPetView;

namespace {

// The roster is built from the tables as they stand when initPets runs, so tests edit rows before
// calling it. They then check the manager from three sides: its getters, the journal written by
// the attached views, and the rows in saving.db.
class PetManagerTest : public models_test::ModelsTest {
 protected:
  PetManager* initPets() {
    loadConfig();
    PetManager::petMgr()->init();
    return PetManager::petMgr();
  }
};

TEST_F(PetManagerTest, RosterHoldsOpeningPetsInIdOrderWithOwnershipFromTheSaveRows) {
  PetManager* pets = initPets();
  EXPECT_EQ(pets->getPetCount(), 12);
  // The fixture inserts pet 5 into pets_res ahead of pet 1, so the ascending ids here and below
  // show that the roster does not simply follow the order of insertion.
  EXPECT_EQ(pets->getOwnedPetIds(), (std::vector<int>{1, 3, 9}));
  EXPECT_EQ(pets->getNotOwnedPetIds(), (std::vector<int>{2, 4, 5, 6, 7, 8, 10, 11, 12}));
  EXPECT_EQ(pets->getPetById(13), nullptr) << "pet 13 is not opening";
  EXPECT_FALSE(pets->ownedThisPet(13));

  const PetData& rat = pets->getPetById(1)->getPetData();
  EXPECT_EQ(rat.kind, 1);
  EXPECT_EQ(rat.color, 1);
  EXPECT_EQ(rat.slotImage, "pets/slot_1.png");
  EXPECT_EQ(rat.animationFile, "anim/pet_1.ExportJson");
  // Level 1 takes the first entry of each list in pets_common: 10 from '10,12,15', 4 from '4,6,8'
  // and 250 from '250,500,0'.
  EXPECT_EQ(rat.maxEnergy, 10);
  EXPECT_EQ(rat.skillPower, 4);
  EXPECT_EQ(rat.upgradeCost, 250);
  EXPECT_EQ(rat.maxLevel, 3);
  EXPECT_EQ(rat.skillTarget, 2);
  EXPECT_EQ(rat.price, 100);
  EXPECT_EQ(rat.energy, 0);
}

TEST_F(PetManagerTest, PetNotOwnedReadsLevelOneInMemoryAndKeepsZeroInItsSaveRow) {
  PetManager* pets = initPets();
  const PetData& ox = pets->getPetById(2)->getPetData();
  // The level alone does not show ownership in memory: pet 2 reads level 1 just as the owned pet 1
  // does, and only the owned flag tells them apart.
  EXPECT_EQ(ox.level, 1);
  EXPECT_FALSE(ox.owned);
  EXPECT_EQ(ox.maxEnergy, 10);
  EXPECT_EQ(cell("saving.db", "select level from save_pets where id = 2"), "0");
}

TEST_F(PetManagerTest, KindOutsideTheZodiacMapsToNoEntityAndEveryOperationTreatsThePetAsMissing) {
  // The values 0 and 13 lie just outside the valid kinds 1 to 12, and -1 covers negative numbers.
  for (int kind : {0, 13, -1}) {
    SCOPED_TRACE(kind);
    // The level is set to 1 so that the row would count as owned, leaving the bad kind as the only
    // reason for the pet to be missing.
    exec("saving.db", "update save_pets set kind = " + std::to_string(kind) + ", level = 1 where id = 5;");
    PetManager* pets = initPets();
    std::vector<std::string> journal;
    JournalPetView view("v", &journal);
    pets->addView(&view);
    // Pet 5 is named as a stage pet too, so that the energy call below is not ignored merely
    // because the pet was never chosen.
    pets->setCurPets({1, 5});

    EXPECT_EQ(pets->getPetById(5), nullptr);
    EXPECT_FALSE(pets->ownedThisPet(5));
    EXPECT_EQ(pets->getPetCount(), 11);
    EXPECT_EQ(pets->getOwnedPetIds(), (std::vector<int>{1, 3, 9}));
    pets->addNewPet(5);
    pets->addPetEnergy(5, 3);
    EXPECT_TRUE(journal.empty());
    pets->removeView(&view);
  }
}

TEST_F(PetManagerTest, MissingSaveRowIsRestoredFromTheShippedSaveWithALoggedMessage) {
  // The shipped save is the fixture as a new player gets it; the player's copy has lost pet 4's row.
  test_support::TempDir resources;
  // The path is joined without a separator, so path() has to end with one.
  std::filesystem::create_directories(resources.path() + "data");
  models_test::execSql(resources.path() + "data/saving.db", models_test::kSavingSql);
  engine::FileUtils::instance().setResourceRoot(resources.path());
  // Only the writable copy loses the row; the shipped file written above still has all twelve.
  exec("saving.db", "delete from save_pets where id = 4;");

  engine::LogCapture log;
  PetManager* pets = initPets();
  EXPECT_TRUE(log.contains("save_pets has no row for pet 4"));
  ASSERT_NE(pets->getPetById(4), nullptr);
  EXPECT_EQ(pets->getPetById(4)->getPetData().kind, 4);
  EXPECT_FALSE(pets->ownedThisPet(4));

  // The restored row takes later saves.
  pets->addNewPet(4);
  // If the file still lacked the row, cell would return "<no row>" here.
  EXPECT_EQ(cell("saving.db", "select level from save_pets where id = 4"), "1");
}

TEST_F(PetManagerTest, MissingSaveRowWithoutAShippedRowLeavesThePetOut) {
  test_support::TempDir emptyResources;
  engine::FileUtils::instance().setResourceRoot(emptyResources.path());
  exec("saving.db", "delete from save_pets where id = 4;");
  engine::LogCapture log;
  PetManager* pets = initPets();
  EXPECT_EQ(pets->getPetById(4), nullptr);
  EXPECT_TRUE(log.contains("pet 4"));
  EXPECT_EQ(pets->getPetCount(), 11) << "a pet that does not exist is not counted";
}

TEST_F(PetManagerTest, AddNewPetOwnsItSavesLevelOneThenTellsEveryViewOnceInOrder) {
  PetManager* pets = initPets();
  std::vector<std::string> journal;
  JournalPetView first("first", &journal);
  JournalPetView second("second", &journal);
  pets->addView(&first);
  pets->addView(&second);
  // Adding the same view again must neither double its notices nor move it behind the second view.
  pets->addView(&first);

  pets->addNewPet(4);
  EXPECT_TRUE(pets->ownedThisPet(4));
  EXPECT_EQ(pets->getPetById(4)->getPetData().level, 1);
  EXPECT_EQ(cell("saving.db", "select level from save_pets where id = 4"), "1");
  EXPECT_EQ(journal, (std::vector<std::string>{"first new pet", "second new pet"}));
  EXPECT_EQ(PetSavingHelper::getPetState(4).level, 1);

  journal.clear();
  pets->addNewPet(4);   // owned already
  pets->addNewPet(1);   // owned from the start
  // An unknown id must be ignored quietly, just like a pet that is owned already.
  pets->addNewPet(99);  // no such pet
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(pets->getPetById(1)->getPetData().level, 1);
}

// A view that looks into the save file at the moment it is told: the model must have saved first.
class SaveCheckingView : public IPetView {
 public:
  // The cell helper reads through its own connection, so it sees only what has been committed by
  // the time the view is told.
  void onNewPetAdd() override { levelSeen = cell("saving.db", "select level from save_pets where id = 7"); }
  // Stays empty if the view is never told, so a missing notice fails the test as well.
  std::string levelSeen;
};

TEST_F(PetManagerTest, ViewsHearOfANewPetOnlyAfterItIsSaved) {
  PetManager* pets = initPets();
  SaveCheckingView view;
  pets->addView(&view);
  pets->addNewPet(7);
  EXPECT_EQ(view.levelSeen, "1");
  pets->removeView(&view);
}

TEST_F(PetManagerTest, RemovedViewHearsNothingAndTheOthersKeepTheirOrder) {
  PetManager* pets = initPets();
  std::vector<std::string> journal;
  JournalPetView a("a", &journal), b("b", &journal), c("c", &journal);
  pets->addView(&a);
  pets->addView(&b);
  pets->addView(&c);
  pets->removeView(&b);
  // Removing a view that is no longer registered must change nothing.
  pets->removeView(&b);
  // Called directly with made-up values: the manager passes on what it is given, and the pet's own
  // energy plays no part.
  pets->petEnergyChanged(3, 1, 2);
  EXPECT_EQ(journal, (std::vector<std::string>{"a energy 3 1->2", "c energy 3 1->2"}));
}

TEST_F(PetManagerTest, EnergyGoesOnlyToPetsChosenForTheStage) {
  PetManager* pets = initPets();
  pets->setCurPets({1, 3});
  std::vector<std::string> journal;
  JournalPetView view("v", &journal);
  pets->addView(&view);

  pets->addPetEnergy(9, 5);  // owned, but not on the stage
  EXPECT_EQ(pets->getPetById(9)->getEnergy(), 0);
  EXPECT_TRUE(journal.empty());

  pets->addPetEnergy(3, 4);
  // Two portions of 4 make 8, which stays below the maximum of 10, so the sum is checked without
  // the upper limit cutting it.
  pets->addPetEnergy(3, 4);
  EXPECT_EQ(pets->getPetById(3)->getEnergy(), 8);
  EXPECT_EQ(journal, (std::vector<std::string>{"v energy 3 0->4", "v energy 3 4->8"}));
}

TEST_F(PetManagerTest, NewStageEmptiesEveryStagePetThroughTheViews) {
  PetManager* pets = initPets();
  pets->setCurPets({1, 3});
  pets->addPetEnergy(1, 6);
  pets->addPetEnergy(3, 2);
  std::vector<std::string> journal;
  JournalPetView view("v", &journal);
  // Attached only after the energy was given, so the journal holds nothing but the reports from
  // newStageInit.
  pets->addView(&view);

  pets->newStageInit();
  EXPECT_EQ(pets->getPetById(1)->getEnergy(), 0);
  EXPECT_EQ(pets->getPetById(3)->getEnergy(), 0);
  EXPECT_EQ(journal, (std::vector<std::string>{"v energy 1 6->0", "v energy 3 2->0"}));
}

TEST_F(PetManagerTest, StagePetsAreSavedAsTextAndRestoredAtTheNextStart) {
  PetManager* pets = initPets();
  pets->setCurPets({3, 9});
  EXPECT_EQ(cell("saving.db", "select pets from save_cur_pets where id = 1"), "3,9");
  // The value check above cannot show the storage type, because query turns every value into text,
  // so SQLite is asked for it directly.
  EXPECT_EQ(cell("saving.db", "select typeof(pets) from save_cur_pets where id = 1"), "text");
  pets->init();  // what the next start does
  EXPECT_EQ(pets->getCurPets(), (std::vector<int>{3, 9}));
}

}  // namespace
