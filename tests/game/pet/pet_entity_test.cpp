// Tests of one pet: energy bounds and notices, the full-energy guide event, upgrades paid in food or diamonds.
#include "pet/pet_entity.h"

#include <gtest/gtest.h>

#include "economy/user_info.h"
#include "engine/core/log.h"
#include "game/pet/models_fixture.h"
#include "game/pet/pet_test_views.h"
#include "guide/guide_mgr.h"
#include "pet/pet_manager.h"

using models_test::cell;
using models_test::exec;
using models_test::JournalPetView;

namespace {

constexpr int kRat = 1;  // owned, level 1: energy 10, upgrade 250 food

class PetEntityTest : public models_test::ModelsTest {
 protected:
  void SetUp() override {
    ModelsTest::SetUp();
    // A guide that starts on the full-energy event and waits for an end event the tests never raise.
    exec("config.db", "insert into guide values(40, 0, 32, 99, 0, 0, 0, '0,0,0,0', 0, 0, 0, '', '');");
    loadConfig();
    PetManager::petMgr()->init();
    PetManager::petMgr()->addView(&view);
  }
  void TearDown() override { PetManager::petMgr()->removeView(&view); }

  static PetEntity* pet(int id) { return PetManager::petMgr()->getPetById(id); }
  static void purse(int food, int diamond) {
    UserInfo::theInfo()->setFood(food);
    UserInfo::theInfo()->setDiamond(diamond);
  }

  std::vector<std::string> journal;
  JournalPetView view{"v", &journal};
};

TEST_F(PetEntityTest, EnergyIsKeptWithinZeroAndTheMaximumAndEveryChangeIsReported) {
  struct Case {
    int start;
    int set;
    int stored;
  };
  for (const Case& c : {Case{3, -5, 0}, Case{3, 20, 10}, Case{3, 7, 7}, Case{3, 3, 3}, Case{0, 10, 10}}) {
    pet(kRat)->setEnergy(c.start);
    journal.clear();
    pet(kRat)->setEnergy(c.set);
    EXPECT_EQ(pet(kRat)->getEnergy(), c.stored);
    // Also when nothing changed: views redraw on every report.
    EXPECT_EQ(journal, (std::vector<std::string>{"v energy 1 " + std::to_string(c.start) + "->" +
                                                 std::to_string(c.stored)}));
  }
}

TEST_F(PetEntityTest, FullEnergyRaisesTheGuideEventAndLessDoesNot) {
  pet(kRat)->setEnergy(9);
  EXPECT_EQ(GuideMgr::theMgr()->getCurrentGuide(), 0);
  pet(kRat)->setEnergy(25);
  EXPECT_EQ(GuideMgr::theMgr()->getCurrentGuide(), 40);
}

TEST_F(PetEntityTest, ReleasingASkillEmptiesTheEnergy) {
  for (int id : {3, 12}) {  // the tiger releases at once; the pig has no effect at all
    pet(id)->setEnergy(10);
    pet(id)->useNoTargetSkill();
    EXPECT_EQ(pet(id)->getEnergy(), 0);
  }
  pet(kRat)->setEnergy(10);
  pet(kRat)->useToPetSkill(3);  // a hook the rat does not use: only the energy is spent
  EXPECT_EQ(pet(kRat)->getEnergy(), 0);
}

TEST_F(PetEntityTest, UpgradeIsPaidWhollyInFoodOrWhollyInDiamonds) {
  struct Case {
    const char* what;
    int food;
    int diamond;
    bool can;
    int foodAfter;
    int diamondAfter;
  };
  // Cost 250 food, 100 food per diamond: 2 diamonds (truncated) stand in for the food.
  const Case cases[] = {
      {"food exactly the cost", 250, 9, true, 0, 9},
      {"more food than the cost", 400, 9, true, 150, 9},
      {"food short by one, two diamonds", 249, 2, true, 249, 0},
      {"food short, one diamond", 249, 1, false, 249, 1},
      {"nothing", 0, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exec("saving.db", "update save_pets set level = 1 where id = 1;");
    PetManager::petMgr()->init();
    purse(c.food, c.diamond);
    pet(kRat)->setEnergy(5);
    engine::LogCapture log;

    EXPECT_EQ(pet(kRat)->canUpgrade(), c.can);
    pet(kRat)->upgrade();
    EXPECT_EQ(UserInfo::theInfo()->getFood(), c.foodAfter);
    EXPECT_EQ(UserInfo::theInfo()->getDiamond(), c.diamondAfter);
    const int level = c.can ? 2 : 1;
    EXPECT_EQ(pet(kRat)->getPetData().level, level);
    EXPECT_EQ(cell("saving.db", "select level from save_pets where id = 1"), std::to_string(level));
    EXPECT_EQ(log.contains("GameDataAnalysis::consumeDiamond name: shengji_rat cost: 2"),
              c.can && c.food < 250);
    if (c.can) {
      EXPECT_EQ(pet(kRat)->getPetData().maxEnergy, 12) << "level 2 values";
      EXPECT_EQ(pet(kRat)->getPetData().upgradeCost, 500);
      EXPECT_EQ(pet(kRat)->getEnergy(), 0) << "an upgrade empties the energy";
      PetManager::petMgr()->init();  // the next start reads the level back
      EXPECT_EQ(pet(kRat)->getPetData().level, 2);
      EXPECT_TRUE(pet(kRat)->isOwned());
    }
  }
}

TEST_F(PetEntityTest, PetAtItsHighestLevelOrNotOwnedNeverUpgrades) {
  exec("saving.db", "update save_pets set level = 3 where id = 1;");
  PetManager::petMgr()->init();
  purse(100000, 100000);
  EXPECT_TRUE(pet(kRat)->isMaxLevel());
  EXPECT_FALSE(pet(kRat)->canUpgrade());
  pet(kRat)->upgrade();
  EXPECT_EQ(pet(kRat)->getPetData().level, 3);
  EXPECT_EQ(UserInfo::theInfo()->getFood(), 100000);

  EXPECT_FALSE(pet(2)->canUpgrade()) << "pet 2 is not owned";
  pet(2)->upgrade();
  EXPECT_FALSE(pet(2)->isOwned());
  EXPECT_EQ(cell("saving.db", "select level from save_pets where id = 2"), "0");
}

TEST_F(PetEntityTest, SomePetToUpgradeWalksOnlyTheOwnedPets) {
  purse(0, 0);
  EXPECT_FALSE(PetManager::petMgr()->hasPetToUpgrade());
  purse(250, 0);
  EXPECT_TRUE(PetManager::petMgr()->hasPetToUpgrade());
  // Owned pets all at the top: food does not help, and pets not owned never count.
  exec("saving.db", "update save_pets set level = 3 where level > 0;");
  PetManager::petMgr()->init();
  EXPECT_FALSE(PetManager::petMgr()->hasPetToUpgrade());
}

}  // namespace
