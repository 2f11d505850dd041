// Choosing a pet on the mask (see pet_mask_operator.h).
#include "stage_view/pet_mask_operator.h"

#include "stage_view/stage_mask_layer.h"
#include "stage_view/stage_pet_node.h"
#include "stage_view/stage_state_owner.h"

// Places a tappable copy of each eligible pet over its original, skipping ids without a known
// position. A tap on a copy reports the pet to the stage's state owner, and either kind of tap
// closes the mask.
void PetMaskOperator::onHighLightPets(const std::vector<int>& petIds) {
  const PetPositions& positions = layer->getPetPositions();
  engine::Node* highlights = layer->getHighlightNode();
  StageMaskLayer* mask = layer;
  for (int petId : petIds) {
    const auto it = positions.find(petId);
    if (it == positions.end()) continue;
    StagePetNode* node = StagePetNode::create(petId, kPetNodeTouchPriority);
    if (node == nullptr) continue;
    node->setPosition(highlights->convertToNodeSpace(it->second));
    node->setClickCallback([mask](int tappedId) {
      if (StageStateOwner* owner = mask->getStateOwner()) owner->clickPet(tappedId);
      // Comes after the choice is reported, because it removes the highlight nodes, the tapped
      // copy among them.
      mask->endMask(true);
    });
    layer->addNode(node);
  }
}

void PetMaskOperator::onTouchEnd(engine::Touch*) { layer->endMask(true); }
