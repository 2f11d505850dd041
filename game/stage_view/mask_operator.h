// The strategy behind the stage mask's touches: one for choosing a star, one for choosing a pet.
#pragma once

namespace engine {
class Touch;
}
class StageMaskLayer;

class MaskOperator {
 public:
  explicit MaskOperator(StageMaskLayer* maskLayer) : layer(maskLayer) {}
  virtual ~MaskOperator() = default;
  MaskOperator(const MaskOperator&) = delete;
  MaskOperator& operator=(const MaskOperator&) = delete;

  // The base claims every touch.
  virtual bool onTouchBegan(engine::Touch* touch);
  virtual void OnTouchMoved(engine::Touch* touch) { (void)touch; }
  virtual void onTouchEnd(engine::Touch* touch) { (void)touch; }
  // The mask has closed: forget anything that pointed into its highlights.
  virtual void onMaskEnded() {}

 protected:
  StageMaskLayer* layer;  // not owning
};
