// Stage start and end reports for the back end, and the business-mode switch read at launch.
#pragma once

class GameBackEndState final {
 public:
  static GameBackEndState* theModel();

  void init();
  void recordStageStart();
  void recordStageEnd(bool won);

  // When set, a won stage first offers the props package.
  bool isForBusiness = false;

 private:
  GameBackEndState() = default;
};
