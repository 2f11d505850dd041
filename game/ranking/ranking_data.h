// One entry of the displayed ranking: the player, the opponent or a generated player of the table.
#pragma once

#include <string>

struct RankingData {
  static constexpr int kPlayer = 0;
  static constexpr int kOpponent = 1;
  static constexpr int kTableRow = 2;

  int kind = kTableRow;
  std::string name;
  int stage = 0;
  int petPercent = 0;

  // Strictly ahead: a higher stage, or the same stage and more of the pets owned.
  bool isAheadOf(const RankingData& other) const {
    return stage > other.stage || (stage == other.stage && petPercent > other.petPercent);
  }
};
