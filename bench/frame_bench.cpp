// Cost of one engine frame: actions on many nodes, many per-frame updates, and a touch through many delegates.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/touch.h"

namespace {

// Both benchmarks build their objects before the timed loop, so the figures cover per-frame work
// and not setup. The node benchmark goes through the shared Director, which may still hold a scene
// from an earlier run, so a new scene is swapped in and stepped once before nodes are added. The
// touch benchmark drives a dispatcher of its own, with one begin and end pair per iteration.
engine::Scene* freshScene() {
  engine::Director* director = engine::Director::getInstance();
  engine::Scene* scene = engine::Scene::create();
  if (director->getRunningScene()) {
    director->replaceScene(scene);
  } else {
    director->runWithScene(scene);
  }
  director->step(1.0f / 60.0f);
  return scene;
}

void BM_FrameWithMovingNodes(benchmark::State& state) {
  engine::Scene* scene = freshScene();
  for (int i = 0; i < state.range(0); ++i) {
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.5f, engine::Vec2(10, 0)), engine::MoveBy::create(0.5f, engine::Vec2(-10, 0)))));
    node->scheduleUpdate();
  }
  engine::Director* director = engine::Director::getInstance();
  for (auto _ : state) director->step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  scene->removeAllChildren();
}
BENCHMARK(BM_FrameWithMovingNodes)->Arg(64)->Arg(1024);

struct Refuser : engine::TouchDelegate {
  bool onTouchBegan(engine::Touch*, engine::Event*) override { return false; }
};

void BM_TouchThroughDelegates(benchmark::State& state) {
  engine::TouchDispatcher dispatcher;
  std::vector<Refuser> delegates(static_cast<std::size_t>(state.range(0)));
  // Priorities cycle through 0 to 6: with 16 delegates, priorities 0 and 1 get three each and the
  // rest two.
  for (std::size_t i = 0; i < delegates.size(); ++i) dispatcher.addTargetedDelegate(&delegates[i], int(i % 7), true);
  for (auto _ : state) {
    dispatcher.touchBegan(0, engine::Vec2(10, 10));
    dispatcher.touchEnded(0, engine::Vec2(10, 10));
  }
  // The delegates are declared after the dispatcher and so destroyed before it; their pointers
  // must be taken out first.
  dispatcher.removeAllDelegates();
}
BENCHMARK(BM_TouchThroughDelegates)->Arg(16)->Arg(256);

}  // namespace
