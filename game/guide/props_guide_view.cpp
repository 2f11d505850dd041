// Props tutorial animation: grow, pause, then fly one copy to each prop and leave after 3 s.
#include "guide/props_guide_view.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "ui/action_runner.h"

// Darkens the window, swells one picture in the middle, then swaps it for one copy per entry of
// items, each flying to its point. init() starts the first animation, whose last step calls
// toPropsItem(); items is read only then, so the owner can still fill it after create(). A timer
// on the view itself then calls onFinish and takes the view away.
PropsGuideView* PropsGuideView::create() { return engine::createAndInit<PropsGuideView>(); }

bool PropsGuideView::init() {
  if (!engine::Node::init()) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  setContentSize(win);
  addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kMaskOpacity), win.width, win.height));
  runScaleAction();
  return true;
}

void PropsGuideView::runScaleAction() {
  const engine::Size size = getContentSize();
  engine::Sprite* sign = engine::Sprite::create(kPicture);
  sign->setPosition(size.width / 2, size.height / 2);
  sign->setScale(0.8f);
  addChild(sign);
  // The steps run one after another, 1.0 + 0.6 + 0.5 = 2.1 s in all, before the copies are
  // launched.
  sign->runAction(engine::Sequence::create(engine::ScaleTo::create(1.0f, 1.3f), engine::ScaleTo::create(0.6f, 1.0f),
                                           engine::DelayTime::create(0.5f), FunctionAction::create([this, sign] {
                                             sign->removeFromParent();
                                             toPropsItem();
                                           })));
}

void PropsGuideView::toPropsItem() {
  const engine::Size size = getContentSize();
  for (const engine::Vec2& point : items) {
    engine::Sprite* sign = engine::Sprite::create(kPicture);
    sign->setPosition(size.width / 2, size.height / 2);
    addChild(sign);
    // Both actions share the same half second, so a copy shrinks while it moves. The points are
    // world coordinates and a child moves in its parent's space, hence the conversion.
    sign->runAction(engine::Spawn::create(engine::ScaleTo::create(0.5f, 0.3f),
                                          engine::MoveTo::create(0.5f, convertToNodeSpace(point))));
  }
  // The wait counts from the launch, so the copies rest at their targets for about 2.5 s. With no
  // items the view still ends this way.
  runAction(engine::Sequence::create(engine::DelayTime::create(3.0f), FunctionAction::create([this] {
                                       // onFinish or the removal may drop the last other
                                       // reference; this one keeps the view and its callback alive
                                       // until the lambda returns.
                                       engine::RefPtr<PropsGuideView> keep(this);
                                       if (onFinish) onFinish();
                                       removeFromParent();
                                     })));
}
