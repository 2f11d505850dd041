// Live-vine growth between rounds: a move that destroyed no live vine lets one of them take a neighbouring normal piece.
#pragma once

class StarsBehavior final {
 public:
  void onOneRoundEnd();
  // Runs first at every round start, before the no-move check.
  void onOneRoundBegin();

  int liveVineCount = 0;  // live vines at the start of the current round
  bool growVine = false;

 private:
  static int countLiveVines();
  static void growOneVine();
};
