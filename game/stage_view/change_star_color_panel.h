// The brush's colour chooser: the four other colours for the chosen star; any touch closes it.
#pragma once

#include <functional>
#include <vector>

#include "ui/touch_node.h"

class UiLayout;

class ChangeStarColorPanel : public TouchNode {
 public:
  static constexpr int kStageTouchPriority = -31;
  static constexpr uint8_t kDimOpacity = 200;

  // starColor is left out of the choices.
  static ChangeStarColorPanel* create(int starColor, int touchPriority);

  // (chosen, new colour); (false, 0) when the touch missed every choice.
  void setResultCallback(std::function<void(bool, int)> callback) { resultCallback = std::move(callback); }

  using TouchNode::onTouchBegan;
  bool onTouchBegan(const engine::Vec2& worldLocation, bool inside) override;

  const std::vector<int>& getColors() const { return colors; }
  UiLayout* getLayout() const { return layout; }

 protected:
  ChangeStarColorPanel(int starColor, int touchPriority);
  bool init() override;

 private:
  std::vector<int> colors;  // ascending, without the star's own
  UiLayout* layout = nullptr;
  std::function<void(bool, int)> resultCallback;
};
