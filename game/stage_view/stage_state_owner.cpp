// The stage's input state machine (see stage_state_owner.h).
#include "stage_view/stage_state_owner.h"

#include "app/sound_mgr.h"
#include "guide/guide_mgr.h"
#include "pet/pet_entity.h"
#include "pet/pet_manager.h"
#include "stage_view/stage_layers_mgr.h"
#include "stage_view/stage_scene_state.h"

namespace {

// Routes stage taps to the current input state and performs the switches between states. The three
// state objects are made once by init and live as long as the owner; a switch just stores the id
// the new state needs and repoints curState. This lets a state ask for a switch from inside its
// own click method and carry on, since it is not destroyed.
constexpr int kButtonSound = 0;
constexpr int kGuideStarTapped = 31;
constexpr int kGuidePetTapped = 32;
constexpr int kGuidePetSkillTarget = 33;

}  // namespace

// curState is not deleted, as it points to one of these three.
StageStateOwner::~StageStateOwner() {
  delete normalState;
  delete propsClickState;
  delete petSkillState;
}

void StageStateOwner::setLayers(StarsLayer* stars, StageUiLayer* ui) {
  starsLayer = stars;
  uiLayer = ui;
}

void StageStateOwner::showColorChooser(int starColor, const LogicGrid& cell) {
  if (colorChooser) colorChooser(starColor, cell);
}

void StageStateOwner::init() {
  if (normalState != nullptr) return;
  normalState = new StageNormalState(this);
  propsClickState = new StagePropsClickState(this);
  petSkillState = new StagePetSkillState(this);
  enterNormalState();
}

void StageStateOwner::clickStar(const LogicGrid& cell) {
  SoundMgr::theMgr()->playEffect(kButtonSound);
  GuideMgr::theMgr()->endGuide(kGuideStarTapped, 0);
  // Before init there is no current state: the sound plays and the guide step ends, but the tap
  // has no further effect.
  if (curState != nullptr) curState->clickStar(cell);
}

void StageStateOwner::clickPet(int petId) {
  SoundMgr::theMgr()->playEffect(kButtonSound);
  GuideMgr::theMgr()->endGuide(kGuidePetTapped, 0);
  if (curState != nullptr) curState->clickPet(petId);
}

void StageStateOwner::clickProp(int propIndex) {
  SoundMgr::theMgr()->playEffect(kButtonSound);
  if (curState != nullptr) curState->clickProp(propIndex);
}

void StageStateOwner::enterNormalState() {
  curState = normalState;
  // Called on each return to normal, including the first one from init, so the layers follow the
  // input state.
  StageLayersMgr::theMgr()->toNormalState();
}

void StageStateOwner::enterPropsClickState(int propIndex) {
  if (propsClickState == nullptr) return;
  propsClickState->propId = propIndex;
  curState = propsClickState;
}

void StageStateOwner::enterPetSkillState(int petId) {
  if (petSkillState == nullptr) return;
  petSkillState->petId = petId;
  curState = petSkillState;
  // Runs once the state is current, so the pet prepares its skill with the target state already in
  // place. The guide step started next is ended by outPetSkillState.
  if (PetEntity* pet = PetManager::petMgr()->getPetById(petId)) pet->skillInit();
  GuideMgr::theMgr()->startGuide(kGuidePetSkillTarget, {});
}
