// The shop's diamond offers, paid with real money through the payment bridge.
#pragma once

class ShopModel final {
 public:
  static ShopModel* theModel();

  // Buys purchase id `shopId`; the diamonds arrive with the bridge's success report.
  void purchase(int shopId);
  void onPurchaseSucceed(int shopId);

 private:
  ShopModel() = default;
};
