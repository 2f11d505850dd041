// Menu items: selection state and the sprite item's three looks.
#include "engine/nodes/menu_item.h"

namespace engine {

// Keeps a button's callback and its pressed and enabled flags, and for sprite items turns those
// flags into the one image to show. A press or a change of the enabled state sets the flag in the
// base class first, and then updateImagesVisibility chooses the look from it. The images are
// children of the item, and the three slots are plain pointers to them.
bool MenuItem::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  // The callback may remove this item (a dialog closing itself): keep it alive until the frame ends.
  retain();
  // Runs a copy, because the callback may set a new callback on this item and so destroy the
  // stored function while it is running.
  MenuCallback callback = callback_;
  callback(this);
  autorelease();
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }
void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

MenuItemSprite::~MenuItemSprite() = default;

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
  return createAndInit<MenuItemSprite>(normal, selected, disabled);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, MenuCallback callback) {
  MenuItemSprite* item = create(normal, selected, nullptr);
  if (item) item->setCallback(std::move(callback));
  return item;
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled) {
  if (!MenuItem::init()) return false;
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  return true;
}

// The slot is taken by reference so that one routine serves all three images. The old image leaves
// the children before the slot is overwritten; passing null just empties the slot.
void MenuItemSprite::replaceImage(Node*& slot, Node* image, int zOrder) {
  if (image == slot) return;
  if (slot) removeChild(slot, true);
  slot = image;
  if (!image) return;
  // A node can have only one parent, so the image is detached before it is added here.
  if (image->getParent()) image->removeFromParentAndCleanup(false);
  const Vec2& a = image->getAnchorPoint();
  if (a.x == 0.5f && a.y == 0.5f) image->setAnchorPoint(Vec2(0, 0));
  image->setPosition(0, 0);
  addChild(image, zOrder);
}

void MenuItemSprite::setNormalImage(Node* image) {
  replaceImage(normal_, image, 0);
  // The touch area follows the normal image; clearing that image keeps the last size.
  if (normal_) setContentSize(normal_->getContentSize());
  updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
  replaceImage(selected_, image, 0);
  updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
  replaceImage(disabled_, image, 0);
  updateImagesVisibility();
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  updateImagesVisibility();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  updateImagesVisibility();
}

// Disabled takes precedence over pressed: a disabled item without a disabled image shows the
// normal one, even while it is selected.
void MenuItemSprite::updateImagesVisibility() {
  Node* shown = normal_;
  if (!isEnabled()) {
    if (disabled_) shown = disabled_;
  } else if (isSelected() && selected_) {
    shown = selected_;
  }
  for (Node* image : {normal_, selected_, disabled_}) {
    if (image) image->setVisible(image == shown);
  }
}

}  // namespace engine
