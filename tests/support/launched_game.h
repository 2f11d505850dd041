// The real game launched on the headless host with a recording audio engine: the base of the screen-test fixtures.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

#include "app/app_delegate.h"
#include "app/main_scene.h"
#include "app/sound_mgr.h"
#include "engine/audio/audio.h"
#include "engine/audio/null/null_audio.h"
#include "engine/core/node_queries.h"
#include "engine/host/headless_host.h"

namespace test_support {

using engine::centreOf;

class LaunchedGameTest : public ::testing::Test {
 protected:
  // The null audio engine records every call for the whole test process.
  void SetUp() override {
    auto audio = std::make_unique<engine::NullAudio>();
    recorder = audio.get();
    engine::Audio::setShared(std::move(audio));
  }

  // The game's own launch on a window of that size; the main scene must come up. No frame is stepped.
  void startGame(int width = 480, int height = 800) {
    host = std::make_unique<engine::HeadlessHost>(width, height);
    ASSERT_TRUE(host->launch(app));
    scene = MainScene::existingScene();
    ASSERT_NE(scene, nullptr);
  }

  void tapAt(const engine::Vec2& at) {
    host->tap(at.x, at.y);
    host->stepFrames(1);
  }
  void tap(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    tapAt(centreOf(node));
  }

  // Effects played so far.
  std::size_t effectCount() const { return recorder->playedEffects().size(); }
  bool lastEffectIsZero() const {
    const auto& played = recorder->playedEffects();
    return !played.empty() && played.back() == SoundMgr::theMgr()->effectFiles().at(0);
  }

  AppDelegate app;
  std::unique_ptr<engine::HeadlessHost> host;
  MainScene* scene = nullptr;
  engine::NullAudio* recorder = nullptr;
};

}  // namespace test_support
