// A list that pages one centred item at a time (see list_pet_view.h).
#include "ui/list_pet_view.h"

#include "ui/list_scroll.h"

ListPetView* ListPetView::create(const engine::Size& viewSize) { return engine::createAndInit<ListPetView>(viewSize); }

// The index must go back to 0 together with the items, or it would name one that is gone.
void ListPetView::clear() {
  ListView::clear();
  currentIndex = 0;
}

int ListPetView::addNode(engine::Node* node) {
  const float h = node->getContentSize().height;
  const float p = items.empty() ? 0.f : items.back()->getContentSize().height;
  // With items placed by their lower edge at y 0, this puts neighbouring centres one window height
  // apart. Window 400, new item 100, previous 60: the shift is 420 and the centres lie at 50 and
  // 450.
  const float shift = viewSize.height + (h - p) * 0.5f;
  for (engine::Node* item : items) item->setPositionY(item->getPositionY() + shift);
  const engine::Size cs = container->getContentSize();
  container->setContentSize(engine::Size(cs.width, cs.height + shift));
  container->addChild(node);
  items.push_back(node);
  currentIndex = getItemCount() - 1;
  return currentIndex;
}

// The item's y counts as its lower edge. currentIndex is reported but not changed, so setCurItem
// sets it first.
void ListPetView::moveItemToCenter(int index) {
  engine::Node* item = getNode(index);
  if (!item) return;
  container->setPosition(0, (viewSize.height - item->getContentSize().height) * 0.5f - item->getPositionY());
  if (onCurrent) onCurrent(currentIndex);
}

void ListPetView::setCurItem(int index) {
  // An index that names no item keeps the current one, which is then centred again.
  if (getNode(index)) currentIndex = index;
  if (getNode(currentIndex)) moveItemToCenter(currentIndex);
}

void ListPetView::onTouchEnded(engine::Touch* touch) {
  const float dy = touch->getLocation().y - touch->getStartLocation().y;
  setCurItem(list_scroll::pageTarget(dy, currentIndex));
}
