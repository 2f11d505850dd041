// Layers register for touches and keys while running; the keypad reaches every registered delegate.
#include "engine/core/layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/keypad.h"
#include "engine/core/scene.h"

namespace {

using engine::Director;

class ProbeLayer : public engine::Layer {
 public:
  std::vector<std::string>* log = nullptr;
  std::string name;
  bool onTouchBegan(engine::Touch*, engine::Event*) override {
    log->push_back(name + " touch");
    // Claims the touch, so a layer that swallows touches keeps it from the layers behind it.
    return true;
  }
  void keyBackClicked() override { log->push_back(name + " back"); }
  void keyMenuClicked() override { log->push_back(name + " menu"); }
};

ProbeLayer* makeLayer(std::vector<std::string>* log, const std::string& name) {
  auto* layer = engine::createAndInit<ProbeLayer>();
  // The log is set only after init and starts as null, so it must be in place before any touch or
  // key can arrive.
  layer->log = log;
  layer->name = name;
  return layer;
}

// The director and its scene are shared by the tests, so a running scene is reused and each test
// removes its children when done.
engine::Scene* runningScene() {
  Director* director = Director::getInstance();
  if (!director->getRunningScene()) director->runWithScene(engine::Scene::create());
  return director->getRunningScene();
}

TEST(Layer, RegistersForTouchesOnlyWhileRunningAndHonoursPriority) {
  std::vector<std::string> log;
  engine::Scene* scene = runningScene();
  ProbeLayer* low = makeLayer(&log, "low");
  ProbeLayer* high = makeLayer(&log, "high");
  low->setTouchEnabled(true);
  // The smaller number is served first, so "low" at -10 comes before "high" at 5.
  low->setTouchPriority(-10);
  high->setTouchEnabled(true);
  high->setTouchPriority(5);
  high->setSwallowsTouches(false);
  engine::TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
  // Enabling touches is not enough to register; the layer must also have entered a running scene.
  EXPECT_FALSE(touches->hasDelegate(low));

  // "high" is added first, so the order of adding cannot be what lets "low" hear the touch first.
  scene->addChild(high);
  scene->addChild(low);
  EXPECT_TRUE(touches->hasDelegate(low));
  touches->touchBegan(0, engine::Vec2(1, 1));
  // Each began is matched by an ended, so touch id 0 is finished before it is used again.
  touches->touchEnded(0, engine::Vec2(1, 1));
  EXPECT_EQ(log, (std::vector<std::string>{"low touch"}));  // low swallows

  low->setTouchPriority(10);  // moves behind high while registered
  log.clear();
  touches->touchBegan(0, engine::Vec2(1, 1));
  touches->touchEnded(0, engine::Vec2(1, 1));
  // "high" does not swallow, so the same touch goes on to "low".
  EXPECT_EQ(log, (std::vector<std::string>{"high touch", "low touch"}));

  low->removeFromParent();
  EXPECT_FALSE(touches->hasDelegate(low));
  // "high" is still in the running scene here; switching touches off is enough to unregister it.
  high->setTouchEnabled(false);
  EXPECT_FALSE(touches->hasDelegate(high));
  scene->removeAllChildren();
}

TEST(Layer, KeypadDelegatesHearKeysWhileRunning) {
  std::vector<std::string> log;
  engine::Scene* scene = runningScene();
  ProbeLayer* a = makeLayer(&log, "a");
  ProbeLayer* b = makeLayer(&log, "b");
  a->setKeypadEnabled(true);
  b->setKeypadEnabled(true);
  scene->addChild(a);
  scene->addChild(b);
  engine::KeypadDispatcher* keys = Director::getInstance()->getKeypadDispatcher();
  // The result tells whether any delegate was there to hear the key; it is false at the end of
  // this test, when both layers are gone.
  EXPECT_TRUE(keys->dispatchKeypad(engine::KeypadKey::Back));
  keys->dispatchKeypad(engine::KeypadKey::Menu);
  EXPECT_EQ(log, (std::vector<std::string>{"a back", "b back", "a menu", "b menu"}));

  a->removeFromParent();
  log.clear();
  keys->dispatchKeypad(engine::KeypadKey::Back);
  EXPECT_EQ(log, (std::vector<std::string>{"b back"}));
  scene->removeAllChildren();
  EXPECT_FALSE(keys->dispatchKeypad(engine::KeypadKey::Back));
}

TEST(KeypadDispatcher, DelegatesChangedFromAHandlerTakeEffectSafely) {
  std::vector<std::string> log;
  engine::KeypadDispatcher keys;
  // A bare delegate with an optional hook that runs inside the key handler, so the test can change
  // the list in the middle of a dispatch.
  struct Key : engine::KeypadDelegate {
    std::vector<std::string>* log;
    std::string name;
    std::function<void()> then;
    void keyBackClicked() override {
      log->push_back(name);
      if (then) then();
    }
  } first, second, added;
  first.log = second.log = added.log = &log;
  first.name = "first";
  second.name = "second";
  added.name = "added";
  first.then = [&] {
    // "second" is removed before its turn and must not hear the current key, while "added" joins
    // too late for it and hears only the next one.
    keys.removeDelegate(&second);
    keys.addDelegate(&added);
  };
  keys.addDelegate(&first);
  keys.addDelegate(&second);
  keys.addDelegate(&first);  // one entry only
  keys.dispatchKeypad(engine::KeypadKey::Back);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  log.clear();
  // An empty function is skipped by the handler, so the second dispatch leaves the list as it is.
  first.then = nullptr;
  keys.dispatchKeypad(engine::KeypadKey::Back);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

}  // namespace
