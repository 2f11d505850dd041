// Reads and writes the pets' save tables: one row per pet (its level) and the pets chosen for the stage.
#pragma once

#include <vector>

#include "pet/pet_data.h"

class PetSavingHelper {
 public:
  // id, kind, colour and level of the pet's save row; a missing row gives a pet that is not owned.
  static PetData getPetState(int id);
  static void setPetState(const PetData& pet);
  static void recordCurActivePets();
  static std::vector<int> getCurActivePets();
};
