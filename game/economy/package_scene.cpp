// The pet package panel: the offer, the way back to the menu, and catching the thief hidden on it.
#include "economy/package_scene.h"

#include "app/main_scene.h"
#include "app/panel_registry.h"
#include "app/sound_mgr.h"
#include "economy/package_dialog.h"
#include "economy/thief_dialog.h"
#include "economy/thief_model.h"
#include "engine/core/director.h"
#include "engine/nodes/sprite.h"

namespace {

constexpr float kThiefScale = 0.1f;
constexpr int kThiefZOrder = 10;

engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }

void showMainMenu() {
  if (MainScene* scene = MainScene::existingScene()) scene->showPanel(kPanelMainMenu, 0, true);
}

}  // namespace

PackageScene* PackageScene::create() { return engine::createAndInit<PackageScene>(); }

PackageScene::~PackageScene() {
  // Normally undone by onExit; a panel dropped without leaving the screen must not stay registered.
  touches()->removeDelegate(this);
  MsgNotifier::theModel()->removeView(this);
}

bool PackageScene::init() {
  if (!BasePanel::init()) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  setContentSize(win);

  dialog.reset(PackageDialog::create(kPetPackage));
  dialog->setAnchorPoint({0.5f, 0.5f});
  dialog->setPosition(win.width / 2, win.height / 2);
  addChild(dialog.get());
  dialog->setCancelCallback([] { showMainMenu(); });
  dialog->setBuyCallback([] {
    MsgNotifier::theModel()->notifyPetPackageBuy();
    // With the offer bought and closed the panel would stand empty: back to the menu.
    showMainMenu();
  });

  const engine::Size size = dialog->getContentSize();
  thief.reset(engine::Sprite::create(kThiefPicture));
  thief->setScale(kThiefScale);
  thief->setPosition(size.width * 0.5f, size.height * 0.2f);
  dialog->addChild(thief.get(), kThiefZOrder);
  onThiefShowUp();
  return true;
}

void PackageScene::onBackKeyTouched() { showMainMenu(); }

void PackageScene::onEnter() {
  BasePanel::onEnter();
  MsgNotifier::theModel()->addView(this);
  touches()->addTargetedDelegate(this, kThiefTouchPriority, true);
}

void PackageScene::onExit() {
  touches()->removeDelegate(this);
  MsgNotifier::theModel()->removeView(this);
  BasePanel::onExit();
}

void PackageScene::onThiefShowUp() {
  const bool here = ThiefModel::theModel()->isThisPanel(kThiefPlace);
  // A new thief comes in its uncaught look.
  if (here && !thief->isVisible()) thief->initWithFile(kThiefPicture);
  thief->setVisible(here);
}

void PackageScene::onThiefDisappear() { thief->setVisible(false); }

bool PackageScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!ThiefModel::theModel()->isThisPanel(kThiefPlace)) return false;
  // This handler is asked before any dialog's buttons; a dialog shown over the panel hides the thief.
  MainScene* scene = MainScene::existingScene();
  if (scene && scene->getCurrentDialog()) return false;
  if (dialog->getParent() != this || !thief->getWorldBoundingBox().containsPoint(touch->getLocation())) return false;
  SoundMgr::theMgr()->playEffect(0);
  thief->initWithFile(kThiefCaughtPicture);
  if (scene) scene->showDialog(ThiefDialog::create());
  return true;
}
