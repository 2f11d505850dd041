// Observer of the pet roster: screens that show pets' energy or the set of owned pets.
#pragma once

class IPetView {
 public:
  virtual ~IPetView() = default;
  virtual void onPetEnergyChanged(int petId, int oldEnergy, int newEnergy) {
    (void)petId;
    (void)oldEnergy;
    (void)newEnergy;
  }
  virtual void onNewPetAdd() {}
};
