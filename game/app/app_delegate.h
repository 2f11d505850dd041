// The game's application delegate: launch order, and what happens on leaving and re-entering the foreground.
#pragma once

#include "engine/host/application.h"

class AppDelegate : public engine::Application {
 public:
  static constexpr float kDesignWidth = 480.f;
  static constexpr float kDesignHeight = 800.f;
  static constexpr double kFrameInterval = 1.0 / 60.0;

  // Design resolution (fixed width), game data and models, frame interval, then the main scene.
  bool applicationDidFinishLaunching() override;
  // No frames and no scheduled updates in the background; the music waits.
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};
