// Headless host: fixed-dt frames and injected input, no window.
#include "engine/host/headless_host.h"

#include "engine/core/director.h"
#include "engine/host/application.h"

namespace engine {

// Passes a caller's frames, touches and keys straight to the shared director, with no clock or
// event loop of its own. Frames run inside the calling method, step before drawScene, and an
// injected touch or key goes to its dispatcher at once, between frames. launch remembers the
// application that later background and foreground calls go to; until then those calls stop and
// start the director's animation themselves.
HeadlessHost::HeadlessHost(int windowWidth, int windowHeight) {
  Director* director = Director::getInstance();
  director->setWindowSize(windowWidth, windowHeight);
  director->setDesignResolutionSize(Director::kDesignWidth, Director::kDesignHeight, ResolutionPolicy::FixedWidth);
  director->setAnimationInterval(1.0 / 60.0);
}

bool HeadlessHost::launch(Application& app) {
  // Kept by pointer and not owned, even when the launch answers false, so the application must
  // outlive later background and foreground calls.
  app_ = &app;
  return app.applicationDidFinishLaunching();
}

void HeadlessHost::enterBackground() {
  Director* director = Director::getInstance();
  director->getTouchDispatcher()->cancelAllTouches();
  if (app_) {
    app_->applicationDidEnterBackground();
  } else {
    director->stopAnimation();
  }
}

void HeadlessHost::enterForeground() {
  if (app_) {
    app_->applicationWillEnterForeground();
  } else {
    Director::getInstance()->startAnimation();
  }
}

void HeadlessHost::stepFrames(int n, float dt) {
  Director* director = Director::getInstance();
  for (int i = 0; i < n && !director->isEnding(); ++i) {
    director->step(dt);
    director->drawScene();
  }
}

void HeadlessHost::stepSeconds(float seconds, float dt) {
  // A dt of zero or less would never bring total up to seconds, and the loop would not end.
  if (dt <= 0.0f) return;
  double total = 0.0;
  Director* director = Director::getInstance();
  // The slack absorbs rounding: 100 frames of 0.01f add up to about 0.99999998, which would
  // otherwise earn a 101st frame for one second.
  while (total + 1e-6 < seconds && !director->isEnding()) {
    director->step(dt);
    director->drawScene();
    total += dt;
  }
}

void HeadlessHost::touchBegan(float x, float y, int id) {
  Director::getInstance()->getTouchDispatcher()->touchBegan(id, Vec2(x, y));
}

void HeadlessHost::touchMoved(float x, float y, int id) {
  Director::getInstance()->getTouchDispatcher()->touchMoved(id, Vec2(x, y));
}

void HeadlessHost::touchEnded(float x, float y, int id) {
  Director::getInstance()->getTouchDispatcher()->touchEnded(id, Vec2(x, y));
}

void HeadlessHost::touchCancelled(float x, float y, int id) {
  Director::getInstance()->getTouchDispatcher()->touchCancelled(id, Vec2(x, y));
}

void HeadlessHost::tap(float x, float y, int id) {
  touchBegan(x, y, id);
  touchEnded(x, y, id);
}

void HeadlessHost::backKey() { Director::getInstance()->getKeypadDispatcher()->dispatchKeypad(KeypadKey::Back); }

void HeadlessHost::menuKey() { Director::getInstance()->getKeypadDispatcher()->dispatchKeypad(KeypadKey::Menu); }

}  // namespace engine
