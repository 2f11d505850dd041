// The live opponent of the ranking: one table row that advances a little on every day that passes.
#pragma once

#include "ranking/ranking_data.h"

class RankingOpponent final {
 public:
  static RankingOpponent* theOpponent();

  // Becomes table row rankId, advanced up to day 1, and saves the whole row.
  void firstInitData(int rankId);
  bool needUpdate() const;
  // Advances once for every day since lastDays, then saves.
  void update();
  RankingData getRankingData() const;
  void loadLastSavedData();
  void saveData();

  int getRankId() const { return rankId; }
  int getLastDays() const { return lastDays; }
  int getStage() const { return stage; }
  int getPetPercent() const { return petPercent; }

 private:
  RankingOpponent() = default;

  int rankId = 0;
  int lastDays = 0;
  int petPercent = 0;
  int stage = 0;
};
