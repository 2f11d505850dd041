// Application delegate: the launch sequence and the background/foreground switch.
#include "app/app_delegate.h"

#include "app/main_scene.h"
#include "app/sound_mgr.h"
#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "storage/game_data_pre_loader.h"

bool AppDelegate::applicationDidFinishLaunching() {
  engine::Director* director = engine::Director::getInstance();
  director->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FixedWidth);
  GameDataPreLoader::initGameData();
  director->setAnimationInterval(kFrameInterval);
  MainScene* scene = MainScene::theScene();
  if (!scene) {
    ZS_LOG_ERROR("AppDelegate: no main scene to run");
    return false;
  }
  // A second launch in the same process keeps the scene running: switching a scene to itself would
  // clean it up and stop everything it schedules.
  if (director->getRunningScene() != scene) director->runWithScene(scene);
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  engine::Director::getInstance()->stopAnimation();
  engine::Audio::shared().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
  engine::Director::getInstance()->startAnimation();
  // A muted player's music stays paused: coming back must not switch the sound on behind the mute button.
  if (!SoundMgr::theMgr()->isMute()) engine::Audio::shared().resumeBackgroundMusic();
}
