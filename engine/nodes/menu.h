// A menu: the layer that takes touches for its items, pressing on down and firing on release inside.
#pragma once

#include "engine/core/layer.h"
#include "engine/nodes/menu_item.h"

namespace engine {

// Items are the menu's children (other children are drawn but take no touches). A touch that begins
// on a visible, enabled item (the top-most one when they overlap) is claimed and swallowed, and
// the item shows its pressed look; moving the finger carries the press to the item under it, or
// off every item; releasing fires the item still pressed. A touch that misses every item is not
// claimed. An invisible menu, or one inside an invisible node, or a disabled one claims nothing.
//
// The touch priority is kDefaultTouchPriority (−128) until changed; the menu starts at (0, 0).
class Menu : public Layer {
 public:
  static constexpr int kDefaultTouchPriority = -128;

  Menu() = default;
  ~Menu() override;
  static Menu* create();
  bool init() override;

  void addItem(MenuItem* item, int zOrder = 0, int tag = -1) { addChild(item, zOrder, tag); }
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  // The item under a world point (nullptr when none).
  MenuItem* itemAt(const Vec2& worldPoint) const;
  MenuItem* getSelectedItem() const { return selectedItem_; }

  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;
  void onExit() override;
  void removeChild(Node* child, bool cleanup = true) override;

 private:
  void select(MenuItem* item);
  bool shownOnScreen() const;

  MenuItem* selectedItem_ = nullptr;  // retained while pressed
  bool tracking_ = false;
  bool enabled_ = true;
};

}  // namespace engine
