// One of the four pre-stage slots: a vertical picker of the owned pets that no other slot holds.
#pragma once

#include <vector>

#include "engine/core/node.h"
#include "pet/pre_stage_model.h"

class ListPetView;
class UiLayout;

class PreStagePetSlot : public engine::Node, public IPreStageView {
 public:
  static constexpr const char* kLayoutFile = "layout/pre_stage_pet_slot.xml";
  static constexpr int kBackgroundId = 1;
  static constexpr int kListBoxId = 2;
  // The guide end event raised when the player picks another pet in a slot.
  static constexpr int kGuideEndPick = 21;

  // petId 0 is an empty slot.
  static PreStagePetSlot* create(int petId);
  ~PreStagePetSlot() override;
  bool init(int id);

  void onEnter() override;
  void onExit() override;

  // Rebuilds the picker from the model and centres the slot's own pet.
  void refreshList();
  void onPetSelect(int petId) override;
  // The picker settled on entry `index`.
  void onCurrentItem(int index);

  int getPetId() const { return petId; }
  ListPetView* getList() const { return list; }
  UiLayout* getLayout() const { return layout; }
  // The pet ids the picker shows, in list order.
  const std::vector<int>& getEntries() const { return entries; }

 protected:
  PreStagePetSlot() = default;

 private:
  int petId = 0;
  UiLayout* layout = nullptr;
  ListPetView* list = nullptr;
  std::vector<int> entries;
};
