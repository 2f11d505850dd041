// Drawing cost of a stage-like screen on the offscreen software renderer: CPU time per frame.
//
// The screen: a full-screen background, a 432 × 432 board clip holding 64 pieces, 15 interface sprites
// (some rotated or faded), 10 labels (5 TrueType, 5 digit strips), 2 progress timers (a bar and a
// radial) and a 30-particle burst in flight: 80 sprites in all.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/particle_burst.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/sprite.h"
#include "engine/render/image.h"
#include "engine/render/sdl/sdl_renderer.h"

namespace {

using namespace engine;

std::shared_ptr<Image> gradient(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
      p[0] = uint8_t(r * (x + 1) / w), p[1] = uint8_t(g * (y + 1) / h), p[2] = b;
      p[3] = (x == 0 || y == 0 || x == w - 1 || y == h - 1) ? 128 : 255;  // soft edge: real blending
    }
  return std::make_shared<Image>(w, h, std::move(px));
}

struct StageScreen {
  StageScreen() {
    root = Node::create();
    root->retain();
    auto background = Sprite::createWithImage(gradient(480, 800, 40, 60, 120));
    background->setAnchorPoint(Vec2(0, 0));
    root->addChild(background);

    // The board: 64 pieces of five colours inside a clip.
    auto board = ClippingNode::create(LayerColor::create(Color4B(255, 255, 255, 255), 432, 432));
    board->setPosition(24, 150);
    root->addChild(board);
    std::shared_ptr<Image> pieces[5] = {gradient(54, 54, 255, 40, 40), gradient(54, 54, 255, 230, 40),
                                        gradient(54, 54, 40, 90, 255), gradient(54, 54, 40, 220, 60),
                                        gradient(54, 54, 180, 40, 220)};
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        auto piece = Sprite::createWithImage(pieces[(x * 3 + y) % 5]);
        piece->setPosition((x + 0.5f) * 54, (y + 0.5f) * 54);
        board->addChild(piece);
      }

    // Interface: top and bottom bars, pet slots, prop buttons, target slots.
    auto bar = gradient(480, 120, 90, 60, 30);
    for (int i = 0; i < 2; ++i) {
      auto s = Sprite::createWithImage(bar);
      s->setAnchorPoint(Vec2(0, 0));
      s->setPosition(0, i == 0 ? 0 : 680);
      root->addChild(s);
    }
    auto icon = gradient(64, 64, 220, 200, 120);
    for (int i = 0; i < 13; ++i) {
      auto s = Sprite::createWithImage(icon);
      s->setPosition(40 + (i % 7) * 66, i < 7 ? 740 : 60);
      if (i % 4 == 1) s->setRotation(15.f * float(i));
      if (i % 3 == 2) s->setOpacity(160);
      root->addChild(s);
    }

    // Labels: stage, steps, score… five TrueType and five digit strips.
    for (int i = 0; i < 5; ++i) {
      auto l = LabelTTF::create("Stage " + std::to_string(12 + i), "Arial", 22);
      l->setPosition(80 + i * 80, 650);
      root->addChild(l);
      labels[i] = l;
    }
    for (int i = 0; i < 5; ++i) {
      auto a = LabelAtlas::create("1234", "", 10, 24, '0');
      a->setPosition(30 + i * 90, 620);
      root->addChild(a);
      atlases[i] = a;
    }

    // Score bar and a pet's radial skill ring.
    auto scoreBar = ProgressTimer::create(Sprite::createWithImage(gradient(300, 20, 80, 255, 80)));
    scoreBar->setType(ProgressTimer::Type::Bar);
    scoreBar->setMidpoint(Vec2(0, 1));
    scoreBar->setBarChangeRate(Vec2(1, 0));
    scoreBar->setPercentage(62);
    scoreBar->setPosition(240, 600);
    root->addChild(scoreBar);
    auto ring = ProgressTimer::create(Sprite::createWithImage(gradient(70, 70, 255, 200, 60)));
    ring->setPercentage(40);
    ring->setPosition(420, 740);
    root->addChild(ring);

    // A burst in flight.
    burst = ParticleBurst::create(30);
    burst->setTexture(gradient(12, 12, 255, 255, 255));
    burst->setSpeed(200);
    burst->setGravity(Vec2(0, -200));
    burst->setLife(5);
    burst->setLifeVar(0);
    burst->setPosition(150, 250);
    board->addChild(burst);
    burst->update(0.2f);
    burst->update(0.1f);
  }
  ~StageScreen() { root->release(); }

  Node* root = nullptr;
  LabelTTF* labels[5] = {};
  LabelAtlas* atlases[5] = {};
  ParticleBurst* burst = nullptr;
};

void drawFrame(SdlRenderer& renderer, Node* root) {
  renderer.beginFrame();
  root->visit(renderer, AffineTransform::identity(), 1.f);
  renderer.endFrame();
}

// The screen as it stands between moves: nothing changes but the burst.
void BM_StageScreenFrame(benchmark::State& state) {
  auto renderer = SdlRenderer::createOffscreen(480, 800);
  StageScreen screen;
  drawFrame(*renderer, screen.root);  // uploads every picture once
  for (auto _ : state) {
    screen.burst->update(1.f / 60.f);
    drawFrame(*renderer, screen.root);
  }
  state.counters["triangles"] = renderer->trianglesThisFrame();
  state.counters["draw_calls"] = renderer->drawCallsThisFrame();
}
BENCHMARK(BM_StageScreenFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The same while the score and step labels change every frame (a new text picture each).
void BM_StageScreenFrameWithChangingLabels(benchmark::State& state) {
  auto renderer = SdlRenderer::createOffscreen(480, 800);
  StageScreen screen;
  drawFrame(*renderer, screen.root);
  int n = 0;
  for (auto _ : state) {
    ++n;
    screen.labels[0]->setString("Score " + std::to_string(n));
    screen.atlases[0]->setString(std::to_string(n));
    screen.burst->update(1.f / 60.f);
    drawFrame(*renderer, screen.root);
  }
}
BENCHMARK(BM_StageScreenFrameWithChangingLabels)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
