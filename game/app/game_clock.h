// One-second heartbeat for slow, wall-clock-like work, and the TickClock listener that counts its ticks.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/node.h"

class IGameClock {
 public:
  virtual ~IGameClock() = default;
  virtual void onTick(float dt) { (void)dt; }
};

// Process-wide; never added to a scene. Ticks every 1.0 s through the engine's scheduler, not
// paused, calling each listener in list order with the elapsed time the scheduler reports.
class GameClock : public engine::Node {
 public:
  // The single clock, made on first use; every call (re)arms the one-second schedule (re-arming
  // only resets the interval, so there is never a second schedule).
  static GameClock* theClock();

  // Appends unless already present.
  void addListener(IGameClock* listener);
  // Removes if present; the others keep their order.
  void removeListener(IGameClock* listener);
  const std::vector<IGameClock*>& listeners() const { return clockListeners; }

  // The heartbeat. Walks the list by index, re-reading its size at every step, so a listener
  // appended during a tick is called in that same tick.
  void tick(float dt);

 private:
  std::vector<IGameClock*> clockListeners;
};

// Counts clock ticks for its owner and optionally calls a function on each. Registers itself with
// the clock on construction and removes itself on destruction; ticks exactly while it exists.
class TickClock : public IGameClock {
 public:
  TickClock();
  explicit TickClock(std::function<void(float)> func);
  ~TickClock() override;
  TickClock(const TickClock&) = delete;
  TickClock& operator=(const TickClock&) = delete;

  void setCallback(std::function<void(float)> callback) { func = std::move(callback); }
  int getTickCount() const { return tickCount; }
  void setTickCount(int count) { tickCount = count; }
  void resetTickCount() { tickCount = 0; }

  // Counts, then calls the function with dt when one is set.
  void onTick(float dt) override;

 private:
  std::function<void(float)> func;
  int tickCount = 0;
};
