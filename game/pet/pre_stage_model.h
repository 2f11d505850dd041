// The pets picked in the four slots before a stage, and the slot views that must follow every change.
#pragma once

#include <vector>

class IPreStageView {
 public:
  virtual ~IPreStageView() = default;
  // Some slot changed; `petId` is the pet that slot gave up (0 for none).
  virtual void onPetSelect(int petId) { (void)petId; }
};

class PreStageModel final {
 public:
  static PreStageModel* theModel();

  // Nothing selected.
  void init();
  // A slot changes from oldId to newId; only an owned pet is taken into the selection.
  void selectPet(int newId, int oldId);
  // What one slot may offer: the empty entry 0, every owned pet no other slot holds, and its own pet; ascending.
  std::vector<int> getPetsCanSelect(int slotPetId);
  // The selection becomes the stage's pets, all with empty energy.
  void confirmCurPets();

  const std::vector<int>& getSelected() const { return selected; }

  void addView(IPreStageView* view);
  void removeView(IPreStageView* view);

 private:
  PreStageModel() = default;

  std::vector<int> selected;  // no duplicates
  std::vector<IPreStageView*> views;
};
