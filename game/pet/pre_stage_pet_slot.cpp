// One pre-stage slot (see pre_stage_pet_slot.h).
#include "pet/pre_stage_pet_slot.h"

#include <algorithm>

#include "guide/guide_mgr.h"
#include "pet/pet_scene_support.h"
#include "pet/pre_stage_pet_slot_node.h"
#include "ui/empty_box.h"
#include "ui/list_pet_view.h"
#include "ui/ui_layout.h"

// Ties one slot's pet to the shared PreStageModel and shows the pets still open to it. Changes
// come in through onPetSelect, which rebuilds the list from the model; a pick by the player goes
// out through onCurrentItem to selectPet. The slot is registered as a view between onEnter and
// onExit, and entries mirrors the list index for index.
PreStagePetSlot* PreStagePetSlot::create(int id) { return engine::createAndInit<PreStagePetSlot>(id); }

PreStagePetSlot::~PreStagePetSlot() {
  // Normally undone by onExit; a slot freed without leaving the screen must not stay registered.
  PreStageModel::theModel()->removeView(this);
}

bool PreStagePetSlot::init(int id) {
  if (!engine::Node::init()) return false;
  petId = id;
  layout = pet_screens::addSizedLayout(this, kLayoutFile);

  list = ListPetView::create(getContentSize());
  list->onCurrent = [this](int index) { onCurrentItem(index); };
  if (auto* box = dynamic_cast<EmptyBox*>(layout->getChildById(kListBoxId))) {
    box->setNode(list);
  } else {
    addChild(list, 1);
  }
  // Claimed before the list is built; the old pet is 0 because nothing is given up yet.
  PreStageModel::theModel()->selectPet(petId, 0);
  refreshList();
  return true;
}

void PreStagePetSlot::onEnter() {
  engine::Node::onEnter();
  // Registered first, so that news from the claim below can reach this slot too; its list from
  // init may predate the claims of slots made later.
  PreStageModel::theModel()->addView(this);
  PreStageModel::theModel()->selectPet(petId, 0);
}

void PreStagePetSlot::onExit() {
  PreStageModel::theModel()->removeView(this);
  engine::Node::onExit();
}

void PreStagePetSlot::refreshList() {
  entries = PreStageModel::theModel()->getPetsCanSelect(petId);
  list->clear();
  for (int id : entries) list->addNode(PreStagePetSlotNode::create(id));
  auto found = std::find(entries.begin(), entries.end(), petId);
  if (found != entries.end()) list->setCurItem(static_cast<int>(found - entries.begin()));
}

void PreStagePetSlot::onPetSelect(int) { refreshList(); }

void PreStagePetSlot::onCurrentItem(int index) {
  auto* node = dynamic_cast<PreStagePetSlotNode*>(list->getNode(index));
  if (!node) return;
  const int chosen = node->getPetId();
  pet_screens::setPicture(layout->getChildById(kBackgroundId), node->getBgPath());
  // Keeps a settle on the slot's own pet, as after setCurItem, from going back into selectPet.
  if (chosen == petId) return;
  pet_screens::playClick();
  const int old = petId;
  // Set before the model is told: refreshList runs inside that call and reads petId. Going from 3
  // to 5 must ask for pet 5's list, not pet 3's.
  petId = chosen;
  // Every slot, this one included, rebuilds its picker from here: `node` is gone afterwards.
  PreStageModel::theModel()->selectPet(chosen, old);
  GuideMgr::theMgr()->endGuide(kGuideEndPick, chosen);
}
