// Tutorial overlay: target rectangle, mask, finger or hand, text picture, and the touch filter.
#include "guide/guide_view.h"

#include <cmath>

#include "engine/actions/animate.h"
#include "engine/actions/composite_actions.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "guide/guide_mgr.h"
#include "stage_view/stage_layers_mgr.h"
#include "storage/data_manager.h"
#include "storage/guide_config.h"
#include "ui/ui_layout.h"

namespace {
engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }
// Target rectangles in the guide table are given for a screen of this height.
constexpr float kDesignHeight = 800.f;
}  // namespace

GuideView* GuideView::create(int guideId) { return engine::createAndInit<GuideView>(guideId); }

// Covers a view destroyed without onExit, which would leave the dispatcher with a dangling
// pointer.
GuideView::~GuideView() { touches()->removeDelegate(this); }

bool GuideView::init(int id) {
  if (!engine::Node::init()) return false;
  guideId = id;
  if (!config()) ZS_LOG_WARN("GuideView: no guide row %d; showing an empty overlay", id);
  // The layout and the content size must be set before initPanel: the finger step looks up its
  // nodes in the layout, and the text step reads the height.
  layout = UiLayout::create(kLayoutFile);
  setContentSize(engine::Director::getInstance()->getWinSize());
  initPanel();
  // Added last so the finger and the hand are drawn over the mask and the text.
  addChild(layout);
  return true;
}

const GuideConfig* GuideView::config() const { return DataManager::GetSelf()->getGuideConfigById(guideId); }

// The target rectangle comes first because the mask, the finger and the text are all placed from
// it.
void GuideView::initPanel() {
  initTargetRect();
  initMask();
  initFinger();
  initTextDialog();
}

void GuideView::initTargetRect() {
  const GuideConfig* row = config();
  if (!row || row->targetRect.size() < 4) {
    targetRect = engine::Rect();
    return;
  }
  float x = row->targetRect[0];
  float y = row->targetRect[1];
  const float h = engine::Director::getInstance()->getWinSize().height;
  // Mode 0 keeps the target centred and mode 2 keeps its distance from the top; other modes leave
  // it measured from the bottom. On a 960-high window y grows by 80 in mode 0 and by 160 in mode
  // 2.
  if (row->alignMode == 0) {
    y += (h - kDesignHeight) * 0.5f;
  } else if (row->alignMode == 2) {
    y += h - kDesignHeight;
  }
  targetRect = engine::Rect(x, y, row->targetRect[2], row->targetRect[3]);
}

void GuideView::initMask() {
  const GuideConfig* row = config();
  if (!row || !row->showMask) return;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::LayerColor* dark = engine::LayerColor::create(engine::Color4B(0, 0, 0, kMaskOpacity), win.width, win.height);
  engine::Node* stencil = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), targetRect.size.width,
                                                     targetRect.size.height);
  stencil->setPosition(targetRect.origin);
  auto* clip = engine::ClippingNode::create(stencil);
  // Inverted, the stencil cuts a hole: the dark layer is drawn everywhere except over the target.
  clip->setInverted(true);
  clip->addChild(dark);
  addChild(clip);
  mask = clip;
}

void GuideView::initFinger() {
  const GuideConfig* row = config();
  if (!row) return;
  engine::Node* finger = layout->getChildById(kFingerId);
  engine::Node* hand = layout->getChildById(kHandId);
  switch (row->fingerMode) {
    case 1:
      if (hand) hand->setVisible(false);
      if (finger) {
        finger->setVisible(true);
        // The finger's top-left corner sits on the target's bottom-right corner, so the picture
        // hangs below and to the right without covering the target.
        finger->setAnchorPoint({0.f, 1.f});
        finger->setPosition(targetRect.getMaxX(), targetRect.getMinY());
        auto* frames = engine::Animation::create({"guide/xszt_shouzi_0.png", "guide/xszt_shouzi_1.png"}, 0.15f);
        finger->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
      }
      break;
    case 2:
      if (finger) finger->setVisible(false);
      if (hand) {
        const engine::Size s = hand->getContentSize();
        // The offset scales with the hand's own size: a 100 by 80 hand on a target at (50, 200)
        // goes to (84, 220).
        hand->setPosition(targetRect.origin.x + 0.34f * s.width, targetRect.origin.y + 0.25f * s.height);
        hand->setVisible(true);
      }
      break;
    case 0:
      if (finger) finger->setVisible(false);
      if (hand) hand->setVisible(false);
      break;
    default:
      break;  // as the layout has them
  }
}

void GuideView::initTextDialog() {
  const GuideConfig* row = config();
  if (!row || !row->showText) return;
  textDialog = UiLayout::create(kTextDialogFile);
  addChild(textDialog);
  if (auto* text = dynamic_cast<engine::Sprite*>(textDialog->getChildById(kTextSpriteId))) {
    text->initWithFile(row->textImage);
  }
  adjustTextDialogPos();
}

void GuideView::adjustTextDialogPos() {
  if (!textDialog) return;
  const float half = getContentSize().height / 2;
  const float top = targetRect.getMaxY();
  const float bottom = targetRect.getMinY();
  // The text goes on the side with more room. On an 800-high view, a target from 500 to 700 has
  // its top 300 from the middle and its bottom 100, so the text hangs below it. A target from 100
  // to 300 gets the text above, and so does a centred one, where the distances are equal.
  if (std::fabs(top - half) > std::fabs(bottom - half)) {
    textDialog->setAnchorPoint({0.f, 1.f});
    textDialog->setPosition(0.f, bottom - kTextGap);
  } else {
    textDialog->setAnchorPoint({0.f, 0.f});
    textDialog->setPosition(0.f, top + kTextGap);
  }
}

// The rectangle is in this view's coordinates, so the world point is converted before the test.
bool GuideView::isTargetArea(const engine::Vec2& worldPoint) const {
  return targetRect.containsPoint(convertToNodeSpace(worldPoint));
}

void GuideView::onEnter() {
  touches()->addTargetedDelegate(this, kTouchPriority, true);
  engine::Node::onEnter();
}

// The layers manager is told from here, so it hears of the removal whichever way the overlay
// leaves the scene.
void GuideView::onExit() {
  touches()->removeDelegate(this);
  engine::Node::onExit();
  StageLayersMgr::theMgr()->removeGuideView();
}

bool GuideView::onTouchBegan(engine::Touch* touch, engine::Event*) {
  // The end event may take this view off the scene, so where the touch lies is decided first.
  engine::RefPtr<GuideView> keep(this);
  const bool inside = isTargetArea(touch->getLocation());
  // Sent for taps inside and outside the target alike; it finishes only a guide whose end trigger
  // is the tap and whose endArg is 0.
  GuideMgr::theMgr()->endGuide(kTapEndTrigger, 0);
  // A tap on the target is not claimed, so the control underneath can receive it; a tap elsewhere
  // is claimed and stops here.
  return !inside;
}
