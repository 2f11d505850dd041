// The twelve zodiac pet classes: each fills the skill hooks its kind uses. They are a few lines each,
// so they share one file rather than twelve.
#pragma once

#include "pet/pet_entity.h"

// Erases along the tapped star's row.
class PetRat final : public PetEntity {
 public:
  explicit PetRat(const PetData& saved) : PetEntity(saved) {}
  void skillInit() override;
  void toStarSkill(const LogicGrid& cell) override;
};

// Erases along the tapped star's column.
class PetOx final : public PetEntity {
 public:
  explicit PetOx(const PetData& saved) : PetEntity(saved) {}
  void skillInit() override;
  void toStarSkill(const LogicGrid& cell) override;
};

// Gives steps back.
class PetTiger final : public PetEntity {
 public:
  explicit PetTiger(const PetData& saved) : PetEntity(saved) {}
  void noTargetSkill() override;
};

// Recolours random stars into the pet's colour.
class PetRabbit final : public PetEntity {
 public:
  explicit PetRabbit(const PetData& saved) : PetEntity(saved) {}
  void noTargetSkill() override;
};

// Raises the score rate until the next round begins.
class PetDragon final : public PetEntity {
 public:
  explicit PetDragon(const PetData& saved) : PetEntity(saved) {}
  void noTargetSkill() override;
};

// Erases a square around the tapped star.
class PetSnake final : public PetEntity {
 public:
  explicit PetSnake(const PetData& saved) : PetEntity(saved) {}
  void skillInit() override;
  void toStarSkill(const LogicGrid& cell) override;
};

// Turns random stars into diamonds.
class PetHorse final : public PetEntity {
 public:
  explicit PetHorse(const PetData& saved) : PetEntity(saved) {}
  void noTargetSkill() override;
};

// Erases random cells.
class PetGoat final : public PetEntity {
 public:
  explicit PetGoat(const PetData& saved) : PetEntity(saved) {}
  void noTargetSkill() override;
};

// Charges another pet of the stage.
class PetMonkey final : public PetEntity {
 public:
  explicit PetMonkey(const PetData& saved) : PetEntity(saved) {}
  void skillInit() override;
  void toPetSkill(int petId) override;
};

// Makes the next new stars the pet's colour.
class PetRooster final : public PetEntity {
 public:
  explicit PetRooster(const PetData& saved) : PetEntity(saved) {}
  void noTargetSkill() override;
};

// Turns random stars into keys.
class PetDog final : public PetEntity {
 public:
  explicit PetDog(const PetData& saved) : PetEntity(saved) {}
  void noTargetSkill() override;
};

// The pig has no skill effect: releasing it only spends the energy.
class PetPig final : public PetEntity {
 public:
  explicit PetPig(const PetData& saved) : PetEntity(saved) {}
  void toPetSkill(int petId) override { (void)petId; }
};
