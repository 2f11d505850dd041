// The stage result panels' shared part (see game_result_layer.h).
#include "stage_view/game_result_layer.h"

#include <algorithm>

#include "app/main_scene.h"
#include "app/panel_registry.h"
#include "app/sound_mgr.h"
#include "economy/title_panel.h"
#include "economy/user_info.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "stage/stage_data_mgr.h"
#include "stage/stars_controller.h"
#include "storage/data_manager.h"
#include "ui/ui_layout.h"

namespace {

// Gathers a finished stage's rewards, pays them to the user, shows them and opens the rune stone
// chest. There are two payment paths: init pays the stage's rewards at once through saveRewards,
// while chest rewards raise the panel totals immediately but reach UserInfo when their icon lands.
// inFlight holds the amounts between those two moments, and creditPending pays them if the panel
// leaves first. Confirming runs onConfirm, and leadOn picks the next panel from the key total.
constexpr int kDiamondPiece = 8;
constexpr int kKeyPiece = 9;
constexpr int kIconZOrder = 2;
constexpr int kFlyingIconTag = 9001;

void setDigits(UiLayout* layout, int id, int value) {
  if (auto* digits = dynamic_cast<engine::LabelAtlas*>(layout->getChildById(id))) digits->setString(std::to_string(value));
}

engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }

}  // namespace

// Covers a panel destroyed without onExit. After onExit the pending amounts are already zero, so
// nothing is paid twice.
GameResultLayer::~GameResultLayer() {
  touches()->removeDelegate(this);
  creditPending();
}

bool GameResultLayer::init(const std::string& layoutPath) {
  if (!BasePanel::init()) return false;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  setContentSize(window);
  layout = UiLayout::create(layoutPath.c_str());
  layout->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  layout->setPosition(window.width / 2, window.height / 2);
  layout->setMenuTouchPriority(touchPriority);

  // The order matters: saveRewards pays and showTotals prints the totals that collectRewards has
  // just set. The layout must be loaded before the two show methods run.
  collectRewards();
  saveRewards();
  showTotals();
  showRuneStones();

  addChild(layout);
  TitlePanel* title = TitlePanel::create(touchPriority);
  if (title != nullptr) {
    title->setUiVisible(TitlePanel::kGroupBack, false);
    addChild(title);
  }
  return true;
}

void GameResultLayer::collectRewards() {
  StageDataMgr* progress = StageDataMgr::theMgr();
  food = progress->bonusFood;
  diamond = progress->bonusDiamond;
  key = progress->bonusKey;
  // Cleared once read, so that a later result panel does not pay the same bonus again.
  progress->resetResultBonus();
  const StageTarget& target = StarsController::theModel()->target;
  // Erased pieces count one each: a bonus of 2 diamonds and 3 erased diamond pieces give 5, before
  // addGameResultReward adds its share.
  diamond += target.getErasedCount(kDiamondPiece);
  key += target.getErasedCount(kKeyPiece);
  addGameResultReward();
}

// Adds the full totals, so it must run once and before any chest reward; a later call would pay
// again what credit has already paid.
void GameResultLayer::saveRewards() {
  UserInfo* user = UserInfo::theInfo();
  user->setFood(user->getFood() + food);
  user->setDiamond(user->getDiamond() + diamond);
  user->setKey(user->getKey() + key);
}

void GameResultLayer::showTotals() {
  if (auto* confirm = dynamic_cast<engine::MenuItem*>(layout->getChildById(kConfirmButton))) {
    confirm->setCallback([this](engine::Ref*) {
      // Keeps the panel alive while onConfirm runs, since that may replace the panel that owns
      // this callback.
      engine::RefPtr<GameResultLayer> keep(this);
      SoundMgr::theMgr()->playEffect(0);
      onConfirm();
    });
  }
  setDigits(layout, kStageLabel, StageDataMgr::theMgr()->curStage);
  setDigits(layout, kFoodLabel, food);
  setDigits(layout, kDiamondLabel, diamond);
  setDigits(layout, kKeyLabel, key);
}

void GameResultLayer::showRuneStones() {
  // The stage end has already added this stage's stone.
  const int stones = std::clamp(UserInfo::theInfo()->getRuneStone(), 1, kRuneStones);
  for (int i = 0; i < kRuneStones; ++i) {
    if (engine::Node* stone = layout->getChildById(kFirstRuneStone + i)) stone->setVisible(i < stones);
  }
  if (engine::Node* newest = layout->getChildById(kFirstRuneStone - 1 + stones)) {
    newest->runAction(engine::Sequence::create(engine::ScaleTo::create(0.5f, 2.5f), engine::ScaleTo::create(0.6f, 0.8f),
                                               engine::ScaleTo::create(0.4f, 1.0f)));
  }
  engine::Node* glow = layout->getChildById(kChestGlow);
  if (stones < kRuneStones) {
    if (glow != nullptr) glow->setVisible(false);
    return;
  }
  if (glow != nullptr) glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.0f, 180.f)));
  if (engine::Node* chest = layout->getChildById(kChest)) {
    chest->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(1.0f, 1.3f), engine::ScaleTo::create(0.7f, 1.0f))));
  }
}

bool GameResultLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
  engine::Node* chest = layout->getChildById(kChest);
  if (chest == nullptr || !UserInfo::theInfo()->canGetRuneStoneReward()) return false;
  if (!chest->getBoundingBox().containsPoint(layout->convertToNodeSpace(touch->getLocation()))) return false;
  chest->stopAllActions();
  if (auto* picture = dynamic_cast<engine::Sprite*>(chest)) picture->initWithFile(kOpenChestPicture);
  getRuneStoneReward();
  return true;
}

void GameResultLayer::getRuneStoneReward() {
  const std::vector<int>& reward = DataManager::GetSelf()->getSystemConfig().runeStoneReward;
  // A short reward list counts as 0 for the goods it lacks; their icons still fly but credit
  // nothing.
  auto part = [&reward](size_t i) { return i < reward.size() ? reward[i] : 0; };
  addFood(part(0));
  addDiamond(part(1));
  addKey(part(2));
  for (int i = 0; i < kRuneStones; ++i) {
    if (engine::Node* stone = layout->getChildById(kFirstRuneStone + i)) stone->setVisible(false);
  }
  UserInfo::theInfo()->setRuneStone(0);
}

void GameResultLayer::addFood(int amount) {
  food += amount;
  flyIcon(kFood, amount);
}

void GameResultLayer::addDiamond(int amount) {
  diamond += amount;
  flyIcon(kDiamond, amount);
}

// As with the other goods, the total grows at once, so leadOn already counts keys that are still
// in the air.
void GameResultLayer::addKey(int amount) {
  key += amount;
  flyIcon(kKey, amount);
}

void GameResultLayer::flyIcon(Goods goods, int amount) {
  static const char* const kIcons[kGoodsKinds] = {kFoodIcon, kDiamondIcon, kKeyIcon};
  static const int kLandings[kGoodsKinds] = {kFoodLanding, kDiamondLanding, kKeyLanding};
  static const int kLabels[kGoodsKinds] = {kFoodLabel, kDiamondLabel, kKeyLabel};
  // Indexed by Goods like the tables above, so all of them must keep the enum's order. Not static,
  // because it points into this panel's members.
  const int* const totals[kGoodsKinds] = {&food, &diamond, &key};

  // Recorded before the flight starts, so that leaving early still pays it.
  inFlight[goods] += amount;
  engine::Node* chest = layout->getChildById(kChest);
  engine::Node* landing = layout->getChildById(kLandings[goods]);
  engine::Sprite* icon = engine::Sprite::create(kIcons[goods]);
  icon->setPosition(chest != nullptr ? chest->getPosition() : engine::Vec2());
  layout->addChild(icon, kIconZOrder, kFlyingIconTag);
  // Without a landing node the icon stays where it is, yet the callback still runs and pays.
  const engine::Vec2 to = landing != nullptr ? landing->getPosition() : icon->getPosition();
  // Read at landing, not now: with 10 food and two icons of 5 in flight, the first landing already
  // prints 20.
  const int* total = totals[goods];
  icon->runAction(engine::Sequence::create(
      engine::EaseBackInOut::create(engine::MoveTo::create(kIconFlightTime, to)),
      engine::CallFunc::create([this, icon, goods, amount, total] {
        // Removal drops the layout's reference while the icon's own action is still running this
        // function.
        engine::RefPtr<engine::Sprite> keep(icon);
        icon->removeFromParent();
        setDigits(layout, kLabels[goods], *total);
        inFlight[goods] -= amount;
        credit(goods, amount);
      })));
}

void GameResultLayer::credit(Goods goods, int amount) {
  if (amount == 0) return;
  UserInfo* user = UserInfo::theInfo();
  switch (goods) {
    case kFood:
      user->setFood(user->getFood() + amount);
      break;
    case kDiamond:
      user->setDiamond(user->getDiamond() + amount);
      break;
    case kKey:
      user->setKey(user->getKey() + amount);
      break;
    case kGoodsKinds:
      break;
  }
}

void GameResultLayer::creditPending() {
  for (int goods = 0; goods < kGoodsKinds; ++goods) {
    credit(static_cast<Goods>(goods), inFlight[goods]);
    inFlight[goods] = 0;
  }
}

void GameResultLayer::leadOn() {
  MainScene* scene = MainScene::existingScene();
  if (scene == nullptr) return;
  // This is the panel's total, not the user's balance: keys saved from earlier stages do not lead
  // to the lottery, while a single key won here does.
  if (key > 0) {
    scene->showPanel(kPanelLottery, 1, true);
  } else {
    scene->showPanel(kPanelPreStage, 0, true);
  }
}

// Pairs with onExit, so the panel is registered for touches just while it is shown.
void GameResultLayer::onEnter() {
  touches()->addTargetedDelegate(this, touchPriority, true);
  BasePanel::onEnter();
}

void GameResultLayer::onExit() {
  touches()->removeDelegate(this);
  // The icons stop with the panel: what they carried is credited now, and never again on landing.
  creditPending();
  while (engine::Node* icon = layout->getChildByTag(kFlyingIconTag)) layout->removeChild(icon, true);
  BasePanel::onExit();
}
