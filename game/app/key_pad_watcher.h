// Invisible layer that turns the platform back key into a call on the current panel.
#pragma once

#include "engine/core/layer.h"

class KeyPadWatcher : public engine::Layer {
 public:
  static KeyPadWatcher* create();
  bool init() override;

  // Ignored while a tutorial guide runs; otherwise sound effect 0, then MainScene::handleKeyBackTouch.
  void keyBackClicked() override;
  void keyMenuClicked() override {}

  // Asks the platform side to close the application.
  static void exitGame();

 protected:
  KeyPadWatcher() = default;
};
