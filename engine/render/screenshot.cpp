// Offscreen captures of the running scene.
#include "engine/render/screenshot.h"

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/render/sdl/sdl_image_io.h"
#include "engine/render/sdl/sdl_renderer.h"

namespace engine {

// Draws the running scene through a temporary offscreen renderer put in place of the director's
// own, then returns the pixels or writes them as a PNG. Saving builds on capturing, so a failed
// capture ends it early.
std::shared_ptr<Image> captureRunningScene() {
  Director* director = Director::getInstance();
  if (director->getRunningScene() == nullptr) {
    ZS_LOG_ERROR("screenshot: no running scene to draw");
    return nullptr;
  }
  const Size window = director->getWindowSize();
  auto renderer = SdlRenderer::createOffscreen(int(window.width), int(window.height));
  if (!renderer) return nullptr;
  renderer->setDesignWidth(director->getDesignResolutionSize().width);
  Renderer* previous = director->getRenderer();
  director->setRenderer(renderer.get());
  renderer->beginFrame();
  director->drawScene();
  auto pixels = renderer->readPixels();
  renderer->endFrame();
  // The director was given a raw pointer to the local renderer, so the previous one must be back
  // before the return destroys it.
  director->setRenderer(previous);
  return pixels;
}

bool saveRunningSceneScreenshot(const std::string& path) {
  auto pixels = captureRunningScene();
  if (!pixels) return false;
  std::string error;
  if (!sdl_image_io::savePng(*pixels, path, &error)) {
    ZS_LOG_ERROR("screenshot: cannot write \"%s\": %s", path.c_str(), error.c_str());
    return false;
  }
  ZS_LOG("screenshot: written to %s", path.c_str());
  return true;
}

}  // namespace engine
