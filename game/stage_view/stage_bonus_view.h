// The short-lived icon and amount that pops up where treasure was collected on the board.
#pragma once

#include <map>
#include <string>

#include "engine/core/node.h"
#include "storage/goods_data.h"

class UiLayout;

class StageBonusView : public engine::Node {
 public:
  static constexpr const char* kLayoutFile = "layout/stage_bonus_view.xml";
  static constexpr int kIconWidget = 1;
  static constexpr int kAmountWidget = 2;

  // Null for a goods kind without an icon (only diamonds, food, strength and keys have one).
  static StageBonusView* create(const GoodsData& goods);

  // Grows and drifts for 1 s, waits, fades out and removes itself (about 1.9 s in all).
  void scaleAndFadeOut();
  void fadeout(float seconds);

  int getKind() const { return kind; }
  int getAmount() const { return amount; }
  UiLayout* getLayout() const { return layout; }
  static const std::map<int, std::string>& icons();

 protected:
  explicit StageBonusView(const GoodsData& goods) : kind(goods.kind), amount(goods.amount) {}
  bool init() override;

 private:
  int kind;
  int amount;
  UiLayout* layout = nullptr;
};
