// Choosing a pet on the mask: copies of the eligible pet nodes above the dimming; a tap beside them cancels.
#pragma once

#include <vector>

#include "stage_view/mask_operator.h"

class PetMaskOperator final : public MaskOperator {
 public:
  // Taken ahead of the mask itself, so a tap on a copy never reaches the mask.
  static constexpr int kPetNodeTouchPriority = -41;

  using MaskOperator::MaskOperator;

  void onHighLightPets(const std::vector<int>& petIds);
  void onTouchEnd(engine::Touch* touch) override;
};
