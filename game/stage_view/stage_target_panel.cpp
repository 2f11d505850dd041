// The stage's target introduction (see stage_target_panel.h).
#include "stage_view/stage_target_panel.h"

#include <string>

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/layer_color.h"
#include "guide/guide_mgr.h"
#include "stage/stars_controller.h"
#include "stage_view/stage_layers_mgr.h"
#include "stage_view/stage_target_view.h"
#include "stage_view/view_factory.h"
#include "ui/empty_box.h"
#include "ui/ui_layout.h"

namespace {

// Runs the stage's opening card as one timed chain: wait, slide in, pause, fly the score and
// targets to their places, then finish. init fills the layout from the stars controller's target
// and starts the chain, and each stage ends in a callback that begins the next. The owner can
// supply flyTargets after create returns, because flyOut is the first to read them. While on stage
// the panel holds a swallowing touch delegate, which blocks input until finish removes it.
engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }

}  // namespace

StageTargetPanel* StageTargetPanel::create() { return stage_view::initAndAutorelease(new StageTargetPanel()); }

StageTargetPanel::~StageTargetPanel() { touches()->removeDelegate(this); }

bool StageTargetPanel::init() {
  if (!engine::Node::init()) return false;
  layout = UiLayout::create(kLayoutFile);
  layout->setAnchorPoint(engine::Vec2(0.f, 0.f));
  setContentSize(layout->getContentSize());
  build();
  addChild(layout);
  slideIn();
  return true;
}

void StageTargetPanel::build() {
  const engine::Size& size = layout->getContentSize();
  // Depth -1 puts the dimming behind the layout's widgets, and as a child of the layout it slides
  // in with them.
  layout->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimOpacity), size.width, size.height), -1);

  const StageTarget& target = StarsController::theModel()->target;
  if (auto* score = dynamic_cast<engine::LabelAtlas*>(layout->getChildById(kScoreWidget))) {
    score->setString(std::to_string(target.targetScore));
  }
  // All backgrounds are hidden first and the used ones shown again below: with two targets,
  // widgets 2 and 3 appear and widget 4 stays hidden.
  for (int i = 0; i < kSlots; ++i) {
    if (engine::Node* background = layout->getChildById(kFirstBackground + i)) background->setVisible(false);
  }
  const std::vector<EraseStarsData> targets = target.getEraseStarsLeft();
  // Targets beyond the third are not shown, and fewer than three leave the remaining slots empty.
  for (int i = 0; i < kSlots && i < static_cast<int>(targets.size()); ++i) {
    auto* slot = dynamic_cast<EmptyBox*>(layout->getChildById(kFirstSlot + i));
    StageTargetView* view = StageTargetView::create(targets[static_cast<size_t>(i)]);
    if (slot != nullptr && view != nullptr) slot->setNode(view);
    if (engine::Node* background = layout->getChildById(kFirstBackground + i)) background->setVisible(true);
  }
}

void StageTargetPanel::slideIn() {
  const float width = engine::Director::getInstance()->getWinSize().width;
  // Starts one window width to the right, so the card is off screen during the first delay.
  layout->setPosition(width, 0.f);
  // The chain takes 1.0 + 0.5 + 2.0 = 3.5 s before flyOut is called.
  layout->runAction(engine::Sequence::create(
      engine::DelayTime::create(kSlideDelay),
      engine::EaseBackInOut::create(engine::MoveTo::create(kSlideTime, engine::Vec2(0.f, 0.f))),
      engine::DelayTime::create(kShowTime), engine::CallFunc::create([this] { flyOut(); })));
}

void StageTargetPanel::flyOut() {
  // The score first, then the three slots, whether or not a slot holds a target.
  const int widgets[] = {kScoreWidget, kFirstSlot, kFirstSlot + 1, kFirstSlot + 2};
  for (int i = 0; i < 4; ++i) {
    engine::Node* widget = layout->getChildById(widgets[i]);
    // Widget i uses point i, so a short list leaves the later widgets where they are: with two
    // points, just the score and the first slot fly.
    if (widget == nullptr || i >= static_cast<int>(flyTargets.size())) continue;
    // MoveTo works in the parent's coordinates, while the fly targets are world points.
    const engine::Vec2 to = widget->getParent()->convertToNodeSpace(flyTargets[static_cast<size_t>(i)]);
    widget->runAction(engine::EaseExponentialInOut::create(engine::MoveTo::create(kFlyTime, to)));
  }
  // Runs on the panel and lasts as long as the flights, so finish is reached even when no widget
  // moves.
  runAction(engine::Sequence::create(engine::DelayTime::create(kFlyTime),
                                     engine::CallFunc::create([this] { finish(); })));
}

void StageTargetPanel::finish() {
  // Holds the panel until the end of this method, since the calls below may release its last other
  // reference.
  engine::RefPtr<StageTargetPanel> keep(this);
  StageLayersMgr::theMgr()->targetPanelDone();
  GuideMgr::theMgr()->startGuide(kGuideTargetsShown);
  removeFromParent();
}

bool StageTargetPanel::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void StageTargetPanel::onEnter() {
  // Lower priorities are asked first, so -41 puts the card ahead of the top bar's pets at -30.
  touches()->addTargetedDelegate(this, kTouchPriority, true);
  engine::Node::onEnter();
}

void StageTargetPanel::onExit() {
  touches()->removeDelegate(this);
  engine::Node::onExit();
}
