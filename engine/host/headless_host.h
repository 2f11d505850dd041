// Headless host: drives the director without a window, for tests, tools and --headless runs.
#pragma once

#include "engine/core/geometry.h"

namespace engine {

class Application;

// Sets the director up for a window size (design 480 × 800, fixed-width policy, 1/60 s interval)
// and lets the caller step frames with a fixed dt and inject input at design coordinates.
class HeadlessHost {
 public:
  explicit HeadlessHost(int windowWidth = 480, int windowHeight = 800);

  // Calls applicationDidFinishLaunching; answers its result.
  bool launch(Application& app);
  // The host's application moves to the background (the animation stops, touches are cancelled)
  // and back.
  void enterBackground();
  void enterForeground();

  // Steps the director n times with dt each (frames are skipped while the animation is stopped).
  void stepFrames(int n, float dt = 1.0f / 60.0f);
  // Steps frames of dt until `seconds` have passed.
  void stepSeconds(float seconds, float dt = 1.0f / 60.0f);

  void touchBegan(float x, float y, int id = 0);
  void touchMoved(float x, float y, int id = 0);
  void touchEnded(float x, float y, int id = 0);
  void touchCancelled(float x, float y, int id = 0);
  // Began and ended at one point.
  void tap(float x, float y, int id = 0);
  void backKey();
  void menuKey();

 private:
  Application* app_ = nullptr;
};

}  // namespace engine
