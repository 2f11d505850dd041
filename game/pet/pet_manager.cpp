// The pet roster singleton: ownership, stage pets, energy routing and view notifications.
#include "pet/pet_manager.h"

#include <algorithm>

#include "pet/pet_saving_helper.h"
#include "storage/data_manager.h"

// Holds the single roster of pets, the ids chosen for the stage and the views to notify. init()
// must run before lookups can find a pet. Energy takes a round trip: addPetEnergy() calls the
// entity's setEnergy(), which clamps the value and calls back petEnergyChanged() to tell the
// views. The instance is made on the first call and never deleted.
PetManager* PetManager::petMgr() {
  static PetManager* instance = new PetManager();
  return instance;
}

void PetManager::init() {
  // Destroys the old entities, so pointers from getPetById() do not outlive another init().
  roster_.clear();
  for (int id : DataManager::GetSelf()->getOpeningPetIds()) {
    roster_[id].reset(PetEntity::PetFactory(id));
  }
  currentPets_ = PetSavingHelper::getCurActivePets();
}

// Gives nullptr both for an unknown id and for a pet whose kind was bad. The roster keeps
// ownership.
PetEntity* PetManager::getPetById(int id) const {
  auto it = roster_.find(id);
  return it == roster_.end() ? nullptr : it->second.get();
}

int PetManager::getPetCount() const {
  int count = 0;
  for (const auto& [id, pet] : roster_) count += pet ? 1 : 0;
  return count;
}

bool PetManager::ownedThisPet(int id) const {
  const PetEntity* pet = getPetById(id);
  return pet != nullptr && pet->isOwned();
}

std::vector<int> PetManager::getOwnedPetIds() const {
  std::vector<int> ids;
  for (const auto& [id, pet] : roster_) {
    if (pet && pet->isOwned()) ids.push_back(id);
  }
  return ids;
}

std::vector<int> PetManager::getNotOwnedPetIds() const {
  std::vector<int> ids;
  for (const auto& [id, pet] : roster_) {
    if (pet && !pet->isOwned()) ids.push_back(id);
  }
  return ids;
}

void PetManager::addNewPet(int id) {
  PetEntity* pet = getPetById(id);
  // Without the ownership test a repeated gift would put an upgraded pet back to level 1.
  if (pet == nullptr || pet->isOwned()) return;
  pet->getThisNewPet();
  notifyNewPetAdd();
}

bool PetManager::isCurPet(int id) const {
  return std::find(currentPets_.begin(), currentPets_.end(), id) != currentPets_.end();
}

void PetManager::addPetEnergy(int id, int amount) {
  // Pets outside the stage gain nothing, even if owned.
  if (!isCurPet(id)) return;
  if (PetEntity* pet = getPetById(id)) pet->setEnergy(pet->getEnergy() + amount);
}

void PetManager::newStageInit() {
  for (int id : currentPets_) {
    // Goes through setEnergy() so that the views hear of the reset.
    if (PetEntity* pet = getPetById(id)) pet->setEnergy(0);
  }
}

bool PetManager::hasPetToUpgrade() const {
  for (const auto& [id, pet] : roster_) {
    if (pet && pet->isOwned() && pet->canUpgrade()) return true;
  }
  return false;
}

void PetManager::setCurPets(const std::vector<int>& ids) {
  // Must come before the save, which reads the ids back through getCurPets().
  currentPets_ = ids;
  PetSavingHelper::recordCurActivePets();
}

void PetManager::petEnergyChanged(int id, int oldEnergy, int newEnergy) {
  // A copy, so a view may unregister itself while it is being told.
  const std::vector<IPetView*> views = views_;
  for (IPetView* view : views) view->onPetEnergyChanged(id, oldEnergy, newEnergy);
}

void PetManager::notifyNewPetAdd() {
  const std::vector<IPetView*> views = views_;
  for (IPetView* view : views) view->onNewPetAdd();
}

// A view is listed once however often it is added, so one removeView() is enough. The pointers are
// not owned: a view has to be removed before it is destroyed.
void PetManager::addView(IPetView* view) {
  if (view == nullptr) return;
  if (std::find(views_.begin(), views_.end(), view) == views_.end()) views_.push_back(view);
}

void PetManager::removeView(IPetView* view) {
  views_.erase(std::remove(views_.begin(), views_.end(), view), views_.end());
}
