// The lottery's rules: what a box gives (the stage's pet first, else a weighted prize row) and what it costs.
#pragma once

#include <vector>

#include "economy/lottery_data.h"

class LotteryModel final {
 public:
  // Rows of lottery_output by what they grant.
  static constexpr int kPetRow = 6;

  static LotteryModel* theModel();

  LotteryData getLotteryResult() const;
  // Grants the prize and pays for the box: a key when there is one, otherwise diamonds.
  void doLottery(const LotteryData& result) const;
  // Pets tied to stages the player has not completed yet, and the pet sold only in its package.
  std::vector<int> getPetsCanNotOwn() const;

  // topStage - 1, but at least 1.
  static int getLastCompletedStage();

 private:
  LotteryModel() = default;

  // Pets the pet row may give now; empty when it may give none.
  std::vector<int> petCandidates() const;
};
