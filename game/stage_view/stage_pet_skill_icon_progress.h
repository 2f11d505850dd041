// A pet's skill icon with a radial ring that fills with its energy and a mark once the skill is ready.
#pragma once

#include "engine/core/node.h"
#include "pet/i_pet_view.h"

namespace engine {
class LabelAtlas;
class ProgressTimer;
}
class UiLayout;

class StagePetSkillIconProgress : public engine::Node, public IPetView {
 public:
  static constexpr int kIconWidget = 1;
  static constexpr int kReadyWidget = 3;
  static constexpr int kProgressWidget = 4;
  static constexpr float kNodeScale = 0.8f;
  static constexpr float kSweepDuration = 0.5f;
  static constexpr float kReadyDelay = 0.2f;
  // Tag of the ring's running sweep, so a new change replaces it.
  static constexpr int kSweepActionTag = 0x5e;

  static StagePetSkillIconProgress* create(int petId);

  // fraction of the full ring; animated sweeps there, else jumps.
  void setPercentage(float fraction, bool animated);
  void onPetEnergyChanged(int petId, int oldEnergy, int newEnergy) override;

  void onEnter() override;
  void onExit() override;

  int getPetId() const { return petId; }
  UiLayout* getLayout() const { return layout; }
  engine::ProgressTimer* getProgress() const { return progress; }
  // The skill's power number, or nullptr for kinds that show none.
  engine::LabelAtlas* getPowerLabel() const { return powerLabel; }

 protected:
  explicit StagePetSkillIconProgress(int id) : petId(id) {}
  bool init() override;

 private:
  void refreshReadyMark();
  void addPowerLabel();

  int petId;
  UiLayout* layout = nullptr;
  engine::ProgressTimer* progress = nullptr;
  engine::LabelAtlas* powerLabel = nullptr;
};
