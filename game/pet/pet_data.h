// The value record of one pet: its save row, its tables at its level, and its energy in a stage.
#pragma once

#include <string>

// Zodiac kinds; a kind selects the pet's class and its row of the pets_common table.
enum PetKind {
  kPetKindRat = 1,
  kPetKindOx,
  kPetKindTiger,
  kPetKindRabbit,
  kPetKindDragon,
  kPetKindSnake,
  kPetKindHorse,
  kPetKindGoat,
  kPetKindMonkey,
  kPetKindRooster,
  kPetKindDog,
  kPetKindPig,
};

struct PetData {
  int id = 0;
  int kind = 0;
  int color = 0;
  std::string slotImage;
  std::string skillIcon;
  std::string animationFile;
  std::string portraitImage;
  int skillTarget = 0;  // 1: released at once; anything else: the player picks a target
  int maxLevel = 0;
  std::string skillDescImage;
  int price = 0;
  int maxEnergy = 0;
  int skillPower = 0;
  int upgradeCost = 0;
  int level = 0;  // 0 only in a save row: not owned
  int energy = 0;  // lives in memory only
  bool owned = false;
};
