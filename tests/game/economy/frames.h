// Steps the engine a number of 1/60 s frames, the way the main loop would.
#pragma once

#include "engine/core/director.h"

namespace model_fixture {

constexpr float kFrame = 1.0f / 60.0f;

inline void stepFrames(int frames) {
  for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(kFrame);
}

}  // namespace model_fixture
