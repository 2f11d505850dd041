// One diamond offer of the shop list: its picture, diamonds, price and buy button.
#pragma once

#include "engine/core/node.h"
#include "storage/economy_configs.h"

class UiLayout;

class ShopNode : public engine::Node {
 public:
  // Widget ids of "layout/shop_node.xml".
  static constexpr int kPictureId = 2;
  static constexpr int kBuyButtonId = 3;
  static constexpr int kDiamondLabelId = 6;
  static constexpr int kPriceLabelId = 7;

  // menuPriority: of the buy button (the shop panel's).
  static ShopNode* create(const ShopConfig& config, int menuPriority);
  bool init(const ShopConfig& config, int menuPriority);

  void onBtnClicked();
  // Lets the list switch the buy button off while it is scrolled out of the list's window, so an
  // offer nobody can see cannot be bought.
  void setBuyEnabled(bool enabled);
  bool isBuyEnabled() const;
  // The buy button in world space.
  engine::Rect getBuyButtonWorldRect() const;

  const ShopConfig& getConfig() const { return config; }
  UiLayout* getLayout() const { return layout; }

 protected:
  ShopNode() = default;

 private:
  ShopConfig config;
  UiLayout* layout = nullptr;
};
