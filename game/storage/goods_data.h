// One grant of goods (diamonds, food, a prop, a pet, extra steps …), as stored in goods-list columns.
#pragma once

#include <vector>

// Kinds: 0 diamonds, 1 food, 2 strength, 3 rune stones, 4 keys, 5 prop, 6 pet, 7 extra steps.
struct GoodsData {
  int kind = 0;
  int itemId = 0;
  int amount = 0;

  bool operator==(const GoodsData&) const = default;
};

using GoodsList = std::vector<GoodsData>;
