// The pre-stage selection (see pre_stage_model.h).
#include "pet/pre_stage_model.h"

#include <algorithm>

#include "pet/pet_manager.h"

namespace {

// Holds the pets picked for the next stage and tells registered views of each change;
// confirmCurPets hands the picks to PetManager.
bool contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

PreStageModel* PreStageModel::theModel() {
  static PreStageModel model;
  return &model;
}

void PreStageModel::init() { selected.clear(); }

// Replaces a slot's pet: with 3 and 5 selected, selectPet(7, 3) leaves 5 and 7 if 7 is owned. A
// new id that isn't owned, such as 0 for an empty slot, only removes the old one.
void PreStageModel::selectPet(int newId, int oldId) {
  auto old = std::find(selected.begin(), selected.end(), oldId);
  if (old != selected.end()) selected.erase(old);
  if (!contains(selected, newId) && PetManager::petMgr()->ownedThisPet(newId)) selected.push_back(newId);
  // A slot refreshing itself never registers or leaves, but walk a copy all the same.
  const std::vector<IPreStageView*> snapshot = views;
  for (IPreStageView* view : snapshot) view->onPetSelect(oldId);
}

std::vector<int> PreStageModel::getPetsCanSelect(int slotPetId) {
  std::vector<int> owned = PetManager::petMgr()->getOwnedPetIds();
  std::sort(owned.begin(), owned.end());
  // set_difference needs both lists sorted; this also reorders the stored selection.
  std::sort(selected.begin(), selected.end());
  std::vector<int> entries;
  std::set_difference(owned.begin(), owned.end(), selected.begin(), selected.end(), std::back_inserter(entries));
  // The slot's own pet was just taken out as selected, so it is put back. Owned 1, 3, 5 with 3 and
  // 5 selected give slot 3 the entries 0, 1, 3.
  if (!contains(entries, slotPetId)) entries.push_back(slotPetId);
  if (!contains(entries, 0)) entries.push_back(0);
  std::sort(entries.begin(), entries.end());
  return entries;
}

void PreStageModel::confirmCurPets() {
  PetManager::petMgr()->setCurPets(selected);
  PetManager::petMgr()->newStageInit();
}

void PreStageModel::addView(IPreStageView* view) {
  // A view is kept once, so it hears of each selection once.
  if (view && std::find(views.begin(), views.end(), view) == views.end()) views.push_back(view);
}

void PreStageModel::removeView(IPreStageView* view) {
  views.erase(std::remove(views.begin(), views.end(), view), views.end());
}
