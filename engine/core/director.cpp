// Director: resolution policy, scene switching and the frame step.
#include "engine/core/director.h"

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace engine {

// Owns the frame loop's state and hands out its single instance. Scene changes are queued in
// nextScene_ and carried out at the start of step, before the scheduler runs actions and updates.
// Both scene pointers hold a reference, which passes from the pending to the running one at the
// switch. Either size setter recomputes the scale and visible area that the coordinate conversions
// use.
Director* Director::getInstance() {
  // Never destroyed: nodes alive at exit would otherwise call into a dead scheduler.
  static Director* director = new Director();
  return director;
}

Director::Director() {
  // Actions advance before any game update of the same frame.
  scheduler_.scheduleUpdate(&actionManager_, Scheduler::kPrioritySystem, false,
                            [this](float dt) { actionManager_.update(dt); });
  updateResolution();
}

void Director::setWindowSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    ZS_LOG_ERROR("Director::setWindowSize: bad window size %d x %d", width, height);
    return;
  }
  windowSize_ = Size(static_cast<float>(width), static_cast<float>(height));
  updateResolution();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
  if (width <= 0.0f || height <= 0.0f) {
    ZS_LOG_ERROR("Director::setDesignResolutionSize: bad size %g x %g", width, height);
    return;
  }
  designSize_ = Size(width, height);
  updateResolution();
}

// Divides by both the design width and the scale, so the setters must keep rejecting sizes of zero
// or less. A 720 x 1280 window with a 480 wide design gives scale 1.5 and a visible height of
// about 853.
void Director::updateResolution() {
  // Fixed width: the design width fills the window width; height shows what the aspect allows.
  scale_ = windowSize_.width / designSize_.width;
  winSize_ = Size(designSize_.width, windowSize_.height / scale_);
}

Vec2 Director::designToWindow(const Vec2& design) const {
  // Flips y, since design y grows upward. At scale 1.5 in a window 1280 high, design (100, 200)
  // becomes (150, 980), and windowToDesign turns it back.
  return {design.x * scale_, windowSize_.height - design.y * scale_};
}

Vec2 Director::windowToDesign(const Vec2& window) const {
  return {window.x / scale_, (windowSize_.height - window.y) / scale_};
}

void Director::setAnimationInterval(double seconds) {
  if (seconds <= 0.0) {
    ZS_LOG_ERROR("Director::setAnimationInterval: interval must be positive (got %g)", seconds);
    return;
  }
  animationInterval_ = seconds;
}

void Director::runWithScene(Scene* scene) {
  if (!scene) {
    ZS_LOG_ERROR("Director::runWithScene: null scene");
    return;
  }
  if (runningScene_ || nextScene_) {
    replaceScene(scene);
    return;
  }
  scene->retain();
  runningScene_ = scene;
  scene->onEnter();
  scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) {
    ZS_LOG_ERROR("Director::replaceScene: null scene");
    return;
  }
  // Retained before the old pending scene is released, so queuing the same scene twice cannot free
  // it in between.
  scene->retain();
  if (nextScene_) nextScene_->release();
  nextScene_ = scene;
}

void Director::exitRunningScene() {
  Scene* old = runningScene_;
  if (old == nullptr) return;
  // Cleared before the callbacks, so a nested call finds no running scene and the exit sequence
  // runs once.
  runningScene_ = nullptr;
  old->onExitTransitionDidStart();
  old->onExit();
  old->cleanup();
  old->release();
}

void Director::switchToNextScene() {
  Scene* next = nextScene_;
  // Cleared first, so a replaceScene made by the exit or enter callbacks is kept for the next
  // step.
  nextScene_ = nullptr;
  exitRunningScene();
  if (next == nullptr) return;
  runningScene_ = next;  // the reference taken by replaceScene
  next->onEnter();
  next->onEnterTransitionDidFinish();
}

void Director::step(float dt) {
  if (!animating_) return;
  ++totalFrames_;
  deltaTime_ = dt;
  if (nextScene_) switchToNextScene();
  scheduler_.update(dt);
  // Drained last, so autoreleased objects made during the updates live until the end of the frame.
  AutoreleasePool::instance().clear();
}

void Director::drawScene() {
  if (renderer_ && runningScene_ && !ending_) runningScene_->visit(*renderer_, AffineTransform::identity(), 1.0f);
}

void Director::end() {
  ending_ = true;
  animating_ = false;
  if (nextScene_) {
    // A scene still pending never entered, so it only gives back its reference, with no exit
    // callbacks.
    nextScene_->release();
    nextScene_ = nullptr;
  }
  exitRunningScene();
  touchDispatcher_.cancelAllTouches();
}

}  // namespace engine
