// One pet's figure on the pet screen (see pet_view.h).
#include "pet/pet_view.h"

#include "engine/core/log.h"
#include "engine/nodes/armature.h"
#include "engine/nodes/armature_data_manager.h"
#include "pet/pet_manager.h"
#include "pet/pet_scene_support.h"
#include "ui/layout_document.h"
#include "ui/ui_layout.h"

// Loads a small layout and turns its armature widget into the pet's own figure, playing the idle
// movement.
PetView* PetView::create(int id) { return engine::createAndInit<PetView>(id); }

bool PetView::init(int id) {
  if (!engine::Node::init()) return false;
  petId = id;
  // Must be set before getArmature, which looks the widget up in it.
  layout = pet_screens::addSizedLayout(this, kLayoutFile);

  const PetEntity* pet = PetManager::petMgr()->getPetById(id);
  engine::Armature* armature = getArmature();
  if (!pet || !armature) {
    ZS_LOG_WARN("PetView: pet %d has no figure to show", id);
    // The view still counts as created, so the screen can place and slide it without a figure.
    return true;
  }
  const std::string& file = pet->getPetData().animationFile;
  // The file is registered first, since the armature is then initialised by a name derived from
  // it.
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
  armature->init(layoutArmatureName(file));
  armature->getAnimation()->play(kIdleMovement, -1, -1, -1, 10000);
  return true;
}

engine::Armature* PetView::getArmature() const {
  return layout ? dynamic_cast<engine::Armature*>(layout->getChildById(kArmatureId)) : nullptr;
}
