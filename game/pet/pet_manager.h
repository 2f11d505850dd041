// The pet roster: every opening pet, the pets chosen for the stage, their energy and the views that show them.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "pet/i_pet_view.h"
#include "pet/pet_entity.h"

class PetManager {
 public:
  static PetManager* petMgr();

  // Builds the roster from the save rows and restores the pets chosen for the stage.
  void init();

  PetEntity* getPetById(int id) const;
  bool ownedThisPet(int id) const;
  std::vector<int> getOwnedPetIds() const;
  std::vector<int> getNotOwnedPetIds() const;
  // Pets that exist: an id whose save row names no kind is not counted.
  int getPetCount() const;

  void addNewPet(int id);
  void addPetEnergy(int id, int amount);
  void newStageInit();
  bool hasPetToUpgrade() const;

  void setCurPets(const std::vector<int>& ids);
  const std::vector<int>& getCurPets() const { return currentPets_; }
  bool isCurPet(int id) const;

  void petEnergyChanged(int id, int oldEnergy, int newEnergy);

  void addView(IPetView* view);
  void removeView(IPetView* view);

 private:
  PetManager() = default;

  void notifyNewPetAdd();

  std::map<int, std::unique_ptr<PetEntity>> roster_;  // ascending id; a bad kind maps to nullptr
  std::vector<int> currentPets_;
  std::vector<IPetView*> views_;
};
