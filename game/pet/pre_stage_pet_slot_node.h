// One entry of a pre-stage slot's picker: a pet's picture and skill icon, or the empty entry.
#pragma once

#include <string>

#include "engine/core/node.h"

class UiLayout;

class PreStagePetSlotNode : public engine::Node {
 public:
  static constexpr const char* kLayoutFile = "layout/pre_stage_pet_slot_node.xml";
  static constexpr const char* kEmptyPetImage = "pet_img/zbjm_jianying.png";
  static constexpr const char* kEmptySkillImage = "pet_skill_icon/zbjm_quan.png";
  static constexpr int kPetImageId = 5;
  static constexpr int kSkillBoxId = 2;

  // petId 0 is the empty entry.
  static PreStagePetSlotNode* create(int petId);
  bool init(int id);

  // The slot background for this entry: the pet colour's, or "" (keep the background) when there is no pet.
  std::string getBgPath() const;
  int getPetId() const { return petId; }
  UiLayout* getLayout() const { return layout; }

 protected:
  PreStagePetSlotNode() = default;

 private:
  int petId = 0;
  UiLayout* layout = nullptr;
};
