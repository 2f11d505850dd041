// An invisible full-screen layer that swallows every touch while any party holds a block on it.
#pragma once

#include <vector>

#include "engine/core/layer.h"

class NoTouchLayer : public engine::Layer {
 public:
  NoTouchLayer() = default;
  static constexpr int kTouchPriority = -45;

  static NoTouchLayer* create();
  bool init() override;

  // canTouch false adds `key` to the blockers; true removes it, and touches pass again only once
  // every key has been released.
  void setCanTouch(bool canTouch, int key);
  bool isCanTouch() const { return canTouch; }
  const std::vector<int>& getBlockers() const { return blockers; }

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

 private:
  bool canTouch = true;
  std::vector<int> blockers;  // no duplicates
};
