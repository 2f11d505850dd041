// Base of every modal dialog (see scale_dialog.h).
#include "ui/scale_dialog.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/nodes/layer_color.h"
#include "ui/ui_layout.h"

namespace {
// Makes a dialog modal by registering it as a swallowing touch delegate while it is in the scene
// and by drawing a dark mask behind its content. addLayoutContent builds the content, takes over
// its size and then adds the mask. Entering the scene registers the dialog and, if scaleOnEnter is
// still set, starts the pop animation.
engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }
}  // namespace

// Repeats the removal done in onExit, so that the dispatcher keeps no pointer to a destroyed
// dialog.
ScaleDialog::~ScaleDialog() { touches()->removeDelegate(this); }

void ScaleDialog::onEnter() {
  touches()->addTargetedDelegate(this, kTouchPriority, true);
  engine::Node::onEnter();
  if (scaleOnEnter) runScale();
}

void ScaleDialog::onExit() {
  touches()->removeDelegate(this);
  engine::Node::onExit();
}

bool ScaleDialog::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void ScaleDialog::runScale() {
  setScale(0.2f);
  runAction(engine::Sequence::create(engine::ScaleTo::create(0.15f, 1.3f), engine::ScaleTo::create(0.1f, 1.0f)));
}

void ScaleDialog::addMaskLayer() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::LayerColor* mask = engine::LayerColor::create(engine::Color4B(0, 0, 0, kMaskOpacity), win.width, win.height);
  mask->ignoreAnchorPointForPosition(false);
  mask->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  const engine::Size& size = getContentSize();
  mask->setPosition(size.width * 0.5f, size.height * 0.5f);
  addChild(mask, -1);
}

UiLayout* ScaleDialog::addLayoutContent(const char* file) {
  UiLayout* layout = UiLayout::create(file);
  layout->setMenuTouchPriority(menuPriority);
  layout->setAnchorPoint({0.f, 0.f});
  layout->setPosition(0.f, 0.f);
  addChild(layout);
  setContentSize(layout->getContentSize());
  // The mask is centred on the content size, so this must follow setContentSize.
  addMaskLayer();
  return layout;
}
