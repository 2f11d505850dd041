// The shop panel: the title bar and a sliding list of every diamond offer, largest first.
#pragma once

#include <vector>

#include "app/base_panel.h"

class ListSlideView;
class ShopNode;
class TitlePanel;
class UiLayout;

class ShopScene : public BasePanel {
 public:
  // Widget id of "layout/shop_panel.xml": the top-left corner of the offer list.
  static constexpr int kListCornerId = 3;
  // Where the thief shows on this panel (bottom bar).
  static constexpr int kThiefPlace = 5;
  static constexpr float kListWidth = 350.f;
  static constexpr float kListHeight = 500.f;
  static constexpr float kListSpacing = 10.f;

  static ShopScene* create();
  bool init() override;
  // Back to the main menu.
  void onBackKeyTouched() override;
  void update(float dt) override;

  UiLayout* getLayout() const { return layout; }
  TitlePanel* getTitlePanel() const { return titlePanel; }
  ListSlideView* getList() const { return list; }
  // In list order: index 0 is the largest offer.
  const std::vector<ShopNode*>& getShopNodes() const { return shopNodes; }

 protected:
  ShopScene() = default;

 private:
  void addShopNodes();
  // Buy buttons scrolled out of the list's window take no taps.
  void refreshBuyButtons();

  UiLayout* layout = nullptr;
  TitlePanel* titlePanel = nullptr;
  ListSlideView* list = nullptr;
  std::vector<ShopNode*> shopNodes;  // children of the list
};
