// A list that shows one item at a time in the middle of its window and pages on long drags.
#pragma once

#include <functional>

#include "ui/list_view.h"

class ListPetView : public ListView {
 public:
  ListPetView() = default;
  static ListPetView* create(const engine::Size& viewSize);

  void clear() override;
  // Every item already there moves up by about one window height; the new item becomes current.
  int addNode(engine::Node* node) override;
  // Centres the item vertically in the window, then reports the current index.
  void moveItemToCenter(int index);
  // Makes `index` current when it names an item, then centres the current item.
  void setCurItem(int index);
  int getCurrentIndex() const { return currentIndex; }

  using ListView::onTouchEnded;
  void onTouchEnded(engine::Touch* touch) override;

  std::function<void(int)> onCurrent;  // may be empty

 protected:
  int currentIndex = 0;
};
