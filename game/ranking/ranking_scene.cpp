// The ranking panel: layout, title bar, the overtaking reward, and the rows added one per frame.
#include "ranking/ranking_scene.h"

#include <vector>

#include "app/main_scene.h"
#include "app/panel_registry.h"
#include "app/sound_mgr.h"
#include "economy/title_panel.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/menu_item.h"
#include "guide/guide_mgr.h"
#include "ranking/ranking_model.h"
#include "ranking/ranking_node.h"
#include "ui/action_runner.h"
#include "ui/list_slide_view.h"
#include "ui/no_touch_layer.h"
#include "ui/ui_layout.h"

namespace {

// Sets up the panel, then spreads the creation of the list rows over several frames through an
// action runner. The list stays hidden under a shaded, touch-blocking layer until the last queued
// action shows it, scrolls to the player and removes the layer. The queued functors hold a plain
// pointer to the scene, so the runner is cleared both on exit and on destruction.
constexpr uint8_t kWaitOpacity = 175;
constexpr float kSpinnerStepTime = 0.5f;
constexpr float kSpinnerStepAngle = 90.f;

}  // namespace

RankingScene* RankingScene::create() { return engine::createAndInit<RankingScene>(); }

// runner is still null if the base init failed, hence the check.
RankingScene::~RankingScene() {
  if (runner) runner->clear();
}

bool RankingScene::init() {
  if (!BasePanel::init()) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  setContentSize(win);
  runner.reset(ActionRunner::create());

  layout = addCentredLayout(kPanelLayoutFile);

  titlePanel = TitlePanel::create(touchPriority);
  addChild(titlePanel);
  titlePanel->setBottomThief(kThiefPlace);

  // The bottom layout exists only when the reward is due, so bottomLayout can stay null for the
  // panel's whole life.
  if (RankingModel::theModel()->isOverOpponent()) initBottomLayout();
  initLayout();
  GuideMgr::theMgr()->startGuide(kGuideStartEvent);
  return true;
}

void RankingScene::initBottomLayout() {
  bottomLayout = addCentredLayout(kBottomLayoutFile);
  if (auto* reward = dynamic_cast<engine::MenuItem*>(bottomLayout->getChildById(kRewardButtonId))) {
    reward->setCallback([this](engine::Ref*) { onRewardClicked(); });
  }
}

// The list and the waiting layer must exist before the rows are queued, since the queued actions
// use both.
void RankingScene::initLayout() {
  list = addListAtMarker(layout, kListCornerId, engine::Size(kListWidth, kListHeight), kListSpacing);
  initWaitingLayer();
  addRankingNodes();
}

void RankingScene::initWaitingLayer() {
  const engine::Size size = getContentSize();
  waitingLayer = engine::Node::create();
  waitingLayer->setContentSize(size);

  NoTouchLayer* blocker = NoTouchLayer::create();
  blocker->setCanTouch(false, kWaitBlockKey);
  waitingLayer->addChild(blocker);

  engine::LayerColor* shade =
      engine::LayerColor::create(engine::Color4B(0, 0, 0, kWaitOpacity), size.width, size.height);
  // A layer ignores its anchor point for positioning by default; with that left on, the shade
  // would start at the middle of the panel instead of being centred on it.
  shade->ignoreAnchorPointForPosition(false);
  shade->setAnchorPoint({0.5f, 0.5f});
  shade->setPosition(size.width / 2, size.height / 2);
  waitingLayer->addChild(shade);

  UiLayout* wait = makeCentredLayout(kWaitLayoutFile);
  waitingLayer->addChild(wait);
  if (engine::Node* spinner = wait->getChildById(kSpinnerId)) {
    // A quarter turn per half second makes one full turn in 2 seconds.
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(kSpinnerStepTime, kSpinnerStepAngle)));
  }
  // Above the list, the layout and the title bar.
  addChild(waitingLayer, 100);
}

// Only queues the work: the rows are created later, when the runner reaches their actions.
// playerIndex, in contrast, is set before the first row exists.
void RankingScene::addRankingNodes() {
  const std::vector<RankingData> ranking = RankingModel::theModel()->getCurRanking();
  const int count = static_cast<int>(ranking.size());
  list->setVisible(false);
  // The list stacks each new row above the others, so the last entry goes in first and rank 1
  // ends at the top.
  for (int i = count - 1; i >= 0; --i) {
    // The functor captures this entry by value because the ranking vector is gone by the time it
    // runs.
    const RankingData entry = ranking[static_cast<std::size_t>(i)];
    runner->queueAction(CallFuncAction::withFunctor([this, i, entry] { list->addNode(RankingNode::create(i + 1, entry)); }));
    // Waiting a frame between rows keeps the cost of building them from falling on a single frame.
    runner->queueAction(DelayNFrames::delay(1));
    // Rows go in backwards, so list indexes run against ranks: with 10 entries, rank 3 has i = 2
    // and lands at index 7.
    if (entry.kind == RankingData::kPlayer) playerIndex = count - 1 - i;
  }
  runner->queueAction(CallFuncAction::withFunctor([this] { onRowsAdded(); }));
}

// Runs after the last row is in, so the index handed to the list refers to a row that exists.
// Clearing waitingLayer matters because removal from the parent may free the node.
void RankingScene::onRowsAdded() {
  list->setVisible(true);
  if (playerIndex >= 0) list->toNode(playerIndex, false);
  if (waitingLayer) {
    waitingLayer->removeFromParent();
    waitingLayer = nullptr;
  }
}

void RankingScene::onRewardClicked() {
  SoundMgr::theMgr()->playEffect(0);
  RankingModel::theModel()->getOverOpponentReward();
  // Hiding the button after the reward is collected keeps it from being pressed again on this
  // panel.
  if (engine::Node* reward = bottomLayout ? bottomLayout->getChildById(kRewardButtonId) : nullptr) {
    reward->setVisible(false);
  }
}

void RankingScene::onBackKeyTouched() {
  if (MainScene* scene = MainScene::existingScene()) scene->showPanel(kPanelMainMenu, 0, true);
}

void RankingScene::onExit() {
  // Rows still queued would be added to a panel that has left the screen.
  runner->clear();
  BasePanel::onExit();
}
