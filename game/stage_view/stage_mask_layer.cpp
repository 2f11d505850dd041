// The target-choosing mask (see stage_mask_layer.h).
#include "stage_view/stage_mask_layer.h"

#include <string>

#include "engine/core/director.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "guide/guide_mgr.h"
#include "stage/star_kinds.h"
#include "stage/star_node.h"
#include "stage/stars_controller.h"
#include "stage_view/pet_mask_operator.h"
#include "stage_view/stage_layers_mgr.h"
#include "stage_view/stage_state_owner.h"
#include "stage_view/star_mask_operator.h"
#include "stage_view/star_view_node.h"
#include "stage_view/view_factory.h"

namespace {

// Dims the stage while the player picks a star or a pet. A highlight broadcast shows the mask and
// selects the star or the pet operator, which then receives the touches. Highlighted copies go
// into highlightNode and the preview of the affected area into rectNode, so the preview can be
// redrawn without touching the copies. endMask hides the mask and empties both nodes. Broadcasts
// and touches reach the layer only between onEnter and onExit.
constexpr int kGuideTargetChosen = 34;
// A bomb piece under the finger blows up the whole board.
constexpr int kWholeBoard = 8;

engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }

}  // namespace

StageMaskLayer::StageMaskLayer(StageStateOwner* owner)
    : starOperator(std::make_unique<StarMaskOperator>(this)),
      petOperator(std::make_unique<PetMaskOperator>(this)),
      stateOwner(owner) {}

StageMaskLayer::~StageMaskLayer() {
  // Repeats the clean-up of onExit, since StageLayersMgr keeps a bare pointer; a second removal
  // there does nothing.
  touches()->removeDelegate(this);
  StageLayersMgr::theMgr()->removeLayer(this);
}

StageMaskLayer* StageMaskLayer::create(StageStateOwner* owner) {
  return stage_view::initAndAutorelease(new StageMaskLayer(owner));
}

bool StageMaskLayer::init() {
  if (!engine::Node::init()) return false;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  setContentSize(window);
  // The order of adding is the drawing order: dimming first, the highlighted copies above it, the
  // area preview on top.
  addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimOpacity), window.width, window.height));
  highlightNode = engine::Node::create();
  addChild(highlightNode);
  rectNode = engine::Node::create();
  addChild(rectNode);
  // The mask starts closed. It stays registered for touches all the same, and onTouchBegan turns
  // them down while it is hidden.
  setVisible(false);
  return true;
}

// Keeps its own copy of the positions, so pet nodes that move later need another call.
void StageMaskLayer::initPetViewsInfo(const PetPositions& positions) { petPositions = positions; }

void StageMaskLayer::addNode(engine::Node* node) {
  if (node != nullptr) highlightNode->addChild(node);
}

void StageMaskLayer::removeRectHightLight() { rectNode->removeAllChildren(); }

void StageMaskLayer::highLightRect(int x, int y, int halfWidth, int halfHeight) {
  // Only one area is previewed at a time; without this, earlier previews would pile up.
  removeRectHightLight();
  StarsController* controller = StarsController::theModel();
  const StarNode* centre = controller->getStarNode({x, y});
  if (centre != nullptr && centre->getType() == kStarBomb) {
    halfWidth = kWholeBoard;
    halfHeight = kWholeBoard;
  }
  // Both ends are included: (4, 3) with half-extents 1 and 0 visits (3, 3), (4, 3) and (5, 3).
  // Cells off the board are skipped, so the area may reach past the edge.
  for (int i = x - halfWidth; i <= x + halfWidth; ++i) {
    for (int j = y - halfHeight; j <= y + halfHeight; ++j) {
      const LogicGrid cell{i, j};
      if (!isValidGrid(cell)) continue;
      StarNode* star = controller->getStarNode(cell);
      // Empty cells and pieces that cannot be removed get no preview, even inside the area.
      if (star == nullptr || !star->canBeRemoved()) continue;
      // The star's world position is converted into rectNode's space so that the copy lies exactly
      // over the original.
      const engine::Vec2 position = rectNode->convertToNodeSpace(StarViewNode::worldPositionOf(star));
      engine::Sprite* sprite = engine::Sprite::create(star->getResPath());
      sprite->setPosition(position);
      rectNode->addChild(sprite);
      const std::string extra = star->getExtraResPath();
      if (!extra.empty()) {
        engine::Sprite* overlay = engine::Sprite::create(extra);
        overlay->setPosition(position);
        // Added after the piece's own sprite, so the overlay is drawn on top of it.
        rectNode->addChild(overlay);
      }
    }
  }
}

void StageMaskLayer::endMask(bool toNormal) {
  // Kept alive: the pet copy whose tap ends the mask is one of the children removed here.
  const engine::RefPtr<StageMaskLayer> keepAlive(this);
  if (toNormal && stateOwner != nullptr) stateOwner->enterNormalState();
  setVisible(false);
  // Both operators are told, whichever was in use, and before the highlights go, so that neither
  // keeps a pointer to a removed node.
  starOperator->onMaskEnded();
  petOperator->onMaskEnded();
  highlightNode->removeAllChildren();
  highlightNode->setVisible(true);
  removeRectHightLight();
  // Reached when the player cancels as well as after a choice, so either one ends this guide step.
  GuideMgr::theMgr()->endGuide(kGuideTargetChosen, 0);
}

void StageMaskLayer::onHighLightStars(const std::vector<LogicGrid>& cells, int halfWidth, int halfHeight) {
  curOperator = starOperator.get();
  setVisible(true);
  highlightNode->setVisible(true);
  starOperator->onHighLightStars(cells, halfWidth, halfHeight);
}

void StageMaskLayer::onHighLightPets(const std::vector<int>& petIds) {
  curOperator = petOperator.get();
  setVisible(true);
  highlightNode->setVisible(true);
  petOperator->onHighLightPets(petIds);
}

void StageMaskLayer::onEnter() {
  engine::Node::onEnter();
  // The last argument makes a claimed touch stop here instead of reaching the board below. The pet
  // copies register at -41 and so are asked before this layer at -40.
  touches()->addTargetedDelegate(this, kTouchPriority, true);
  StageLayersMgr::theMgr()->addLayer(this);
}

void StageMaskLayer::onExit() {
  touches()->removeDelegate(this);
  StageLayersMgr::theMgr()->removeLayer(this);
  engine::Node::onExit();
}

bool StageMaskLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
  // curOperator keeps its last value after the mask closes, so the visibility check is what turns
  // touches down then.
  if (!isVisible() || curOperator == nullptr) return false;
  return curOperator->onTouchBegan(touch);
}

void StageMaskLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
  if (isVisible() && curOperator != nullptr) curOperator->OnTouchMoved(touch);
}

void StageMaskLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
  // Checked again because the mask may have closed between the start and the end of the same
  // touch.
  if (isVisible() && curOperator != nullptr) curOperator->onTouchEnd(touch);
}
