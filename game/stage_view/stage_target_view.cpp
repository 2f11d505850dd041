// An erase target's picture and count (see stage_target_view.h).
#include "stage_view/stage_target_view.h"

#include <string>

#include "engine/nodes/label_atlas.h"
#include "engine/nodes/sprite.h"
#include "stage/star_node.h"
#include "stage_view/view_factory.h"
#include "ui/ui_layout.h"

// Shows one erase goal inside a small layout: the piece's picture or its overlay, plus a count
// that gives way to a done widget at zero. The constructor copies type, colour and count from the
// target, and init builds the layout and fills it. Later removals of stars look up the entry with
// the same type and colour and redraw the count. The node listens to StarsController from onEnter
// to onExit.
StageTargetView* StageTargetView::create(const EraseStarsData& target) {
  return stage_view::initAndAutorelease(new StageTargetView(target));
}

// Repeats the removal done in onExit, so removeView has to accept a view that is no longer
// registered.
StageTargetView::~StageTargetView() { StarsController::theModel()->removeView(this); }

bool StageTargetView::init() {
  if (!engine::Node::init()) return false;
  layout = UiLayout::create(kLayoutFile);
  layout->setScale(kLayoutScale);
  layout->setAnchorPoint(engine::Vec2(0.f, 0.f));
  layout->setPosition(0.f, 0.f);
  setContentSize(layout->getBoundingBox().size);
  addChild(layout);
  initLayout();
  if (engine::Node* done = layout->getChildById(kDoneWidget)) done->setVisible(false);
  return true;
}

void StageTargetView::initLayout() {
  // A piece made only to learn its pictures; it never joins the board.
  std::string image;
  std::string overlay;
  // The cell {0, 0} is only a filler. Both paths are copied into strings before the piece is
  // released.
  if (StarNode* piece = StarNode::createNodeFatory(StarAttr{type, color, LogicGrid{0, 0}})) {
    image = piece->getResPath();
    overlay = piece->getExtraResPath();
    piece->release();
  }
  auto* pieceImage = dynamic_cast<engine::Sprite*>(layout->getChildById(kPieceWidget));
  auto* overlayImage = dynamic_cast<engine::Sprite*>(layout->getChildById(kOverlayWidget));
  // A vine target shows only the vine.
  if (!overlay.empty()) {
    if (overlayImage != nullptr) overlayImage->initWithFile(overlay);
    if (pieceImage != nullptr) pieceImage->setVisible(false);
  } else {
    if (pieceImage != nullptr && !image.empty()) pieceImage->initWithFile(image);
    if (overlayImage != nullptr) overlayImage->setVisible(false);
  }
  refreshNum();
}

void StageTargetView::refreshNum() {
  // Digits and done mark exclude each other: a count of 1 still shows digits, 0 shows the mark.
  if (engine::Node* label = layout->getChildById(kCountWidget)) {
    if (auto* digits = dynamic_cast<engine::LabelAtlas*>(label)) digits->setString(std::to_string(count));
    label->setVisible(count >= 1);
  }
  if (engine::Node* done = layout->getChildById(kDoneWidget)) done->setVisible(count < 1);
}

void StageTargetView::onStarRemove() {
  // The first match wins; with no match the last count stays on screen.
  for (const EraseStarsData& left : StarsController::theModel()->target.getEraseStarsLeft()) {
    if (left.type == type && left.color == color) {
      count = left.count;
      refreshNum();
      return;
    }
  }
}

void StageTargetView::onEnter() {
  engine::Node::onEnter();
  StarsController::theModel()->addView(this);
}

void StageTargetView::onExit() {
  StarsController::theModel()->removeView(this);
  engine::Node::onExit();
}
