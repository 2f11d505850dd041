// A pet's skill icon; the tiger's and the dragon's also show their skill power in the middle.
#pragma once

#include "engine/nodes/sprite.h"

namespace engine {
class LabelAtlas;
}

class PetSkillIcon : public engine::Sprite {
 public:
  // Digits '0'…'9' then ':' (drawn as a plus) and ';' (drawn as a times sign), in one row.
  static constexpr const char* kPowerDigitsFile = "num/ty_ziti6.png";
  static constexpr int kPowerDigitGlyphs = 12;

  // An id without a pet gives an empty icon (logged).
  static PetSkillIcon* create(int petId);
  bool init(int id);

  int getPetId() const { return petId; }
  // Null for kinds that show no power.
  engine::LabelAtlas* getPowerLabel() const { return powerLabel; }

 protected:
  PetSkillIcon() = default;

 private:
  int petId = 0;
  engine::LabelAtlas* powerLabel = nullptr;
};
