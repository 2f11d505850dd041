// The lottery panel (see lottery_scene.h).
#include "economy/lottery_scene.h"

#include <cstdio>

#include "app/panel_registry.h"
#include "economy/lottery_model.h"
#include "economy/lottery_node.h"
#include "economy/my_purchase.h"
#include "economy/title_panel.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/nodes/sprite.h"
#include "guide/guide_mgr.h"
#include "pet/pet_manager.h"
#include "pet/pet_scene_support.h"
#include "storage/common_util.h"
#include "storage/data_manager.h"
#include "ui/action_runner.h"
#include "ui/empty_box.h"
#include "ui/no_touch_layer.h"
#include "ui/ui_layout.h"

namespace {

// Builds the lottery panel, counts openings and swaps in a new set of boxes when one is used up.
// Each box calls back into onOpenReward, which advances both counters and refreshes the buttons;
// the ninth opening of a set starts newRewardBoxs, which slides the old layout out and runs
// initPanel again. The title bar and bottom bar stay, while panelLayout is replaced with each set,
// so delayed code must look widgets up through the current pointer. Open-all feeds the same boxes
// through a timed queue in runner.
constexpr int kBarsZ = 1;
constexpr int kBadgeZ = 2;
constexpr int kKeyZ = 20;
constexpr int kNoTouchZ = 100;
constexpr int kNoTouchKey = 0;
constexpr int kFromPetButton = 1;
constexpr float kSetChangePause = 0.5f;
constexpr float kFreshSetWait = 3.0f;
constexpr float kBoxInterval = 0.5f;
// Compared with a strict greater-than, so the exits appear at the third opening.
constexpr int kOpenedBeforeExits = 2;

}  // namespace

void registerLotteryPanels() {
  PanelRegistry::add(kPanelLottery, [](int fromStage) -> BasePanel* { return LotteryScene::create(fromStage); });
}

LotteryScene* LotteryScene::create(int fromStageArg) { return engine::createAndInit<LotteryScene>(fromStageArg); }

LotteryScene::~LotteryScene() {
  UserInfo::theInfo()->removeView(this);
  if (runner) {
    // The queued calls capture this scene, so they are dropped before the runner is released. The
    // runner is null when init failed before creating it.
    runner->clear();
    runner->release();
  }
}

bool LotteryScene::init(int fromStageArg) {
  if (!BasePanel::init()) return false;
  fromStage = fromStageArg;
  runner = ActionRunner::create();
  // The runner is not a child node, so this reference is what keeps it alive; the destructor gives
  // it back.
  runner->retain();
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  setContentSize(win);

  titlePanel = TitlePanel::create(touchPriority);
  titlePanel->setTopThief(3);
  addChild(titlePanel, kBarsZ);

  bottomLayout = UiLayout::create(kBottomLayoutFile);
  bottomLayout->setMenuTouchPriority(touchPriority);
  addChild(bottomLayout, kBarsZ);
  if (engine::MenuItem* start = pet_screens::bindButton(bottomLayout, kStartButtonId, [this] { onStartButton(); })) {
    start->runAction(CommonUtil::getRepeatScaleAction(0.8f, 0.6f, 0.4f));
  }
  pet_screens::setWidgetVisible(bottomLayout, kBottomHiddenId, false);

  initPanel();

  noTouchLayer = NoTouchLayer::create();
  addChild(noTouchLayer, kNoTouchZ);
  // Comes after all the building above, because hideBottomBtns reads the panel layout, the title
  // panel and the bottom layout.
  GuideMgr::theMgr()->startGuide(kGuideStart, [this] { hideBottomBtns(); });
  return true;
}

void LotteryScene::onEnter() {
  BasePanel::onEnter();
  UserInfo::theInfo()->addView(this);
}

void LotteryScene::onExit() {
  UserInfo::theInfo()->removeView(this);
  BasePanel::onExit();
}

// The panel is anchored at its centre, so on a 640 by 960 screen the point (320, 1440) puts a
// panel of screen height exactly above the top edge.
engine::Vec2 LotteryScene::offScreenTop() const {
  const engine::Size& size = getContentSize();
  return engine::Vec2(0.5f * size.width, 1.5f * size.height);
}

// Runs at start and again for each fresh set. It overwrites panelLayout without removing the
// previous layout, which newRewardBoxs has to take off first.
void LotteryScene::initPanel() {
  const engine::Size& size = getContentSize();
  panelLayout = UiLayout::create(kPanelLayoutFile);
  panelLayout->setMenuTouchPriority(touchPriority);
  panelLayout->setAnchorPoint({0.5f, 0.5f});
  panelLayout->setPosition(offScreenTop());
  addChild(panelLayout);
  panelLayout->runAction(engine::Sequence::create(
      engine::EaseBackInOut::create(
          engine::MoveTo::create(kPanelMoveTime, engine::Vec2(size.width / 2, size.height / 2))),
      engine::CallFunc::create([] { GuideMgr::theMgr()->startGuide(kGuideBoxes); })));
  // Filled in while the panel is still above the screen, so the boxes and labels are in place when
  // it slides in.
  initLayout();
  refreshUi();
}

void LotteryScene::initLayout() {
  pet_screens::bindButton(panelLayout, kPetButtonId, [this] { onPetButton(); });
  pet_screens::bindButton(panelLayout, kOpenAllId, [this] { onOpenAllButton(); });
  // Holder ids run from 6 for the first box to 14 for the ninth. A missing holder costs only its
  // own box; the others are still built.
  for (int i = 0; i < kBoxCount; ++i) {
    auto* holder = dynamic_cast<EmptyBox*>(panelLayout->getChildById(kFirstBoxHolderId + i));
    if (!holder) {
      ZS_LOG_WARN("LotteryScene: %s has no box holder %d", kPanelLayoutFile, kFirstBoxHolderId + i);
      continue;
    }
    LotteryNode* box = LotteryNode::create(this, touchPriority);
    box->openCallback = [this] { onOpenReward(); };
    holder->setNode(box);
  }
  UiLayout::setWidgetText(panelLayout->getChildById(kCostLabelId),
                       std::to_string(DataManager::GetSelf()->getSystemConfig().lotteryCost));
  if (engine::Node* badge = panelLayout->getChildById(kPetBadgeId)) {
    // Reordering applies only to a direct child, and the badge may sit deeper in the layout.
    if (badge->getParent() == panelLayout) panelLayout->reorderChild(badge, kBadgeZ);
    badge->setVisible(PetManager::petMgr()->hasPetToUpgrade());
  }
  // A new layout has no key count yet, so it is written here without waiting for a change of keys.
  onKeyChanged();
}

void LotteryScene::onOpenReward() {
  ++openedCount;
  ++openedInSet;
  // True at the ninth opening, when openedInSet goes from 8 to 9. Only this counter restarts with
  // the new set; openedCount goes on, so exits already earned stay visible.
  if (openedInSet > kBoxCount - 1) newRewardBoxs();
  refreshUi();
}

void LotteryScene::newRewardBoxs() {
  openedInSet = 0;
  // Held by the queued steps: a second change asked for before this one has swapped the sets (a
  // second open-all, say) holds the same layout, which the first change takes off the panel.
  engine::RefPtr<UiLayout> old(panelLayout);
  // Ends a slide in that may still be running, which would otherwise pull against the slide out.
  old->stopAllActions();
  // Run on the scene and not on the old layout, since the last step removes that layout and builds
  // its successor.
  runAction(engine::Sequence::create(
      engine::DelayTime::create(kSetChangePause),
      engine::CallFunc::create([old, this] {
        if (!old->getParent()) return;
        old->runAction(engine::EaseBackInOut::create(engine::MoveTo::create(kPanelMoveTime, offScreenTop())));
      }),
      engine::DelayTime::create(kPanelMoveTime + kSetChangePause), engine::CallFunc::create([old, this] {
        engine::RefPtr<LotteryScene> keep(this);
        if (old->getParent()) old->removeFromParent();
        // The earlier change has already brought the fresh set.
        if (panelLayout == old.get()) initPanel();
      })));
}

void LotteryScene::runKeyMoveAction(const engine::Vec2& target, std::function<void()> done) {
  engine::Sprite* key = engine::Sprite::create(kKeyImage);
  engine::Node* icon = panelLayout->getChildById(kKeyIconId);
  if (icon && icon->getParent()) {
    // The icon's position is in its parent's space, so it goes through world space into the
    // scene's, where the key is added.
    key->setPosition(convertToNodeSpace(icon->getParent()->convertToWorldSpace(icon->getPosition())));
  } else {
    // Without an icon the key starts on its target; the flight still takes its time and done still
    // runs.
    key->setPosition(convertToNodeSpace(target));
  }
  addChild(key, kKeyZ);
  key->runAction(engine::Sequence::create(
      engine::EaseExponentialInOut::create(engine::MoveTo::create(kKeyFlyTime, convertToNodeSpace(target))),
      engine::CallFunc::create([key, done = std::move(done)] {
        // The parent may hold the last reference to the key, so this one keeps it alive past its
        // removal.
        engine::RefPtr<engine::Sprite> keep(key);
        key->removeFromParent();
        if (done) done();
      })));
}

void LotteryScene::onKeyChanged() {
  char text[32];
  // The longest int takes 11 characters, so with the colon and the terminator 13 of the 32 bytes
  // are used.
  std::snprintf(text, sizeof text, ":%d", UserInfo::theInfo()->getKey());
  UiLayout::setWidgetText(panelLayout->getChildById(kKeyCountId), text);
}

void LotteryScene::hideBottomBtns() {
  pet_screens::setWidgetVisible(panelLayout, kPetButtonId, false);
  titlePanel->setUiVisible(TitlePanel::kGroupBack, false);
  pet_screens::setWidgetVisible(bottomLayout, kStartButtonId, false);
}

void LotteryScene::refreshUi() {
  const bool canUpgrade = PetManager::petMgr()->hasPetToUpgrade();
  const int keys = UserInfo::theInfo()->getKey();
  // Values other than 1 and 0 leave the exits as the layouts set them; the price widgets below are
  // updated in every case.
  if (fromStage == 1) {
    // After a won stage the ways out wait for a few openings, or until the keys run out.
    const bool exits = openedCount > kOpenedBeforeExits ? true : keys < 1;
    pet_screens::setWidgetVisible(panelLayout, kPetButtonId, exits);
    pet_screens::setWidgetVisible(bottomLayout, kStartButtonId, exits);
    titlePanel->setUiVisible(TitlePanel::kGroupBack, exits);
    pet_screens::setWidgetVisible(panelLayout, kPetBadgeId, exits && canUpgrade);
  } else if (fromStage == 0) {
    pet_screens::setWidgetVisible(bottomLayout, kStartButtonId, false);
  }
  // Exactly one price shows: the key widgets from one key up, the diamond cost at zero keys.
  for (int id : {kKeyMarkId, kKeyIconId, kKeyCountId}) pet_screens::setWidgetVisible(panelLayout, id, keys >= 1);
  for (int id : {kDiamondIconId, kCostLabelId}) pet_screens::setWidgetVisible(panelLayout, id, keys < 1);
}

void LotteryScene::onPetButton() {
  pet_screens::playClick();
  GuideMgr::theMgr()->endGuide(kGuideEndPetButton, 0);
  pet_screens::showPanel(kPanelPets, kFromPetButton);
}

void LotteryScene::onStartButton() {
  pet_screens::playClick();
  pet_screens::showPanel(kPanelPreStage, 0);
}

void LotteryScene::onOpenAllButton() {
  pet_screens::playClick();
  // The token dies with the scene, so the callback can test for it before it touches this.
  std::weak_ptr<int> life = lifeToken;
  MyPurchase::sharedPurchase()->buyItem(kOpenAllPurchase, [life, this] {
    if (!life.expired()) {
      openAllBoxs();
      return;
    }
    // Paid for after the panel had gone: the nine prizes are granted all the same.
    for (int i = 0; i < kBoxCount; ++i) LotteryModel::theModel()->doLottery(LotteryModel::theModel()->getLotteryResult());
  });
}

void LotteryScene::openAllBoxs() {
  // Drops whatever an earlier open-all left queued, so two runs never interleave.
  runner->clear();
  pet_screens::playClick();
  // Touches stay off until the last queued call turns them on again; anything that clears the
  // queue midway has to restore them itself.
  noTouchLayer->setCanTouch(false, kNoTouchKey);
  // A set already begun is replaced first, so that nine closed boxes are there to open. An
  // untouched set is used as it is, with no wait.
  if (openedInSet > 0) {
    newRewardBoxs();
    runner->queueAction(DelayAction::withDelay(kFreshSetWait));
  }
  for (int i = 0; i < kBoxCount; ++i) {
    // The holder is looked up when the call runs: by then a fresh set may have replaced the layout.
    const int holderId = kFirstBoxHolderId + i;
    runner->queueAction(CallFuncAction::withFunctor([this, holderId] {
      auto* holder = dynamic_cast<EmptyBox*>(panelLayout->getChildById(holderId));
      if (auto* box = holder ? dynamic_cast<LotteryNode*>(holder->getNode()) : nullptr) box->handleTouch();
    }));
    // Nine boxes at 0.5 s take 4.5 s, or 7.5 s with the wait for a fresh set.
    runner->queueAction(DelayAction::withDelay(kBoxInterval));
  }
  runner->queueAction(CallFuncAction::withFunctor([this] { noTouchLayer->setCanTouch(true, kNoTouchKey); }));
}
