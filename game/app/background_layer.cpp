// Background layer: the layout, the simple/full switch and the endless drift of the figures.
#include "app/background_layer.h"

#include <cmath>
#include <cstdlib>

#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/nodes/armature.h"
#include "ui/action_runner.h"
#include "ui/ui_layout.h"

// Loads a layout as its child, shows one of two pictures in it and sends the figures it finds
// there across the window without end. init places the layout and starts the drifts. startDrift
// fixes a figure's ends, speed and duration once, and driftOnce replays that same run by calling
// itself whenever the move is over.
BackgroundLayer* BackgroundLayer::create() { return engine::createAndInit<BackgroundLayer>(); }

bool BackgroundLayer::init() {
  if (!engine::Node::init()) return false;
  layout = UiLayout::create(kLayoutFile);
  const engine::Size size = layout->getContentSize();
  layout->setAnchorPoint({0.5f, 0.5f});
  layout->setPosition(size.width / 2, size.height / 2);
  addChild(layout);
  setContentSize(size);
  setAnchorPoint({0.5f, 0.5f});

  for (int id : kFigureIds) {
    if (engine::Node* figure = layout->getChildById(id)) startDrift(figure, id == kFigureIds[0]);
  }
  showSimpleBk(true);
  return true;
}

void BackgroundLayer::showSimpleBk(bool isSimple) {
  simple = isSimple;
  if (engine::Node* n = layout->getChildById(kSimpleId)) n->setVisible(isSimple);
  if (engine::Node* n = layout->getChildById(kFullId)) n->setVisible(!isSimple);
}

void BackgroundLayer::startDrift(engine::Node* figure, bool rightToLeft) {
  const float w = engine::Director::getInstance()->getWinSize().width;
  const float y = figure->getPositionY();
  const engine::Vec2 left(-0.3f * w, y);
  const engine::Vec2 right(1.3f * w, y);
  const engine::Vec2 from = rightToLeft ? right : left;
  const engine::Vec2 to = rightToLeft ? left : right;

  // The speed comes out at roughly 50 to 150 points per second. In a window 480 wide the path is
  // 1.6 * 480 = 768 points, so a speed of 100 takes 7.68 seconds and plays an armature at 0.2 of
  // its normal rate.
  const float speed = 50.0f + std::floor(static_cast<float>(lrand48() * std::ldexp(1.0, -31) * 100.0));
  if (auto* armature = dynamic_cast<engine::Armature*>(figure)) {
    armature->getAnimation()->setSpeedScale(speed / 500.0f);
  }
  driftOnce(figure, from, to, std::fabs(to.x - from.x) / speed);
}

void BackgroundLayer::driftOnce(engine::Node* figure, engine::Vec2 from, engine::Vec2 to, float duration) {
  // Each run must first jump back to the start, or the next MoveTo would begin at its own goal and
  // the figure would stand still.
  figure->setPosition(from);
  figure->runAction(engine::Sequence::create(
      engine::MoveTo::create(duration, to),
      FunctionAction::create([this, figure, from, to, duration] { driftOnce(figure, from, to, duration); })));
}
