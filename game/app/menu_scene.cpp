// Main menu: buttons to every panel, the settings fan with mute and help, badges, and the drifting pictures.
#include "app/menu_scene.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/help_panel.h"
#include "app/key_pad_watcher.h"
#include "app/main_scene.h"
#include "app/panel_registry.h"
#include "app/sound_mgr.h"
#include "economy/package_model.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "guide/guide_mgr.h"
#include "pet/pet_manager.h"
#include "ranking/ranking_model.h"
#include "storage/common_util.h"
#include "ui/empty_box.h"
#include "ui/ui_layout.h"

namespace {

// u uniform in [0, 1) from the game's one random source.
double uniform() { return static_cast<double>(lrand48()) * std::ldexp(1.0, -31); }

}  // namespace

void registerMenuPanels() {
  // The kind's argument is ignored. Each call builds a new menu, so the badge, the package button
  // and the sound buttons are read afresh whenever the menu is shown again.
  PanelRegistry::add(kPanelMainMenu, [](int) -> BasePanel* { return MenuScene::create(); });
}

MenuScene* MenuScene::create() { return engine::createAndInit<MenuScene>(); }

bool MenuScene::init() {
  if (!BasePanel::init()) return false;
  setContentSize(engine::Director::getInstance()->getWinSize());
  mainLayout = addCentredLayout(kMainLayoutFile);
  // The button bar belongs to the bottom edge of the screen, not to the centred panel: on a tall screen the
  // centred panel ends well above it. Its file is drawn bottom-up from y 0, so pinning that edge keeps
  // 480 x 800 exactly as before.
  bottomLayout = makeCentredLayout(kBottomLayoutFile);
  const engine::Director* director = engine::Director::getInstance();
  const engine::Vec2 visibleOrigin = director->getVisibleOrigin();
  const engine::Size visibleSize = director->getVisibleSize();
  // With the anchor at the middle of the lower edge, the position below names the point where that
  // edge sits. A visible area starting at x 0 and 480 wide puts it at x 240.
  bottomLayout->setAnchorPoint({0.5f, 0.f});
  bottomLayout->setPosition(visibleOrigin.x + visibleSize.width / 2, visibleOrigin.y);
  addChild(bottomLayout);
  if (engine::Node* play = mainLayout->getChildById(kPlayId)) {
    play->runAction(CommonUtil::getRepeatScaleAction(0.8f, 0.6f, 0.4f));
  }
  // Binding comes before the steps that fold or hide buttons; it finds them by id, so a hidden
  // button still gets its handler.
  bindButtons();
  initSettingFan();
  refreshPetTips();
  refreshPackage();
  // This follows refreshPackage because the callback hides the package button, and a refresh after
  // it could show that button again.
  GuideMgr::theMgr()->startGuide(kFirstGuide, [this] { justShowNormalGameBtn(); });
  runBkAction();
  return true;
}

void MenuScene::bindButtons() {
  // A missing id, or a node that is not a MenuItem, is logged and skipped, so the rest of the menu
  // still works.
  auto bind = [this](UiLayout* layout, int id, void (MenuScene::*handler)()) {
    auto* item = dynamic_cast<engine::MenuItem*>(layout->getChildById(id));
    if (!item) {
      ZS_LOG_WARN("MenuScene: %s has no button %d", layout->getPath().c_str(), id);
      return;
    }
    // The handler runs last because one that replaces the panel takes this menu out of the panel
    // layer; nothing after it should touch members. Playing the effect first also means a tap on
    // mute is heard, while a tap that ends the mute is silent, since playEffect returns early
    // while muted.
    item->setCallback([this, handler](engine::Ref*) {
      SoundMgr::theMgr()->playEffect(0);
      (this->*handler)();
    });
  };
  bind(mainLayout, kPetPackageId, &MenuScene::toPackagePanel);
  bind(mainLayout, kPlayId, &MenuScene::toNormalGame);
  bind(bottomLayout, kSettingId, &MenuScene::toSetting);
  bind(bottomLayout, kMuteId, &MenuScene::toMute);
  bind(bottomLayout, kSoundId, &MenuScene::toSound);
  bind(bottomLayout, kHelpId, &MenuScene::toHelpPanel);
  bind(bottomLayout, kRankId, &MenuScene::toRankPanel);
  bind(bottomLayout, kShopId, &MenuScene::toShopPanel);
  bind(bottomLayout, kLotteryId, &MenuScene::drawLottery);
  bind(bottomLayout, kPetId, &MenuScene::toPetPanel);
}

void MenuScene::initSettingFan() {
  engine::Node* mute = bottomLayout->getChildById(kMuteId);
  engine::Node* sound = bottomLayout->getChildById(kSoundId);
  // The button shown is the one for the opposite state: a muted game offers the sound button. Only
  // that one joins the fan. The other stays at its layout position, which swapSoundButton later
  // records as its open position.
  engine::Node* shown = SoundMgr::theMgr()->isMute() ? sound : mute;
  engine::Node* hidden = SoundMgr::theMgr()->isMute() ? mute : sound;
  if (hidden) hidden->setVisible(false);
  settingHelper.addPopupNodes(shown);
  settingHelper.addPopupNodes(bottomLayout->getChildById(kHelpId));
  engine::Node* setting = bottomLayout->getChildById(kSettingId);
  // Folding comes last, because init moves and hides just the nodes recorded by then. Without a
  // settings button the fan folds to a default Vec2.
  settingHelper.init(setting ? setting->getPosition() : engine::Vec2());
}

void MenuScene::onEnter() {
  BasePanel::onEnter();
  // The notifier is given this view itself, so the registration must be paired with the removal in
  // onExit.
  MsgNotifier::theModel()->addView(this);
  if (MainScene* scene = MainScene::existingScene()) scene->showSimpleBk(false);
}

void MenuScene::onExit() {
  MsgNotifier::theModel()->removeView(this);
  if (MainScene* scene = MainScene::existingScene()) scene->showSimpleBk(true);
  BasePanel::onExit();
}

void MenuScene::onBackKeyTouched() { KeyPadWatcher::exitGame(); }

void MenuScene::refreshPetTips() {
  engine::Node* badge = bottomLayout->getChildById(kPetBadgeId);
  if (!badge) return;
  badge->setVisible(PetManager::petMgr()->hasPetToUpgrade());
  // Raised so that siblings with a lower z-order cannot cover the badge.
  badge->setZOrder(2);
}

void MenuScene::refreshPackage() {
  if (engine::Node* button = mainLayout->getChildById(kPetPackageId)) {
    button->setVisible(PackageModel::theModel()->canBuyPetPackage());
  }
}

void MenuScene::onPetPackageBuy() { refreshPackage(); }

void MenuScene::justShowNormalGameBtn() {
  bottomLayout->setVisible(false);
  if (engine::Node* button = mainLayout->getChildById(kPetPackageId)) button->setVisible(false);
}

void MenuScene::showPanel(int kind, bool replace) {
  if (MainScene* scene = MainScene::existingScene()) scene->showPanel(kind, 0, replace);
}

void MenuScene::toNormalGame() { showPanel(kPanelPreStage, true); }

// Replace is off here, so the menu stays beneath the package panel and becomes current again once
// that panel closes itself.
void MenuScene::toPackagePanel() { showPanel(kPanelPetPackage, false); }

void MenuScene::toShopPanel() { showPanel(kPanelShop, true); }

void MenuScene::drawLottery() { showPanel(kPanelLottery, true); }

void MenuScene::toPetPanel() { showPanel(kPanelPets, true); }

void MenuScene::toRankPanel() {
  if (RankingModel::theModel()->isOpened()) {
    showPanel(kPanelRanking, true);
    return;
  }
  MainScene* scene = MainScene::existingScene();
  // The name entry comes from another module and is null when none is registered or its factory
  // gives nothing, hence the fallback below.
  engine::Node* nameInput = PanelRegistry::createDialog(kRankingNameInputDialog, 0);
  if (scene && nameInput) {
    scene->showDialog(nameInput);
  } else {
    // Without the name entry the ranking must still be reachable.
    showPanel(kPanelRanking, true);
  }
}

void MenuScene::toHelpPanel() {
  if (MainScene* scene = MainScene::existingScene()) scene->showDialog(HelpPanel::create());
}

void MenuScene::toSetting() { settingHelper.toggle(); }

void MenuScene::toMute() {
  SoundMgr::theMgr()->setMute(true);
  swapSoundButton(kMuteId, kSoundId);
}

void MenuScene::toSound() {
  SoundMgr::theMgr()->setMute(false);
  swapSoundButton(kSoundId, kMuteId);
}

// The incoming button must stand at its open position when it is added, because addPopupNodes
// records wherever the node is at that moment. The outgoing one leaves the fan first, so the next
// toggle cannot make it visible again.
void MenuScene::swapSoundButton(int hideId, int showId) {
  if (engine::Node* hidden = bottomLayout->getChildById(hideId)) {
    settingHelper.removePopupNodes(hidden);
    hidden->setVisible(false);
  }
  if (engine::Node* shown = bottomLayout->getChildById(showId)) {
    settingHelper.addPopupNodes(shown);
    shown->setVisible(true);
  }
}

// Gives n values, or an empty list when n is below 1. With x 15, n 3 and draws of 0.75 and 0.4,
// the values are 7.5 and -3; the sum is cut to 7, then to 4, so the last value is -4. The three
// add up to 0.5, not 0, so a caller that must end exactly at its start needs an absolute last
// step.
std::vector<float> MenuScene::getRandomList(float x, int n) {
  std::vector<float> values;
  if (n < 1) return values;
  float sum = 0;
  for (int i = 0; i < n - 1; ++i) {
    const float v = static_cast<float>((2.0 * uniform() - 1.0) * x);
    values.push_back(v);
    sum = std::trunc(sum + v);
  }
  values.push_back(-sum);
  return values;
}

void MenuScene::runBkAction() {
  for (int i = 1; i <= 4; ++i) {
    // Picture i sits in holder 8 + i - 1, so picture 1 uses id 8 and picture 4 uses id 11.
    auto* holder = dynamic_cast<EmptyBox*>(mainLayout->getChildById(kFirstPictureHolderId + i - 1));
    if (!holder) continue;
    char file[64];
    std::snprintf(file, sizeof file, "main_menu/bk/bj_pic_%d.png", i);
    holder->setNode(engine::Sprite::create(file));
    // Read before any action runs, so this is the layout position that each cycle returns to.
    const engine::Vec2 home = holder->getPosition();

    // Each turn lasts from 1 up to 3 seconds. The last one goes to angle 0 rather than by an
    // offset, so rounding left over from the list cannot build up over many cycles.
    const float t = static_cast<float>(1.0 + 2.0 * uniform());
    const std::vector<float> r = getRandomList(15, 3);
    auto* rotation = engine::Sequence::create(engine::RotateBy::create(t, r[0]), engine::RotateBy::create(t, r[1]),
                                              engine::RotateTo::create(t, 0));

    // Moves have their own leg time, from 1 up to 2 seconds. With a draw of 0.25 for both, three
    // turns take 4.5 seconds and four moves take 5, and the cycle lasts as long as the longer of
    // them.
    const float g = static_cast<float>(1.0 + uniform());
    const std::vector<float> dx = getRandomList(15, 4);
    const std::vector<float> dy = getRandomList(10, 4);
    auto* movement = engine::Sequence::create(
        engine::MoveBy::create(g, {dx[0], dy[0]}), engine::MoveBy::create(g, {dx[1], dy[1]}),
        engine::MoveBy::create(g, {dx[2], dy[2]}), engine::MoveTo::create(g, home));

    // The random values are drawn once per menu, so a picture repeats the same path until the menu
    // is built again.
    holder->runAction(engine::RepeatForever::create(engine::Spawn::create(rotation, movement)));
  }
}
