// Back key → current panel, unless a tutorial is running; the way out of the game.
#include "app/key_pad_watcher.h"

#include "app/main_scene.h"
#include "app/sound_mgr.h"
#include "guide/guide_mgr.h"
#include "platform/desktop_pay_api.h"
#include "platform/pay_android_api.h"

KeyPadWatcher* KeyPadWatcher::create() { return engine::createAndInit<KeyPadWatcher>(); }

bool KeyPadWatcher::init() {
  if (!engine::Layer::init()) return false;
  setKeypadEnabled(true);
  return true;
}

void KeyPadWatcher::keyBackClicked() {
  // A platform store dialog takes the back key for itself; the desktop store's question does the same.
  DesktopPayApi* store = DesktopPayApi::theApi();
  if (PayAndroidApi::current() == store && store->pendingPurchase()) {
    store->answerPurchase(false);
    return;
  }
  // A tutorial step waits for one particular tap; leaving the panel under it would strand the player.
  if (GuideMgr::theMgr()->isRunning()) return;
  SoundMgr::theMgr()->playEffect(0);
  if (MainScene* scene = MainScene::existingScene()) scene->handleKeyBackTouch();
}

void KeyPadWatcher::exitGame() { PayAndroidApi::current()->exitGame(); }
