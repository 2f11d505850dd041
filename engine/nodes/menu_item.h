// Buttons: a menu item (callback, enabled, selected) and the sprite item with normal, pressed and disabled looks.
#pragma once

#include <functional>

#include "engine/core/node.h"

namespace engine {

using MenuCallback = std::function<void(Ref* sender)>;

class MenuItem : public Node {
 public:
  MenuItem() = default;
  bool init() override;

  // What runs when the item is released under the finger; the item is passed as sender.
  void setCallback(MenuCallback callback) { callback_ = std::move(callback); }
  // The same with a target object and its member function (the target is not retained).
  template <class T>
  void setTarget(T* target, void (T::*handler)(Ref*)) {
    if (target && handler) {
      callback_ = [target, handler](Ref* sender) { (target->*handler)(sender); };
    } else {
      callback_ = nullptr;
    }
  }
  bool hasCallback() const { return static_cast<bool>(callback_); }

  // Runs the callback when enabled.
  virtual void activate();
  // Finger down on the item / finger gone.
  virtual void selected();
  virtual void unselected();
  bool isSelected() const { return selected_; }
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

  // The area that takes touches, in the parent's space.
  Rect rect() const { return getBoundingBox(); }

 private:
  MenuCallback callback_;
  bool selected_ = false;
  bool enabled_ = true;
};

// Shows the normal image, the selected image while pressed (the normal one when there is none), and
// the disabled image while disabled (the normal one when there is none). The images become children
// placed at the item's origin; the content size is the normal image's. An image whose anchor is still
// the sprite default (the centre) is laid from its lower-left corner instead; an image given some other
// anchor keeps it, which lets an enlarged pressed copy stay centred over the normal one.
class MenuItemSprite : public MenuItem {
 public:
  MenuItemSprite() = default;
  ~MenuItemSprite() override;
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr);
  static MenuItemSprite* create(Node* normal, Node* selected, MenuCallback callback);
  bool init(Node* normal, Node* selected, Node* disabled);

  void setNormalImage(Node* image);
  void setSelectedImage(Node* image);
  void setDisabledImage(Node* image);
  Node* getNormalImage() const { return normal_; }
  Node* getSelectedImage() const { return selected_; }
  Node* getDisabledImage() const { return disabled_; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

 private:
  void replaceImage(Node*& slot, Node* image, int zOrder);
  void updateImagesVisibility();

  Node* normal_ = nullptr;
  Node* selected_ = nullptr;
  Node* disabled_ = nullptr;
};

}  // namespace engine
