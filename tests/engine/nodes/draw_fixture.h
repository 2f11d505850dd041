// Shared by the node drawing tests: an offscreen 480 × 800 renderer, pictures made on the fly, pixel probes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/file_utils.h"
#include "engine/core/node.h"
#include "engine/render/sdl/sdl_image_io.h"
#include "engine/render/sdl/sdl_renderer.h"
#include "support/test_env.h"

namespace engine::testing {

// 0xRRGGBBAA parts.
inline int red(uint32_t p) { return int(p >> 24); }
inline int green(uint32_t p) { return int((p >> 16) & 0xff); }
inline int blue(uint32_t p) { return int((p >> 8) & 0xff); }

class DrawFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::instance().setResourceRoot(dir.path());
    renderer = SdlRenderer::createOffscreen(480, 800);
    ASSERT_NE(renderer, nullptr);
    root = Node::create();
    root->retain();
  }
  void TearDown() override { root->release(); }

  // Writes a solid w × h picture under the resource root and answers its name.
  std::string solidPng(const std::string& name, int w, int h, uint32_t rgba) {
    std::filesystem::create_directories(std::filesystem::path(dir.path() + name).parent_path());
    auto img = Image::solid(w, h, uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba));
    EXPECT_TRUE(sdl_image_io::savePng(*img, dir.path() + name, nullptr));
    return name;
  }

  // Draws the root (or another tree) into a fresh frame and keeps the pixels.
  void render(Node* tree = nullptr) {
    renderer->beginFrame();
    (tree ? tree : root)->visit(*renderer, AffineTransform::identity(), 1.f);
    frame = renderer->readPixels();
    renderer->endFrame();
  }

  // The pixel at design point (x, y), y up.
  uint32_t at(float x, float y) const { return frame->pixelAt(int(x), frame->height() - 1 - int(y)); }
  bool isBlack(float x, float y) const { return (at(x, y) & 0xffffff00u) == 0; }

  test_support::TempDir dir;
  std::unique_ptr<SdlRenderer> renderer;
  Node* root = nullptr;
  std::shared_ptr<Image> frame;
};

}  // namespace engine::testing
