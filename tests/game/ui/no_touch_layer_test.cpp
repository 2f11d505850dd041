// NoTouchLayer: independent blocking keys, checked by touches reaching a panel behind it.
#include "ui/no_touch_layer.h"

#include <vector>

#include "ui_fixture.h"

namespace {

using ui_test::RecordingTouchNode;

// Puts the NoTouchLayer and a screen-sized recording panel in one running scene, so a block is
// judged by its effect on another node and not only by what the layer reports.
class NoTouchLayerTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    // The base SetUp has to come first: it creates the running scene that the addChild calls below
    // need.
    UiTest::SetUp();
    layer = NoTouchLayer::create();
    panel = RecordingTouchNode::create(-10);
    scene->addChild(panel);
    scene->addChild(layer);
  }
  bool touchReachesPanel() {
    // The panel's counter keeps growing through a test, so only its change across this one tap
    // tells whether the touch arrived.
    int before = panel->began;
    host.tap(240, 400);
    return panel->began > before;
  }

  NoTouchLayer* layer = nullptr;
  RecordingTouchNode* panel = nullptr;
};

TEST_F(NoTouchLayerTest, TouchesPassOnlyOnceEveryKeyIsReleased) {
  struct Step {
    bool canTouch;
    int key;
    bool passes;
  };
  // Keys 0 and 1 are both blocked by the second step, so releasing 0 still leaves 1 in force and
  // touches pass only at the fourth step.
  const std::vector<Step> steps = {
      {false, 0, false}, {false, 1, false}, {true, 0, false}, {true, 1, true},
      {false, 2, false}, {false, 2, false}, {true, 2, true},  // the same key twice is one block
      {true, 7, true},                                        // releasing a key never set
  };
  EXPECT_TRUE(touchReachesPanel());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    layer->setCanTouch(steps[i].canTouch, steps[i].key);
    EXPECT_EQ(layer->isCanTouch(), steps[i].passes) << "step " << i;
    EXPECT_EQ(touchReachesPanel(), steps[i].passes) << "step " << i;
  }
}

TEST_F(NoTouchLayerTest, ReleasingAnUnknownKeyKeepsOtherBlocks) {
  layer->setCanTouch(false, 1);
  layer->setCanTouch(true, 5);
  EXPECT_FALSE(layer->isCanTouch());
  EXPECT_FALSE(touchReachesPanel());
}

TEST_F(NoTouchLayerTest, ABlockedLayerDoesNotStopWhatIsAskedBeforeIt) {
  // Lower numbers are asked first, and -49 comes ahead of the layer.
  RecordingTouchNode* dialog = RecordingTouchNode::create(-49);
  scene->addChild(dialog);
  layer->setCanTouch(false, 0);
  host.tap(240, 400);
  EXPECT_EQ(dialog->began, 1);
}

TEST_F(NoTouchLayerTest, ALayerRemovedWhileBlockedTakesItsBlockWithIt) {
  layer->setCanTouch(false, 0);
  layer->removeFromParent();
  EXPECT_TRUE(touchReachesPanel());
}

}  // namespace
