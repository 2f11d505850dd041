// The ranking: the player against the generated players and one live opponent, its daily reward and names.
#pragma once

#include <string>
#include <vector>

#include "ranking/ranking_data.h"

class RankingModel final {
 public:
  static RankingModel* theModel();

  void init();
  // Opens the ranking under the player's name and picks the opponent just ahead of the player.
  void initFirstOpenRanking(const std::string& name);

  std::vector<RankingData> getCurRanking() const;  // best first
  int getOpponetRank() const;                      // 1-based
  RankingData getDataByRank(int rank) const;       // 1-based; an empty entry outside the list
  RankingData getMyRankingData() const;

  bool isOverOpponent() const;
  void getOverOpponentReward();

  std::string getRandomName() const;
  static bool isValidName(const std::string& name);

  bool isOpened() const { return opened; }
  const std::string& getMyName() const { return myName; }
  int getDaysOverOpponent() const { return daysOverOpponent; }

  // The opponent a player at this score gets: the weakest table row the player has not overtaken yet,
  // or the weakest row of all when the player is ahead of every row or of none.
  static int chooseOpponentId(const RankingData& player);

 private:
  RankingModel() = default;

  bool opened = false;
  int daysOverOpponent = 0;
  std::string myName;
};
