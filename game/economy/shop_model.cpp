// The shop's diamond offers, paid with real money through the payment bridge.
#include "economy/shop_model.h"

#include "economy/my_purchase.h"
#include "economy/user_info.h"
#include "storage/data_manager.h"

ShopModel* ShopModel::theModel() {
  static ShopModel* instance = new ShopModel();
  return instance;
}

void ShopModel::purchase(int shopId) {
  MyPurchase::sharedPurchase()->buyItem(shopId, [this, shopId]() { onPurchaseSucceed(shopId); });
}

void ShopModel::onPurchaseSucceed(int shopId) {
  UserInfo* info = UserInfo::theInfo();
  info->setDiamond(info->getDiamond() + DataManager::GetSelf()->getShopConfig(shopId).diamondAmount);
}
