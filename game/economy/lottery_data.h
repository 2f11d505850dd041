// The result of one lottery draw: which prize row came up and how much (or which pet) it gives.
#pragma once

struct LotteryData {
  int outputIndex = 0;  // row of lottery_output; 6 for a pet
  int value = 0;        // the amount, or the pet id

  bool operator==(const LotteryData&) const = default;
};
