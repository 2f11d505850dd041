// The board view (see stars_layer.h).
#include "stage_view/stars_layer.h"

#include <algorithm>

#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "stage/star_node.h"
#include "stage_view/stage_layers_mgr.h"
#include "stage_view/stage_state_owner.h"
#include "stage_view/star_view_node.h"
#include "stage_view/view_factory.h"
#include "ui/ui_layout.h"

namespace {

constexpr const char* kLayoutFile = "layout/stage.xml";
constexpr const char* kTileFile = "stage/yxjm_di2.png";
constexpr float kTileGap = 2.f;
constexpr const char* kInitDoneKey = "starInitDone";

engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }

}  // namespace

StarsLayer* StarsLayer::create(StageStateOwner* owner) { return stage_view::initAndAutorelease(new StarsLayer(owner)); }

StarsLayer::~StarsLayer() {
  // Repeats onExit's removals, so that none of the three keeps a pointer to a destroyed layer,
  // whichever way it was torn down.
  touches()->removeDelegate(this);
  StarsController::theModel()->removeView(this);
  StageLayersMgr::theMgr()->removeLayer(this);
}

// The order matters: the tiles and the clip node read widgets of the layout, the tiles are added
// first so that the pieces draw over them, and initStars needs both the clip node to put views in
// and the controller's data to know the pieces.
bool StarsLayer::init() {
  if (!engine::Node::init()) return false;
  layout = UiLayout::create(kLayoutFile);
  setContentSize(layout->getContentSize());
  addChild(layout);
  addBackgroundTiles();
  addClipNode();
  StarsController::theModel()->initStarsData();
  initDropDuration = initStars();
  // Timed to the longest fall, so the shorter ones have landed by then.
  scheduleOnce([this](float) { starInitDone(); }, kInitDoneKey, initDropDuration);
  return true;
}

void StarsLayer::addBackgroundTiles() {
  engine::Node* tiles = engine::Node::create();
  float y = kTileGap;
  for (int row = 0; row < kBoardSize; ++row) {
    float x = kTileGap;
    float tallest = 0.f;
    for (int column = 0; column < kBoardSize; ++column) {
      engine::Sprite* tile = engine::Sprite::create(kTileFile);
      tile->setAnchorPoint(engine::Vec2(0.f, 0.f));
      tile->setPosition(x, y);
      tiles->addChild(tile);
      x += tile->getContentSize().width + kTileGap;
      tallest = std::max(tallest, tile->getContentSize().height);
    }
    y += tallest + kTileGap;
  }
  if (engine::Node* sizeWidget = layout->getChildById(kBoardSizeWidget))
    tiles->setContentSize(sizeWidget->getContentSize());
  if (engine::Node* origin = layout->getChildById(kBoardOriginWidget)) tiles->setPosition(origin->getPosition());
  addChild(tiles);
}

void StarsLayer::addClipNode() {
  // Pieces waiting beyond the board's edge are drawn only once they slide over it.
  engine::LayerColor* stencil = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), kBoardSide, kBoardSide);
  clipNode = engine::ClippingNode::create(stencil);
  clipNode->setInverted(false);
  clipNode->setAlphaThreshold(1.f);
  // The same origin as the tiles, so pieces and tiles are laid out from one corner.
  if (engine::Node* origin = layout->getChildById(kBoardOriginWidget)) clipNode->setPosition(origin->getPosition());
  addChild(clipNode);
}

// Half a cell is added to reach the centre: (0, 0) gives (27, 27) and (3, 5) gives (189, 297). A
// cell beyond the board works too: row 8 gives y = 459, and the lower edge of that cell, 432, is
// the board's top.
engine::Vec2 StarsLayer::getPosByGrid(const LogicGrid& cell) {
  return engine::Vec2((static_cast<float>(cell.x) + 0.5f) * kCellSize, (static_cast<float>(cell.y) + 0.5f) * kCellSize);
}

StarViewNode* StarsLayer::addStarView(StarNode* star, const engine::Vec2& position) {
  StarViewNode* view = StarViewNode::create(star);
  if (view == nullptr) return nullptr;
  view->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  view->setPosition(position);
  clipNode->addChild(view);
  starViews.push_back(view);
  return view;
}

float StarsLayer::initStars() {
  // Each column falls as a block from one board-height above its place, higher rows farther away,
  // odd columns one cell higher still, so the columns land staggered.
  StarsController* controller = StarsController::theModel();
  float longest = 0.f;
  for (int x = 0; x < kBoardSize; ++x) {
    for (int y = 0; y < kBoardSize; ++y) {
      StarNode* star = controller->getStarNode({x, y});
      if (star == nullptr) continue;
      const engine::Vec2 target = getPosByGrid({x, y});
      const engine::Vec2 start(target.x, target.y + kBoardSide + kCellSize * static_cast<float>(y) +
                                             kCellSize * static_cast<float>(x % 2));
      StarViewNode* view = addStarView(star, start);
      if (view == nullptr) continue;
      // One speed for all, so the time grows with the distance. In column 0 the bottom piece falls
      // 432 points in 0.5 seconds; in column 1 the top piece falls 432 + 7 * 54 + 54 = 864 points
      // in 1 second, the longest fall on a full board.
      const float duration = (start.y - target.y) / kDropSpeed;
      view->runAction(engine::MoveTo::create(duration, target));
      longest = std::max(longest, duration);
    }
  }
  return longest;
}

void StarsLayer::starInitDone() {
  // A copy: a birth animation never changes the list, but the broadcast and the first round may.
  const std::vector<StarViewNode*> views = starViews;
  for (StarViewNode* view : views) view->showBornAnimation();
  // The broadcast goes out before the first round begins, so the stage layers know the pieces have
  // landed before play starts.
  StageLayersMgr::theMgr()->initStarDone();
  StarsController::theModel()->onOneRoundBegan();
}

// The boxes are taken as they stand now, so a moving piece is hit where it currently is; where two
// overlap, the older view wins.
StarViewNode* StarsLayer::getClickedStar(const engine::Vec2& clipPoint) const {
  for (StarViewNode* view : starViews)
    if (view->getBoundingBox().containsPoint(clipPoint)) return view;
  return nullptr;
}

void StarsLayer::removeStar(StarViewNode* view) {
  const auto it = std::find(starViews.begin(), starViews.end(), view);
  // Taken off the list before it leaves its parent, since that may free it. A view that is not
  // listed is still detached.
  if (it != starViews.end()) starViews.erase(it);
  if (view != nullptr) view->removeFromParent();
}

void StarsLayer::onCreateNewStar(StarNode* star) {
  // Shown at its waiting cell beyond the edge; the controller's fall moves it in.
  if (star == nullptr) return;
  // The birth animation starts at once here, while the opening pieces wait for starInitDone.
  if (StarViewNode* view = addStarView(star, getPosByGrid(star->getGrid()))) view->showBornAnimation();
}

void StarsLayer::onEnter() {
  engine::Node::onEnter();
  touches()->addTargetedDelegate(this, kTouchPriority, true);
  // Registered only now, after init, so the controller's filling of the opening board does not
  // reach onCreateNewStar here; initStars has already made those views.
  StarsController::theModel()->addView(this);
  StageLayersMgr::theMgr()->addLayer(this);
}

void StarsLayer::onExit() {
  touches()->removeDelegate(this);
  StarsController::theModel()->removeView(this);
  StageLayersMgr::theMgr()->removeLayer(this);
  engine::Node::onExit();
}

bool StarsLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
  // The board rectangle and the views' boxes are both measured in the clip node's space.
  const engine::Vec2 point = clipNode->convertToNodeSpace(touch->getLocation());
  // Pieces waiting outside the board are clipped away: what cannot be seen cannot be tapped.
  if (!engine::Rect(0.f, 0.f, kBoardSide, kBoardSide).containsPoint(point)) return false;
  StarViewNode* view = getClickedStar(point);
  if (view == nullptr || view->getStar() == nullptr) return false;
  if (stateOwner == nullptr) {
    ZS_LOG_WARN("board tapped with no stage input state to take it");
    return false;
  }
  // The piece's own cell is sent, not one worked out from the touch point, so a tap on a moving
  // piece names the cell the piece holds.
  stateOwner->clickStar(view->getStar()->getGrid());
  return true;
}
