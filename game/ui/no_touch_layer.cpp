// An invisible full-screen layer that swallows every touch while blocked (see no_touch_layer.h).
#include "ui/no_touch_layer.h"

#include <algorithm>

// Keeps the keys that currently block touches and claims a new touch exactly while at least one
// key is held.
NoTouchLayer* NoTouchLayer::create() { return engine::createAndInit<NoTouchLayer>(); }

bool NoTouchLayer::init() {
  if (!engine::Layer::init()) return false;
  setTouchPriority(kTouchPriority);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  return true;
}

void NoTouchLayer::setCanTouch(bool allow, int key) {
  auto it = std::find(blockers.begin(), blockers.end(), key);
  if (allow) {
    if (it != blockers.end()) blockers.erase(it);
    canTouch = blockers.empty();
  } else {
    // A key is stored once however often it blocks, so one release undoes repeated blocks.
    if (it == blockers.end()) blockers.push_back(key);
    canTouch = false;
  }
}

bool NoTouchLayer::onTouchBegan(engine::Touch*, engine::Event*) { return !canTouch; }
