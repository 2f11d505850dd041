// Records of the economy tables: props, shop offers, purchases, packages, lottery prizes, rewards, thief weights.
#pragma once

#include <string>
#include <vector>

#include "storage/goods_data.h"

// One row of "props" (config.db); row index = prop index (0 reorder, 1 brush, 2 bomb).
struct PropsConfig {
  int propId = 0;
  std::string iconImage;
};

// One row of "shop" (config.db): a diamond offer paid with real money.
struct ShopConfig {
  int shopId = 0;      // also the purchase id sent to the payment bridge
  int purchaseId = 0;  // the purchase row whose price is shown
  int diamondAmount = 0;
  std::string image;
};

// One row of "purchase" (config.db).
struct PurchaseConfig {
  int purchaseId = 0;
  float price = 0.0f;
};

// One row of "package" (config.db); row index = package index.
struct PackageConfig {
  int packageId = 0;
  std::vector<int> payment;  // pay kind (0 diamonds, other real money), value (diamonds or purchase id)
  GoodsList goods;
  std::string image;
};

// One row of "lottery_output" (config.db); the row index decides the grant.
struct LotteryOutputConfig {
  int outputId = 0;
  int value = 0;
  float percent = 0.0f;
  std::string image;
  std::string note;  // kept with the record, read by nothing
};

// The first row of "rewards" (config.db).
struct RewardsConfig {
  int rewardsId = 0;
  GoodsData rankingReward;
  GoodsData thiefReward;
  GoodsData redPackageReward;
};

// One row of "thief" (config.db); the row index is the thief's place.
struct ThiefConfig {
  int thiefId = 0;
  int percent = 0;
};
