// Goods: every kind reaches the model that owns it, with that model's bounds; unknown kinds grant nothing.
#include "economy/goods_mgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "economy/prop_manager.h"
#include "economy/user_info.h"
#include "game/economy/model_db_fixture.h"
#include "pet/pet_manager.h"
#include "stage/stage_data_mgr.h"
#include "storage/game_data_pre_loader.h"
#include "storage/goods_data.h"

namespace {

// The shipped databases and every model initialised, as at a first launch.
class GoodsMgrTest : public ::testing::Test {
 protected:
  // The files are replaced and loaded before the models are initialised, so each test starts from
  // the shipped balances and not from what an earlier test saved.
  void SetUp() override {
    model_fixture::installShipped();
    GameDataPreLoader::intModels();
  }
  UserInfo* info() { return UserInfo::theInfo(); }
};

TEST_F(GoodsMgrTest, EachKindGrantsToItsOwner) {
  // Goods are written as kind, id, amount; the id matters for props, where it picks the prop.
  // Expected values are computed from the balance before the grant, so most rows do not depend on
  // the shipped starting amounts.
  struct Case {
    const char* what;
    GoodsData goods;
    std::function<int()> read;
    std::function<int(int)> expected;  // from the value before the grant
  } cases[] = {
      {"diamonds", {0, 0, 100}, [this] { return info()->getDiamond(); }, [](int v) { return v + 100; }},
      {"food", {1, 0, 250}, [this] { return info()->getFood(); }, [](int v) { return v + 250; }},
      {"strength past the maximum", {2, 0, 2 * info()->getMaxStrength()}, [this] { return info()->getStrength(); },
       [this](int v) { return v + 2 * info()->getMaxStrength(); }},
      {"rune stones stop at five", {3, 0, 10}, [this] { return info()->getRuneStone(); }, [](int) { return 5; }},
      {"keys", {4, 0, 2}, [this] { return info()->getKey(); }, [](int v) { return v + 2; }},
      {"bomb props", {5, 2, 3}, [] { return PropManager::propMgr()->getPropItemAmount(2); },
       [](int v) { return v + 3; }},
      {"brush props", {5, 1, 1}, [] { return PropManager::propMgr()->getPropItemAmount(1); },
       [](int v) { return v + 1; }},
  };
  for (const Case& c : cases) {
    // The cases share the same models, so the balance is read again just before each grant.
    const int before = c.read();
    GoodsMgr::theMgr()->addGoods(c.goods);
    EXPECT_EQ(c.read(), c.expected(before)) << c.what;
  }
  // Strength from goods may exceed the maximum: twice the maximum was added and none of it was cut
  // off.
  EXPECT_GT(info()->getStrength(), info()->getMaxStrength());
  // The capped count is what reaches the save file, not the 10 that were granted.
  EXPECT_EQ(model_fixture::savedCell("save_user_info", "rune_stone"), "5");
}

TEST_F(GoodsMgrTest, PetGoodsAddTheNamedPet) {
  PetManager* pets = PetManager::petMgr();
  // Asking for a pet not yet owned keeps the test independent of which pets the shipped save
  // starts with.
  const std::vector<int> notOwned = pets->getNotOwnedPetIds();
  ASSERT_FALSE(notOwned.empty());
  // For kind 6 the second field is the pet's id.
  GoodsMgr::theMgr()->addGoods(GoodsData{6, notOwned.front(), 1});
  EXPECT_TRUE(pets->ownedThisPet(notOwned.front()));
}

TEST_F(GoodsMgrTest, ExtraStepsGiveStepsBackInTheRunningStage) {
  StageDataMgr* stage = StageDataMgr::theMgr();
  stage->setCurStep(1);
  const int leftBefore = stage->getLeftSteps();
  GoodsMgr::theMgr()->addGoods(GoodsData{7, 0, 3});
  // Extra steps are taken off the count of used steps, which may go below zero: 1 - 3 = -2, and
  // the steps left grow by 3.
  EXPECT_EQ(stage->curStep, -2);
  EXPECT_EQ(stage->getLeftSteps(), leftBefore + 3);
}

TEST_F(GoodsMgrTest, AListIsGrantedInOrderAndUnknownKindsGrantNothing) {
  const int diamonds = info()->getDiamond();
  const int food = info()->getFood();
  const std::vector<int> props = PropManager::propMgr()->getAmounts();
  // Kinds 8 and -1 lie just outside the known range 0 to 7. They are skipped without ending the
  // list, so the later entries still count: 5 - 2 = 3 diamonds and 7 food.
  GoodsMgr::theMgr()->addGoods(std::vector<GoodsData>{{8, 0, 50}, {-1, 0, 50}, {0, 0, 5}, {0, 0, -2}, {1, 0, 7}});
  EXPECT_EQ(info()->getDiamond(), diamonds + 3);
  EXPECT_EQ(info()->getFood(), food + 7);
  EXPECT_EQ(PropManager::propMgr()->getAmounts(), props);
}

}  // namespace
