// The pets' skills: which targets each kind highlights and which board operation it runs.
#include "pet/pet_kinds.h"

// The board operations land with the stage rules; until then the hooks spend the energy only.
void PetRat::skillInit() {}
void PetRat::toStarSkill(const LogicGrid& cell) { (void)cell; }
void PetOx::skillInit() {}
void PetOx::toStarSkill(const LogicGrid& cell) { (void)cell; }
void PetTiger::noTargetSkill() {}
void PetRabbit::noTargetSkill() {}
void PetDragon::noTargetSkill() {}
void PetSnake::skillInit() {}
void PetSnake::toStarSkill(const LogicGrid& cell) { (void)cell; }
void PetHorse::noTargetSkill() {}
void PetGoat::noTargetSkill() {}
void PetMonkey::skillInit() {}
void PetMonkey::toPetSkill(int petId) { (void)petId; }
void PetRooster::noTargetSkill() {}
void PetDog::noTargetSkill() {}
