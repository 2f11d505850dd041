// Records of the pet tables: pictures per pet, per-kind levels, per-colour pictures, sale rules, lottery pets.
#pragma once

#include <string>
#include <vector>

// One row of "pets_res" (config.db).
struct PetResConfig {
  int id = 0;
  int extra1 = 0;  // kept with the record, read by nothing
  int extra2 = 0;  // kept with the record, read by nothing
  std::string slotImage;
  std::string skillIcon;
  std::string animationFile;  // ".ExportJson"; the armature is named after the file
  std::string portraitImage;
  bool opening = false;       // only opening pets exist in the game
  std::string statName;       // analytics suffix ("shengji_" / "goumai_" + statName)
};

// One row of "pets_common" (config.db); row k - 1 is zodiac kind k.
struct PetCommonConfig {
  int kind = 0;
  int maxLevel = 0;
  std::vector<int> maxEnergyByLevel;    // index level - 1
  std::vector<int> skillPowerByLevel;   // index level - 1
  std::vector<int> upgradeCostByLevel;  // food from level L to L + 1 at index L - 1
  int skillTarget = 0;                  // 1 released at once, other: the player picks a target
  std::string skillDescImage;
  int price = 0;                        // diamonds
  std::string note;                     // kept with the record, read by nothing
};

// One row of "pets_color" (config.db); row c - 1 is colour c.
struct PetColorConfig {
  int color = 0;
  std::string slotBackground;
  std::string extra;  // kept with the record, read by nothing
  std::string colorImage;
  std::string levelDigits;  // character-map picture of '0'…'9'
};

// The first row of "pets_purchase" (config.db).
struct PetPurchaseConfig {
  std::vector<int> notForSalePetIds;
  int extra = 0;  // kept with the record, read by nothing
  int packagePetId = 0;
};

// One row of "lottery_pet" (config.db): the pet the lottery hands out after a stage.
struct LotteryPetConfig {
  int id = 0;
  int stage = 0;
  int petId = 0;
};
