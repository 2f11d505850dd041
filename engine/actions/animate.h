// Frame animation: an Animation (picture files, delay per frame, loops) and the Animate action.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/action.h"

namespace engine {

// Implemented by nodes that show one picture file at a time (the sprite).
class FrameTarget {
 public:
  virtual ~FrameTarget() = default;
  virtual void setDisplayFrameFile(const std::string& file) = 0;
  virtual std::string displayFrameFile() const = 0;
};

class Animation : public Ref {
 public:
  static Animation* create();
  static Animation* create(const std::vector<std::string>& frameFiles, float delayPerUnit, unsigned loops = 1);

  void addSpriteFrameWithFile(const std::string& file) { frames_.push_back(file); }
  const std::vector<std::string>& getFrames() const { return frames_; }
  void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
  float getDelayPerUnit() const { return delayPerUnit_; }
  void setLoops(unsigned loops) { loops_ = loops; }
  unsigned getLoops() const { return loops_; }
  // Put the picture shown before the animation back when it ends or is stopped.
  void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
  bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
  // One loop.
  float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size()); }
  Animation* clone() const;

 private:
  Animation() = default;
  std::vector<std::string> frames_;
  float delayPerUnit_ = 0.1f;
  unsigned loops_ = 1;
  bool restoreOriginalFrame_ = false;
};

// Shows frame i of a loop from i × delay on; lasts delay × frames × loops. Ends on the last frame
// (or the original picture when the animation restores it). A target that is not a FrameTarget is
// left alone (logged).
class Animate : public ActionInterval {
 public:
  static Animate* create(Animation* animation);

  bool initWithAnimation(Animation* animation);
  Animate* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Animation* getAnimation() const { return animation_.get(); }
  // Index of the frame last shown, -1 before the first.
  int getCurrentFrameIndex() const { return lastIndex_; }

 private:
  RefPtr<Animation> animation_;
  FrameTarget* frameTarget_ = nullptr;
  std::string originalFrame_;
  int lastIndex_ = -1;
};

}  // namespace engine
