// The stage's input states (see stage_scene_state.h).
#include "stage_view/stage_scene_state.h"

#include "economy/prop_manager.h"
#include "guide/guide_mgr.h"
#include "pet/pet_entity.h"
#include "pet/pet_manager.h"
#include "stage/star_kinds.h"
#include "stage/star_node.h"
#include "stage/stars_controller.h"
#include "stage/stars_erase_module.h"
#include "stage_view/stage_state_owner.h"

namespace {

// Gives taps their meaning in each input state. In the normal state a star tap goes to the erase
// module, while a charged pet or a prop either acts at once or makes the owner switch to a state
// that waits for a target. The waiting states use the prop or pet id that the owner stored in
// them, and go back through the owner's enterNormalState.
constexpr int kSkillTargetNone = 1;  // the skill fires at once
constexpr int kGuidePetSkillTarget = 33;

// Null covers both an unknown pet and one without full energy, so callers need a single test.
PetEntity* chargedPet(int petId) {
  PetEntity* pet = PetManager::petMgr()->getPetById(petId);
  return pet != nullptr && pet->isEnergyFull() ? pet : nullptr;
}

}  // namespace

StageSceneState::StageSceneState(StageStateOwner* stateOwner)
    : starsLayer(stateOwner ? stateOwner->getStarsLayer() : nullptr),
      uiLayer(stateOwner ? stateOwner->getUiLayer() : nullptr),
      owner(stateOwner) {}

void StageNormalState::clickStar(const LogicGrid& cell) { StarsEraseModule::theModel()->handleClick(cell); }

void StageNormalState::clickPet(int petId) {
  PetEntity* pet = chargedPet(petId);
  if (pet == nullptr) return;
  if (pet->getPetData().skillTarget == kSkillTargetNone) {
    pet->useNoTargetSkill();
  } else {
    owner->enterPetSkillState(petId);
  }
}

void StageNormalState::clickProp(int propIndex) {
  PropManager* props = PropManager::propMgr();
  switch (propIndex) {
    case PropManager::kReorder:
      props->usePropReorder();
      return;
    case PropManager::kBrush:
      props->highLightCanBrushArea();
      owner->enterPropsClickState(propIndex);
      return;
    // Any index other than reorder and brush arms the bomb highlight.
    default:
      props->highLightCanBombArea();
      owner->enterPropsClickState(propIndex);
      return;
  }
}

void StagePropsClickState::clickStar(const LogicGrid& cell) {
  StarNode* star = StarsController::theModel()->getStarNode(cell);
  // A tap on a cell without a star leaves the prop armed, so the player can try again.
  if (star == nullptr) return;
  if (propId == PropManager::kBrush) {
    // Only an ordinary star can be recoloured; the chooser decides the rest.
    if (star->getType() == kStarNormal) {
      // The state stays armed while the chooser is open; a special star instead cancels the brush.
      owner->showColorChooser(star->getColor(), cell);
    } else {
      owner->enterNormalState();
    }
  } else if (propId == PropManager::kBomb) {
    PropManager::propMgr()->usePropBomb(star->getType(), cell);
    owner->enterNormalState();
  }
}

// The tapped pet's own skill does not fire, even when charged; that takes a second tap in the
// normal state.
void StagePropsClickState::clickPet(int) { owner->enterNormalState(); }

void StagePetSkillState::clickStar(const LogicGrid& cell) {
  PetEntity* pet = PetManager::petMgr()->getPetById(petId);
  if (pet == nullptr) return;
  pet->useToStarSkill(cell);
  outPetSkillState();
}

void StagePetSkillState::clickPet(int tappedPetId) {
  PetEntity* pet = PetManager::petMgr()->getPetById(petId);
  if (pet == nullptr) return;
  // petId is the pet whose skill was armed and tappedPetId is its target. The state is left
  // afterwards whatever the skill did.
  pet->useToPetSkill(tappedPetId);
  outPetSkillState();
}

void StagePetSkillState::outPetSkillState() {
  owner->enterNormalState();
  GuideMgr::theMgr()->endGuide(kGuidePetSkillTarget, 0);
}
