// Grants goods (currencies, props, pets, extra steps) to the models that own them.
#pragma once

#include <vector>

struct GoodsData;

class GoodsMgr final {
 public:
  static GoodsMgr* theMgr();

  void addGoods(const GoodsData& goods);
  // Each grant in list order.
  void addGoods(const std::vector<GoodsData>& goods);

 private:
  GoodsMgr() = default;
};
