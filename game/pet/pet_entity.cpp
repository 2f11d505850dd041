// A pet's data at its level, its energy, ownership and upgrades; the kind classes add the skills.
#include "pet/pet_entity.h"

#include <algorithm>

#include "economy/game_data_analysis.h"
#include "economy/user_info.h"
#include "engine/core/log.h"
#include "guide/guide_mgr.h"
#include "pet/pet_kinds.h"
#include "pet/pet_manager.h"
#include "pet/pet_saving_helper.h"
#include "storage/data_manager.h"

namespace {

// Guide start event raised whenever a pet's energy is full.
constexpr int kGuideEnergyFull = 32;

// Levels count from 1 and the table from 0, so level 3 reads index 2. A level the table does not
// cover is logged and gives 0 instead of reading out of bounds.
int valueAtLevel(const std::vector<int>& perLevel, int level, int kind, const char* what) {
  const int index = level - 1;
  if (index < 0 || index >= static_cast<int>(perLevel.size())) {
    ZS_LOG_ERROR("pets_common: kind %d has no %s for level %d", kind, what, level);
    return 0;
  }
  return perLevel[index];
}

}  // namespace

// The caller owns the returned object; PetManager::init() puts it straight into a unique_ptr. A
// pet without a usable save row arrives with kind 0 and so ends in the default case.
PetEntity* PetEntity::PetFactory(int id) {
  const PetData saved = PetSavingHelper::getPetState(id);
  switch (saved.kind) {
    case kPetKindRat: return new PetRat(saved);
    case kPetKindOx: return new PetOx(saved);
    case kPetKindTiger: return new PetTiger(saved);
    case kPetKindRabbit: return new PetRabbit(saved);
    case kPetKindDragon: return new PetDragon(saved);
    case kPetKindSnake: return new PetSnake(saved);
    case kPetKindHorse: return new PetHorse(saved);
    case kPetKindGoat: return new PetGoat(saved);
    case kPetKindMonkey: return new PetMonkey(saved);
    case kPetKindRooster: return new PetRooster(saved);
    case kPetKindDog: return new PetDog(saved);
    case kPetKindPig: return new PetPig(saved);
    default:
      ZS_LOG_WARN("pet %d has kind %d, which is no zodiac kind; it is left out of the roster", id, saved.kind);
      return nullptr;
  }
}

PetEntity::PetEntity(const PetData& saved) {
  data_.id = saved.id;
  data_.kind = saved.kind;
  data_.color = saved.color;
  data_.level = saved.level;
  data_.energy = 0;
  // Has to be settled before refreshPetData(), which raises level 0 to 1 and would make every pet
  // look owned.
  data_.owned = saved.level != 0;
  refreshPetData();
}

// Rebuilds the fields that come from the tables, so it must follow any change of level. The energy
// is emptied directly, not through setEnergy(), so views are not told of it.
void PetEntity::refreshPetData() {
  data_.energy = 0;
  DataManager* store = DataManager::GetSelf();
  const PetResConfig& res = store->getPetResConfig(data_.id);
  data_.slotImage = res.slotImage;
  data_.skillIcon = res.skillIcon;
  data_.animationFile = res.animationFile;
  data_.portraitImage = res.portraitImage;

  const PetCommonConfig& common = store->getPetCommonConfig(data_.kind);
  // A pet not owned yet shows its first level; its save row keeps 0.
  if (data_.level < 1) data_.level = 1;
  data_.maxEnergy = valueAtLevel(common.maxEnergyByLevel, data_.level, data_.kind, "energy");
  data_.skillPower = valueAtLevel(common.skillPowerByLevel, data_.level, data_.kind, "skill power");
  data_.upgradeCost = valueAtLevel(common.upgradeCostByLevel, data_.level, data_.kind, "upgrade cost");
  data_.maxLevel = common.maxLevel;
  data_.skillTarget = common.skillTarget;
  data_.skillDescImage = common.skillDescImage;
  data_.price = common.price;
}

// Clamps to 0..maxEnergy: with a maximum of 20, a request for 23 stores 20. Views are notified
// even when the value stays the same, and the guide event is raised on each call that leaves the
// pet full.
void PetEntity::setEnergy(int energy) {
  const int newEnergy = std::max(0, std::min(energy, data_.maxEnergy));
  const int oldEnergy = data_.energy;
  data_.energy = newEnergy;
  PetManager::petMgr()->petEnergyChanged(data_.id, oldEnergy, newEnergy);
  if (data_.energy >= data_.maxEnergy) GuideMgr::theMgr()->startGuide(kGuideEnergyFull);
}

void PetEntity::onUseSkill() { setEnergy(0); }

// The effect runs first and the energy is emptied after it, even when the kind leaves this hook
// empty. Whether the energy was full is not checked here; the other two use methods work the same
// way.
void PetEntity::useNoTargetSkill() {
  noTargetSkill();
  onUseSkill();
}

void PetEntity::useToStarSkill(const LogicGrid& cell) {
  toStarSkill(cell);
  onUseSkill();
}

void PetEntity::useToPetSkill(int petId) {
  toPetSkill(petId);
  onUseSkill();
}

bool PetEntity::isMaxLevel() const { return data_.level >= data_.maxLevel; }

namespace {

// Diamonds that stand in for the whole food cost; 0 when the table gives no exchange rate.
int diamondsForFood(int food) {
  // Whole-number division drops the remainder: 250 food at 100 food per diamond gives 2 diamonds.
  const int foodPerDiamond = DataManager::GetSelf()->getSystemConfig().foodPerDiamond;
  return foodPerDiamond > 0 ? food / foodPerDiamond : 0;
}

// Tells a missing exchange rate from a small cost, since diamondsForFood() can return 0 for both.
bool canPayInDiamonds() { return DataManager::GetSelf()->getSystemConfig().foodPerDiamond > 0; }

}  // namespace

// One currency must cover the whole cost. With a cost of 500, 499 food and a rate of 100, the pet
// can be upgraded only if the player has 5 diamonds.
bool PetEntity::canUpgrade() const {
  if (!data_.owned || isMaxLevel()) return false;
  UserInfo* user = UserInfo::theInfo();
  if (user->getFood() >= data_.upgradeCost) return true;
  return canPayInDiamonds() && user->getDiamond() >= diamondsForFood(data_.upgradeCost);
}

void PetEntity::upgrade() {
  // Past this check the diamond branch below can rely on a positive rate and enough diamonds.
  if (!canUpgrade()) return;
  UserInfo* user = UserInfo::theInfo();
  if (user->getFood() >= data_.upgradeCost) {
    user->setFood(user->getFood() - data_.upgradeCost);
  } else {
    // A shortfall of food is paid wholly in diamonds, never part food and part diamonds.
    const int diamonds = diamondsForFood(data_.upgradeCost);
    user->consumeDiamond(diamonds);
    GameDataAnalysis::theModel()->consumeDiamond(GameDataAnalysis::kPetUpgrade, data_.id, diamonds);
  }
  // The cost has been paid by now, because the refresh replaces upgradeCost with that of the new
  // level. The save comes last, so it records the raised level.
  data_.level += 1;
  refreshPetData();
  PetSavingHelper::setPetState(data_);
}

// Takes no payment itself. Saving level 1 is what makes the ownership last, as the constructor
// derives it from a non-zero saved level.
void PetEntity::getThisNewPet() {
  data_.level = 1;
  data_.owned = true;
  refreshPetData();
  PetSavingHelper::setPetState(data_);
}
