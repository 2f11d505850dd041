// The pre-stage selection: what each slot may offer, how a slot change is taken in, and handing the pets to the stage.
#include "pet/pre_stage_model.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/pet/models_fixture.h"
#include "pet/pet_manager.h"

using models_test::cell;
using models_test::exec;

namespace {

class PreStageModelTest : public models_test::ModelsTest {
 protected:
  // The player owns exactly these pets.
  void own(const std::vector<int>& ids) {
    exec("saving.db", "update save_pets set level = 0;");
    for (int id : ids) exec("saving.db", "update save_pets set level = 1 where id = " + std::to_string(id) + ";");
    loadConfig();
    PetManager::petMgr()->init();
    model()->init();
  }
  static PreStageModel* model() { return PreStageModel::theModel(); }
};

// Records which pets the slots gave up, in the order the views heard of it.
struct JournalSlot : IPreStageView {
  JournalSlot(std::vector<std::pair<int, int>>* journal, int name) : journal(journal), name(name) {}
  void onPetSelect(int petId) override { journal->push_back({name, petId}); }
  std::vector<std::pair<int, int>>* journal;
  int name;
};

TEST_F(PreStageModelTest, EachSlotOffersEmptyTheFreePetsAndItsOwnPet) {
  own({2, 5, 9});
  model()->selectPet(5, 0);
  model()->selectPet(0, 0);  // the three empty slots
  model()->selectPet(0, 0);
  model()->selectPet(0, 0);

  EXPECT_EQ(model()->getPetsCanSelect(5), (std::vector<int>{0, 2, 5, 9}));
  EXPECT_EQ(model()->getPetsCanSelect(0), (std::vector<int>{0, 2, 9}));
  EXPECT_EQ(model()->getSelected(), (std::vector<int>{5}));
}

TEST_F(PreStageModelTest, ChoosingAPetTakesItFromTheOtherSlotsAndGivingItUpReturnsIt) {
  own({2, 5, 9});
  model()->selectPet(5, 0);
  model()->selectPet(2, 0);  // slot 2 turns from empty to 2
  EXPECT_EQ(model()->getPetsCanSelect(5), (std::vector<int>{0, 5, 9}));
  EXPECT_EQ(model()->getPetsCanSelect(2), (std::vector<int>{0, 2, 9}));
  EXPECT_EQ(model()->getPetsCanSelect(0), (std::vector<int>{0, 9}));

  model()->selectPet(0, 2);  // and back to empty
  EXPECT_EQ(model()->getPetsCanSelect(0), (std::vector<int>{0, 2, 9}));
  EXPECT_EQ(model()->getSelected(), (std::vector<int>{5}));
}

TEST_F(PreStageModelTest, OnlyOwnedPetsEnterTheSelectionAndNeverTwice) {
  own({2, 5, 9});
  model()->selectPet(0, 0);
  model()->selectPet(4, 0);  // not owned
  model()->selectPet(13, 0);  // no such pet
  model()->selectPet(9, 0);
  model()->selectPet(9, 0);  // a second slot cannot hold it too
  EXPECT_EQ(model()->getSelected(), (std::vector<int>{9}));

  // A slot giving up a pet it never had in the selection changes nothing else.
  model()->selectPet(2, 5);
  EXPECT_EQ(model()->getSelected(), (std::vector<int>{9, 2}));
  EXPECT_EQ(model()->getPetsCanSelect(0), (std::vector<int>{0, 5}));
  EXPECT_EQ(model()->getSelected(), (std::vector<int>{2, 9})) << "kept ascending once a slot asks";
}

TEST_F(PreStageModelTest, EverySlotHearsOfEveryChangeInRegistrationOrderOnce) {
  own({2, 5, 9});
  std::vector<std::pair<int, int>> journal;
  JournalSlot first(&journal, 1);
  JournalSlot second(&journal, 2);
  model()->addView(&second);
  model()->addView(&first);
  model()->addView(&second);

  model()->selectPet(5, 2);
  EXPECT_EQ(journal, (std::vector<std::pair<int, int>>{{2, 2}, {1, 2}}));

  journal.clear();
  model()->removeView(&second);
  model()->selectPet(9, 5);
  EXPECT_EQ(journal, (std::vector<std::pair<int, int>>{{1, 5}}));
  model()->removeView(&first);
}

TEST_F(PreStageModelTest, InitForgetsTheSelection) {
  own({2, 5, 9});
  model()->selectPet(5, 0);
  model()->init();
  EXPECT_TRUE(model()->getSelected().empty());
  EXPECT_EQ(model()->getPetsCanSelect(0), (std::vector<int>{0, 2, 5, 9}));
}

TEST_F(PreStageModelTest, ConfirmingMakesTheSelectionTheSavedStagePetsWithEmptyEnergy) {
  own({2, 5, 9});
  PetManager* pets = PetManager::petMgr();
  pets->setCurPets({2, 5, 9});
  pets->addPetEnergy(2, 7);
  ASSERT_EQ(pets->getPetById(2)->getEnergy(), 7);

  model()->selectPet(9, 0);
  model()->selectPet(2, 0);
  model()->getPetsCanSelect(0);
  model()->confirmCurPets();

  EXPECT_EQ(pets->getCurPets(), (std::vector<int>{2, 9}));
  EXPECT_EQ(pets->getPetById(2)->getEnergy(), 0);
  EXPECT_EQ(cell("saving.db", "select pets from save_cur_pets where id = 1"), "2,9");
}

}  // namespace
