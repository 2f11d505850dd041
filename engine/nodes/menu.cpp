// Menus: touch tracking over their items.
#include "engine/nodes/menu.h"

namespace engine {

// Follows one touch at a time from press to release and activates the item it ends on. A press
// claims the touch and sets tracking_, moves pick the item under the finger again, and the release
// clears the state before activating. The pressed item changes only through select, which pairs
// the retain of a new item with the release of the old one.
Menu::~Menu() {
  if (selectedItem_) selectedItem_->release();
}

Menu* Menu::create() { return createAndInit<Menu>(); }

bool Menu::init() {
  if (!Layer::init()) return false;
  setTouchPriority(kDefaultTouchPriority);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  setPosition(0, 0);
  return true;
}

void Menu::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) select(nullptr);
}

bool Menu::shownOnScreen() const {
  for (const Node* n = this; n != nullptr; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
  const Vec2 local = convertToNodeSpace(worldPoint);
  const auto& children = getChildren();
  // Walks backwards so that the item drawn last, on top, wins. Hidden and disabled items are
  // passed over, so one beneath them can take the touch.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) return item;
  }
  return nullptr;
}

void Menu::select(MenuItem* item) {
  // Moving within the same item stops here, so selected() runs once per press and not on each
  // move.
  if (item == selectedItem_) return;
  if (selectedItem_) {
    selectedItem_->unselected();
    selectedItem_->release();
  }
  selectedItem_ = item;
  if (selectedItem_) {
    selectedItem_->retain();
    selectedItem_->selected();
  }
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
  // A second finger is refused while the first is tracked.
  if (tracking_ || !enabled_ || !isRunning() || !shownOnScreen()) return false;
  MenuItem* item = itemAt(touch->getLocation());
  if (!item) return false;
  tracking_ = true;
  select(item);
  return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
  if (!tracking_) return;
  select(itemAt(touch->getLocation()));
}

void Menu::onTouchEnded(Touch* touch, Event*) {
  if (!tracking_) return;
  tracking_ = false;
  MenuItem* item = selectedItem_;
  if (!item) return;
  // Whatever the callback does to the menu (close its dialog, remove it), this menu and the item
  // live until the frame ends.
  retain();
  item->retain();
  select(nullptr);
  // The release point is tested again, since it can differ from the last move.
  if (item->getParent() == this && item->rect().containsPoint(convertToNodeSpace(touch->getLocation()))) {
    item->activate();
  }
  item->autorelease();
  autorelease();
}

void Menu::onTouchCancelled(Touch*, Event*) {
  tracking_ = false;
  select(nullptr);
}

void Menu::onExit() {
  // Leaving in mid-touch must clear this, or onTouchBegan would refuse the next touch after the
  // menu returns.
  tracking_ = false;
  select(nullptr);
  Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
  if (child != nullptr && child == selectedItem_) select(nullptr);
  Layer::removeChild(child, cleanup);
}

}  // namespace engine
