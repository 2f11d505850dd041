// Choosing a star on the mask (see star_mask_operator.h).
#include "stage_view/star_mask_operator.h"

#include <string>

#include "engine/core/touch.h"
#include "engine/nodes/sprite.h"
#include "stage/star_node.h"
#include "stage/stars_controller.h"
#include "stage_view/stage_mask_layer.h"
#include "stage_view/stage_state_owner.h"
#include "stage_view/star_view_node.h"

// Lets the player pick a highlighted piece with a finger and hands the chosen cell to the stage's
// state owner. onHighLightStars copies the pieces' pictures into the mask's highlight node and
// records each picture with its cell; the touch methods then test against those records. While the
// finger is on a target, a preview of the affected area is shown, and release passes on the cells
// under the finger and ends the mask. lastCell keeps the previewed target between moves; (-1, -1)
// means there is none.
void StarMaskOperator::onHighLightStars(const std::vector<LogicGrid>& cells, int width, int height) {
  targets.clear();
  engine::Node* highlights = layer->getHighlightNode();
  StarsController* controller = StarsController::theModel();
  for (const LogicGrid& cell : cells) {
    StarNode* star = controller->getStarNode(cell);
    if (star == nullptr) continue;  // the senders list occupied cells only
    const engine::Vec2 position = highlights->convertToNodeSpace(StarViewNode::worldPositionOf(star));
    engine::Sprite* sprite = engine::Sprite::create(star->getResPath());
    sprite->setPosition(position);
    targets.emplace_back(sprite, cell);
    layer->addNode(sprite);
    const std::string extra = star->getExtraResPath();
    // The overlay is drawn over the copy but not recorded as a target, so the piece's own picture
    // alone decides what a touch hits.
    if (!extra.empty()) {
      engine::Sprite* overlay = engine::Sprite::create(extra);
      overlay->setPosition(position);
      layer->addNode(overlay);
    }
  }
  lastCell = {-1, -1};
  halfWidth = width;
  halfHeight = height;
}

const std::pair<engine::Sprite*, LogicGrid>* StarMaskOperator::targetAt(const engine::Vec2& worldPoint) const {
  // The sprites' boxes are in the highlight node's space, so the touch point is brought there
  // before the test.
  const engine::Vec2 point = layer->getHighlightNode()->convertToNodeSpace(worldPoint);
  for (const auto& target : targets)
    if (target.first->getBoundingBox().containsPoint(point)) return &target;
  return nullptr;
}

bool StarMaskOperator::onTouchBegan(engine::Touch* touch) {
  OnTouchMoved(touch);
  return true;
}

void StarMaskOperator::OnTouchMoved(engine::Touch* touch) {
  const auto* target = targetAt(touch->getLocation());
  if (target != nullptr) {
    // A finger moving within one target keeps its preview; it is redrawn only when the cell
    // changes.
    if (target->second == lastCell) return;
    lastCell = target->second;
    // The preview replaces the plain highlights while the finger rests on a target.
    layer->getHighlightNode()->setVisible(false);
    layer->highLightRect(lastCell.x, lastCell.y, halfWidth, halfHeight);
  } else {
    lastCell = {-1, -1};
    layer->getHighlightNode()->setVisible(true);
    layer->removeRectHightLight();
  }
}

void StarMaskOperator::onTouchEnd(engine::Touch* touch) {
  // The cells are taken first: choosing one may change the board, and ending the mask drops the sprites.
  const engine::Vec2 point = layer->getHighlightNode()->convertToNodeSpace(touch->getLocation());
  // Where boxes overlap, every target under the finger is chosen, while the preview follows the
  // first one only.
  std::vector<LogicGrid> chosen;
  for (const auto& target : targets)
    if (target.first->getBoundingBox().containsPoint(point)) chosen.push_back(target.second);
  StageStateOwner* owner = layer->getStateOwner();
  if (owner != nullptr)
    for (const LogicGrid& cell : chosen) owner->clickStar(cell);
  layer->endMask(true);
}

void StarMaskOperator::onMaskEnded() {
  targets.clear();
  lastCell = {-1, -1};
}
