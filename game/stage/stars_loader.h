// Chooses the type and colour of every new piece: random normal pieces, the stage's one-chance specials, or a designated piece.
#pragma once

#include <deque>

#include "stage/logic_grid.h"

// One queued special piece: tried once, at the first new piece after the score reached minScore.
struct StarsLoaderData {
  int type = 0;
  int minScore = 0;
  int percent = 0;
};

class StarsLoader final {
 public:
  // Queues the current stage's loader rows (count copies each, by minScore) and leaves designated mode.
  void init();
  StarAttr genNewStars(const LogicGrid& cell);
  StarAttr genStarRandomByConfig(const LogicGrid& cell);
  void designateStar(int type, int color, int rounds);
  // Counts a designated refill down and reports what remains.
  void onOneRoundEnd();

  std::deque<StarsLoaderData> loaderQueue;
  int designatedType = 0;
  int designatedColor = 0;
  int designatedRounds = 0;
  int loadMode = 0;  // 0 random and table-driven, 1 designated
};
