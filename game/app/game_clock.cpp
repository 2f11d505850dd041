// Game clock: the one-second heartbeat and its counting listener.
#include "app/game_clock.h"

#include <algorithm>

#include "engine/core/director.h"

namespace {
// Calls a list of listeners about once a second through the director's scheduler. TickClock
// objects join the list when built and leave it when destroyed. The list holds bare pointers and
// owns none of them, so any other listener must also be removed before it dies.
const char* const kTickKey = "GameClock::tick";
}

GameClock* GameClock::theClock() {
  // Lives until process exit.
  static GameClock* clock = [] {
    auto* c = new GameClock();
    c->init();
    return c;
  }();
  engine::Director::getInstance()->getScheduler()->schedule(
      clock, kTickKey, [](float dt) { clock->tick(dt); }, 1.0f, false);
  return clock;
}

void GameClock::addListener(IGameClock* listener) {
  if (!listener) return;
  // A duplicate would be called twice per tick, and removeListener, which erases one entry, would
  // leave the other behind.
  if (std::find(clockListeners.begin(), clockListeners.end(), listener) != clockListeners.end()) return;
  clockListeners.push_back(listener);
}

void GameClock::removeListener(IGameClock* listener) {
  auto it = std::find(clockListeners.begin(), clockListeners.end(), listener);
  if (it != clockListeners.end()) clockListeners.erase(it);
}

void GameClock::tick(float dt) {
  // An index stays usable when a listener adds another and the vector reallocates; an iterator
  // would not.
  for (std::size_t i = 0; i < clockListeners.size(); ++i) clockListeners[i]->onTick(dt);
}

TickClock::TickClock() { GameClock::theClock()->addListener(this); }

TickClock::TickClock(std::function<void(float)> f) : func(std::move(f)) { GameClock::theClock()->addListener(this); }

TickClock::~TickClock() {
  GameClock::theClock()->removeListener(this);
  func = nullptr;
}

void TickClock::onTick(float dt) {
  ++tickCount;
  if (func) func(dt);
}
