// One-off pictures of the running scene, drawn offscreen: for headless runs, screen tests and tools.
#pragma once

#include <memory>
#include <string>

#include "engine/render/image.h"

namespace engine {

// Draws the director's running scene once on an offscreen software renderer of the director's window
// size and answers the pixels (nullptr, logged, when there is no running scene or no renderer opens).
// The director's own renderer, if any, is left as it was.
std::shared_ptr<Image> captureRunningScene();

// The same, written as a PNG file; false (logged) on failure.
bool saveRunningSceneScreenshot(const std::string& path);

}  // namespace engine
