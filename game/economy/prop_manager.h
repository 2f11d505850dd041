// The props inventory: counts of reorder, brush and bomb, their save row, and their use on the board.
#pragma once

#include <string>
#include <vector>

#include "engine/core/view_list.h"

struct LogicGrid;

class IPropView {
 public:
  virtual ~IPropView() = default;
  // After any change of a count and after every use.
  virtual void onPropItemChanged() {}
};

class PropManager final {
 public:
  static constexpr int kReorder = 0;
  static constexpr int kBrush = 1;
  static constexpr int kBomb = 2;
  static constexpr int kPropKinds = 3;

  static PropManager* propMgr();

  void loadPropData();

  // 0 for an index the save does not hold.
  int getPropItemAmount(int index) const;
  // Indexes 0…2 are stored (no bounds on the value) and saved; any other index changes nothing.
  // Every view is told in both cases.
  void setPropItemAmount(int index, int value);

  void usePropReorder();
  void usePropBrush(const LogicGrid& cell, int colour);
  void usePropBomb(int pieceType, const LogicGrid& cell);
  // Spends one (unless `freeUse`), tells the views, reports the use to analytics.
  void usePropItem(int index);

  void highLightCanBombArea();
  void highLightCanBrushArea();

  void addView(IPropView* view);
  void removeView(IPropView* view);

  // Set by the stage screen for the props tutorial; cleared at every stage set-up.
  bool freeUse = false;

  const std::vector<int>& getAmounts() const { return amounts; }

 private:
  PropManager() = default;
  void save();
  void notifyAll();

  std::vector<int> amounts;
  engine::ViewList<IPropView> views;
};
