// One prop button of the stage's bottom bar: the prop's icon, how many are left (or the unlimited mark), tap to use.
#pragma once

#include <functional>

#include "economy/prop_manager.h"
#include "ui/touch_node.h"

class UiLayout;

class PropItemView : public TouchNode, public IPropView {
 public:
  static constexpr const char* kLayoutFile = "layout/props_item.xml";
  // Layout widgets.
  static constexpr int kCountWidget = 2;
  static constexpr int kIconWidget = 3;
  static constexpr int kInfiniteWidget = 4;

  static PropItemView* create(int propIndex, int touchPriority);
  ~PropItemView() override;

  // Count or unlimited mark, as the two flags say.
  void refreshItemNum();
  void onPropItemChanged() override { refreshItemNum(); }
  void setInfiniteProps(bool infinite);
  void showNum(bool visible);
  // World position of the count.
  engine::Vec2 getNumPos() const;
  // The little bounce of a tapped button.
  void runScale();

  void setClickCallback(std::function<void(int)> callback) { clickCallback = std::move(callback); }

  using TouchNode::onTouchBegan;
  bool onTouchBegan(const engine::Vec2& worldLocation, bool inside) override;
  void onEnter() override;
  void onExit() override;

  int getPropIndex() const { return propIndex; }
  UiLayout* getLayout() const { return layout; }
  bool isInfiniteProps() const { return infiniteProps; }
  bool isNumVisible() const { return numVisible; }

 protected:
  PropItemView(int index, int touchPriority) : TouchNode(touchPriority), propIndex(index) {}
  bool init() override;

 private:
  int propIndex;
  UiLayout* layout = nullptr;
  std::function<void(int)> clickCallback;
  bool infiniteProps = false;
  bool numVisible = true;
};
