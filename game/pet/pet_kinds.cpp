// The pets' skills: which targets each kind highlights and which board operation it runs.
#include "pet/pet_kinds.h"

#include <vector>

#include "pet/pet_manager.h"
#include "stage/stage_data_mgr.h"
#include "stage/stage_operator.h"
#include "stage/star_node.h"
#include "stage/stars_controller.h"
#include "stage/stars_erase_module.h"
#include "stage_view/stage_layers_mgr.h"

namespace {

// Turns each pet's skill into calls on the board's shared objects, with skillPower from the level
// table as the size, count or factor. Skills with a target come in two halves: skillInit()
// highlights the choices, and toStarSkill() or toPetSkill() acts on the one picked. The others act
// at once in noTargetSkill(). No hook here spends the pet's own energy; the use methods of
// PetEntity do that once the hook returns.
constexpr int kNormalStar = 1;
constexpr int kDiamondStar = 8;
constexpr int kKeyStar = 9;

// The plain stars of one colour, in board order: where a line or area skill may be aimed.
std::vector<LogicGrid> normalStarsOfColor(int color) {
  std::vector<LogicGrid> cells;
  for (const StarNode* star : StarsController::theModel()->getStars()) {
    // Special stars are passed over even if their colour matches, and so are stars without a valid
    // grid position.
    if (star->getType() == kNormalStar && star->getColor() == color && isValidGrid(star->getGrid())) {
      cells.push_back(star->getGrid());
    }
  }
  return cells;
}

// Callers pass the same half sizes here as to scaleErase(), so the highlighted area matches the
// erased one; change both together.
void highlightOwnColor(const PetData& pet, int halfWidth, int halfHeight) {
  StageLayersMgr::theMgr()->highLightStars(normalStarsOfColor(pet.color), halfWidth, halfHeight);
}

}  // namespace

// The power is a full length halved by integer division: 8 gives a half width of 4, and 7 gives 3.
void PetRat::skillInit() { highlightOwnColor(data_, data_.skillPower / 2, 0); }

void PetRat::toStarSkill(const LogicGrid& cell) {
  StarsEraseModule::theModel()->scaleErase(cell, data_.skillPower / 2, 0);
}

void PetOx::skillInit() { highlightOwnColor(data_, 0, data_.skillPower / 2); }

void PetOx::toStarSkill(const LogicGrid& cell) {
  StarsEraseModule::theModel()->scaleErase(cell, 0, data_.skillPower / 2);
}

// Unlike the rat and the ox, the snake uses its power undivided as the half size, in both
// directions.
void PetSnake::skillInit() { highlightOwnColor(data_, data_.skillPower, data_.skillPower); }

void PetSnake::toStarSkill(const LogicGrid& cell) {
  StarsEraseModule::theModel()->scaleErase(cell, data_.skillPower, data_.skillPower);
}

void PetTiger::noTargetSkill() { StageOperator::theOperator()->addSteps(data_.skillPower); }

void PetRabbit::noTargetSkill() {
  StageOperator::theOperator()->randomReplaceStars(data_.id, kNormalStar, data_.color, data_.skillPower);
}

// Passes 0 where the rabbit passes its colour, so the pet's own colour plays no part; the dog does
// the same.
void PetHorse::noTargetSkill() {
  StageOperator::theOperator()->randomReplaceStars(data_.id, kDiamondStar, 0, data_.skillPower);
}

void PetDog::noTargetSkill() {
  StageOperator::theOperator()->randomReplaceStars(data_.id, kKeyStar, 0, data_.skillPower);
}

// The bonus is assigned, not added, so a second use does not stack on it. A power of 1 makes a
// gain count 1 + 1 = 2 times.
void PetDragon::noTargetSkill() {
  StageLayersMgr::theMgr()->doubleScore();
  // Every score gain counts 1 + power times until the next round of the board begins.
  StageDataMgr::theMgr()->scoreBonus = static_cast<float>(data_.skillPower);
}

void PetGoat::noTargetSkill() { StarsEraseModule::theModel()->randomErase(data_.skillPower); }

void PetRooster::noTargetSkill() {
  StageOperator::theOperator()->loadDesignatedStar(data_.color, data_.skillPower);
}

void PetMonkey::skillInit() {
  PetManager* pets = PetManager::petMgr();
  std::vector<int> targets;
  for (int id : pets->getCurPets()) {
    // The monkey cannot charge itself, and full pets are left out because more energy would be
    // clamped away. The list may end up empty and is passed on all the same.
    if (id == data_.id) continue;
    const PetEntity* other = pets->getPetById(id);
    if (other != nullptr && !other->isEnergyFull()) targets.push_back(id);
  }
  StageLayersMgr::theMgr()->highLightPets(targets);
}

void PetMonkey::toPetSkill(int petId) { StageOperator::theOperator()->addPetEnergy(petId, data_.skillPower); }
