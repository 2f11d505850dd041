// A list that keeps coasting after a flick and reports taps on its items.
#pragma once

#include <functional>

#include "ui/list_view.h"

class ListSlideView : public ListView {
 public:
  ListSlideView() = default;
  static ListSlideView* create(const engine::Size& viewSize);
  bool init(const engine::Size& size) override;

  // Scrolls so that the item's top meets the window's top (kept inside the range); animated, it
  // takes 0.01 s for each item from `index` to the end of the list.
  void toNode(int index, bool animated);

  float getVelocity() const { return velocity; }
  float getHeldTime() const { return heldTime; }
  int getSelectedIndex() const { return selectedIndex; }

  void update(float dt) override;

  using ListView::onTouchBegan;
  using ListView::onTouchEnded;
  void onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  std::function<void(int)> onSelect;  // may be empty

 protected:
  float velocity = 0.f;  // points per second
  float heldTime = 0.f;  // seconds the current touch has lasted
  int selectedIndex = -1;
};
