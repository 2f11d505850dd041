// The one entry point through which props, pet skills and a won stage change the board or the stage's numbers.
#pragma once

#include "stage/logic_grid.h"

class ActionRunner;
class IStageUiFlights;

class StageOperator final {
 public:
  static StageOperator* theOperator();

  // n more steps left (curStep goes down by n).
  void addSteps(int n);
  // The cell's piece is replaced, without effects, by one of the given type and colour.
  void changeColor(const StarAttr& attr);
  void addPetEnergy(int petId, int amount);
  // The next `rounds` refills bring only normal pieces of that colour.
  void loadDesignatedStar(int color, int rounds);
  // Turns `count` random normal pieces of another colour into (type, color), each when the pet's
  // flight to it lands.
  void randomReplaceStars(int petId, int type, int color, int count);
  // Shuffles the normal pieces among their own cells.
  void reOrderStars();
  // The win sequence: steps left become rewards, one cell at a time, then the stage ends as won.
  void gameOverRandomReplace();

  // The stage UI while it is on screen; with none the flights complete at once.
  void setUiFlights(IStageUiFlights* flights) { uiFlights = flights; }
  // Unregisters only when `flights` is the one registered.
  void removeUiFlights(IStageUiFlights* flights);
  IStageUiFlights* getUiFlights() const { return uiFlights; }

  // Drops a win sequence still queued (a new stage begins).
  void reset();

 private:
  StageOperator();
  ~StageOperator();

  ActionRunner* actionRunner = nullptr;  // retained
  IStageUiFlights* uiFlights = nullptr;  // not owned
};
