// Short props tutorial animation: an infinity sign grows in the middle and flies to each prop button.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/node.h"

class PropsGuideView : public engine::Node {
 public:
  static constexpr const char* kPicture = "stage/ui/yxjm_wuxian.png";
  static constexpr uint8_t kMaskOpacity = 175;

  static PropsGuideView* create();
  bool init() override;

  void runScaleAction();
  void toPropsItem();

  // Filled by the owner before adding the view: world points to fly to, and what to do at the end.
  std::vector<engine::Vec2> items;
  std::function<void()> onFinish;

 protected:
  PropsGuideView() = default;
};
