// One entry of a pre-stage slot's picker (see pre_stage_pet_slot_node.h).
#include "pet/pre_stage_pet_slot_node.h"

#include "engine/nodes/sprite.h"
#include "pet/pet_manager.h"
#include "pet/pet_scene_support.h"
#include "pet/pet_skill_icon.h"
#include "storage/data_manager.h"
#include "ui/empty_box.h"
#include "ui/ui_layout.h"

// Builds one picker entry from a pet id: picture and skill icon are placed once in init, while the
// matching slot background is just handed out as a path by getBgPath. The slot applies that path
// when the entry becomes its current one.
PreStagePetSlotNode* PreStagePetSlotNode::create(int id) { return engine::createAndInit<PreStagePetSlotNode>(id); }

bool PreStagePetSlotNode::init(int id) {
  if (!engine::Node::init()) return false;
  petId = id;
  layout = pet_screens::addSizedLayout(this, kLayoutFile);

  auto* skillBox = dynamic_cast<EmptyBox*>(layout->getChildById(kSkillBoxId));
  const PetEntity* pet = PetManager::petMgr()->getPetById(petId);
  // An id the manager does not know is drawn as the empty entry, without an error; petId still
  // keeps it.
  if (pet) {
    pet_screens::setPicture(layout->getChildById(kPetImageId), pet->getPetData().slotImage);
    if (skillBox) skillBox->setNode(PetSkillIcon::create(petId));
  } else {
    pet_screens::setPicture(layout->getChildById(kPetImageId), kEmptyPetImage);
    if (skillBox) skillBox->setNode(engine::Sprite::create(kEmptySkillImage));
  }
  return true;
}

std::string PreStagePetSlotNode::getBgPath() const {
  const PetEntity* pet = PetManager::petMgr()->getPetById(petId);
  if (!pet) return "";
  return DataManager::GetSelf()->getPetColorConfig(pet->getPetData().color).slotBackground;
}
