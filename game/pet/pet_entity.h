// One pet of the roster: its data, energy, ownership, upgrades and the hooks its kind fills with a skill.
#pragma once

#include "pet/pet_data.h"

struct LogicGrid;

class PetEntity {
 public:
  // A new entity of the class its save row's kind names, or nullptr for a kind outside 1..12.
  static PetEntity* PetFactory(int id);

  virtual ~PetEntity() = default;
  PetEntity(const PetEntity&) = delete;
  PetEntity& operator=(const PetEntity&) = delete;

  // Skill hooks; a kind overrides those its skill needs, the rest do nothing.
  virtual void skillInit() {}
  virtual void noTargetSkill() {}
  virtual void toStarSkill(const LogicGrid& cell) { (void)cell; }
  virtual void toPetSkill(int petId) { (void)petId; }

  void refreshPetData();
  void setEnergy(int energy);
  void onUseSkill();
  void useNoTargetSkill();
  void useToStarSkill(const LogicGrid& cell);
  void useToPetSkill(int petId);

  bool isMaxLevel() const;
  bool canUpgrade() const;
  void upgrade();
  void getThisNewPet();

  const PetData& getPetData() const { return data_; }
  int getId() const { return data_.id; }
  int getEnergy() const { return data_.energy; }
  bool isOwned() const { return data_.owned; }
  bool isEnergyFull() const { return data_.energy >= data_.maxEnergy; }

 protected:
  explicit PetEntity(const PetData& saved);

  PetData data_;
};
