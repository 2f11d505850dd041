// The director: window and design resolution, frame interval, running scene and the frame step.
#pragma once

#include "engine/actions/action_manager.h"
#include "engine/core/geometry.h"
#include "engine/core/keypad.h"
#include "engine/core/scheduler.h"
#include "engine/core/touch.h"

namespace engine {

class Renderer;
class Scene;

enum class ResolutionPolicy {
  // The design width always spans the window width; the visible design height follows the
  // window's aspect (window height × design width ÷ window width).
  FixedWidth,
};

class Director final {
 public:
  static constexpr float kDesignWidth = 480.0f;
  static constexpr float kDesignHeight = 800.0f;

  static Director* getInstance();

  // Window size in pixels (the default is 480 × 800).
  void setWindowSize(int width, int height);
  Size getWindowSize() const { return windowSize_; }
  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  Size getDesignResolutionSize() const { return designSize_; }
  // The design area actually visible: 480 × visible height under the fixed-width policy.
  Size getWinSize() const { return winSize_; }
  Vec2 getVisibleOrigin() const { return {0.0f, 0.0f}; }
  Size getVisibleSize() const { return winSize_; }
  // Window pixels per design point.
  float getContentScale() const { return scale_; }
  // Window coordinates have their origin at the top left, y down.
  Vec2 designToWindow(const Vec2& design) const;
  Vec2 windowToDesign(const Vec2& window) const;

  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return animationInterval_; }

  // With no running scene the scene enters at once; otherwise it is a replaceScene.
  void runWithScene(Scene* scene);
  // The switch happens at the start of the next step (safe from inside touch handlers and
  // actions): the old scene exits and is cleaned up, the new one enters.
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return runningScene_; }

  // One frame: a pending scene switch, the scheduler (actions first, then updates by priority, then
  // timers), then the autorelease pool is drained. Does nothing while the animation is stopped.
  void step(float dt);
  // Visits the running scene into the renderer when one is set. Hosts frame it with their
  // renderer's begin and present.
  void drawScene();
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  unsigned getTotalFrames() const { return totalFrames_; }
  float getDeltaTime() const { return deltaTime_; }

  // Asks the host to leave its main loop; the running scene exits and is released.
  void end();
  bool isEnding() const { return ending_; }

  Scheduler* getScheduler() { return &scheduler_; }
  ActionManager* getActionManager() { return &actionManager_; }
  TouchDispatcher* getTouchDispatcher() { return &touchDispatcher_; }
  KeypadDispatcher* getKeypadDispatcher() { return &keypadDispatcher_; }
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }
  Renderer* getRenderer() const { return renderer_; }

 private:
  Director();
  void updateResolution();
  void switchToNextScene();
  // The running scene leaves the stage (exit notifications, cleanup) and is released.
  void exitRunningScene();

  Scheduler scheduler_;
  ActionManager actionManager_;
  TouchDispatcher touchDispatcher_;
  KeypadDispatcher keypadDispatcher_;
  Renderer* renderer_ = nullptr;
  Scene* runningScene_ = nullptr;  // retained
  Scene* nextScene_ = nullptr;     // retained
  Size windowSize_{480.0f, 800.0f};
  Size designSize_{kDesignWidth, kDesignHeight};
  Size winSize_{kDesignWidth, kDesignHeight};
  float scale_ = 1.0f;
  double animationInterval_ = 1.0 / 60.0;
  unsigned totalFrames_ = 0;
  float deltaTime_ = 0.0f;
  bool animating_ = true;
  bool ending_ = false;
};

}  // namespace engine
