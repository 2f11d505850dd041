// Every erase that ends a move or a skill: the tapped group, expanding-square erases and random erases.
#pragma once

#include <memory>
#include <vector>

#include "stage/logic_grid.h"

class ActionRunner;
class ScaleEarseRunner;

class StarsEraseModule final {
 public:
  static StarsEraseModule* theModel();

  // A tap in the normal input state: erases the cell's group piece by piece, 0.1 s apart.
  void handleClick(const LogicGrid& cell);
  void addLinkEraseBonus(int n);
  // Starts an expanding-square erase (rings 0.4 s apart) around cell.
  void scaleErase(const LogicGrid& cell, int halfWidth, int halfHeight);
  void onScaleEraseDone(ScaleEarseRunner* runner);
  void randomErase(int n);
  // Removes the cell's piece without effects; nothing on an empty cell.
  void removeStar(const LogicGrid& cell);
  // Drops every running erase (a new stage begins).
  void reset();

  // A tap or an expanding-square erase is still under way.
  bool isErasing() const;
  std::size_t runningScaleErases() const { return runners.size(); }

 private:
  StarsEraseModule();
  ~StarsEraseModule();

  std::vector<ScaleEarseRunner*> runners;  // owning
  ActionRunner* actionRunner = nullptr;    // retained
};
