// Frame animations.
#include "engine/actions/animate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace engine {

// Turns the progress of an interval action into a picture on a node. An Animation holds the frame
// files and timing, and Animate takes its length from delay × frames × loops. On start Animate
// looks for a FrameTarget in the node and remembers the picture shown; each update then picks a
// frame index and passes the file on only when the index has changed. Stopping can put the
// remembered picture back.
Animation* Animation::create() {
  auto* animation = new Animation();
  animation->autorelease();
  return animation;
}

Animation* Animation::create(const std::vector<std::string>& frameFiles, float delayPerUnit, unsigned loops) {
  Animation* animation = create();
  animation->frames_ = frameFiles;
  animation->delayPerUnit_ = delayPerUnit;
  animation->loops_ = loops;
  return animation;
}

Animation* Animation::clone() const {
  // create() takes no restore flag, so it has to be copied separately.
  Animation* copy = create(frames_, delayPerUnit_, loops_);
  copy->restoreOriginalFrame_ = restoreOriginalFrame_;
  return copy;
}

Animate* Animate::create(Animation* animation) { return createWith<Animate>(&Animate::initWithAnimation, animation); }

bool Animate::initWithAnimation(Animation* animation) {
  if (!animation) {
    ZS_LOG_ERROR("Animate::create: null animation");
    return false;
  }
  // The length is worked out once, here; set up frames, delay and loops on the Animation before
  // this call.
  animation_.reset(animation);
  ActionInterval::initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
  return true;
}

Animate* Animate::clone() const { return create(animation_->clone()); }

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // No frame has index -1, so the first update always sets a picture.
  lastIndex_ = -1;
  frameTarget_ = dynamic_cast<FrameTarget*>(target);
  if (!frameTarget_) {
    ZS_LOG_ERROR("Animate: the target node shows no picture frames");
    return;
  }
  originalFrame_ = frameTarget_->displayFrameFile();
}

void Animate::stop() {
  // Done before the base stop(), while target_ still tells that the action is running.
  if (target_ && frameTarget_ && animation_->getRestoreOriginalFrame()) frameTarget_->setDisplayFrameFile(originalFrame_);
  ActionInterval::stop();
}

void Animate::update(float t) {
  const auto& frames = animation_->getFrames();
  if (!target_ || !frameTarget_ || frames.empty()) return;
  const int count = static_cast<int>(frames.size());
  const unsigned loops = std::max(1u, animation_->getLoops());
  // Progress 1 must end on the last frame; the fmod below would wrap it to the first.
  int index = count - 1;
  if (t < 1.0f) {
    // Position inside the current loop, in frames; the slack keeps exact frame boundaries on time.
    const double inLoop = std::fmod(static_cast<double>(t) * loops, 1.0);
    // With 4 frames, 2 loops and t = 0.625, inLoop is 0.25 and the index is 1. The min holds back
    // the slack at the end of a loop.
    index = std::min(count - 1, static_cast<int>(std::floor(inLoop * count + 1e-4)));
  }
  if (index == lastIndex_) return;
  lastIndex_ = index;
  frameTarget_->setDisplayFrameFile(frames[static_cast<std::size_t>(index)]);
}

}  // namespace engine
