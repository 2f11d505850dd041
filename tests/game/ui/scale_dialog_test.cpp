// ScaleDialog: modal touch blocking, the pop-in scale and the mask behind the content.
#include "ui/scale_dialog.h"

#include "engine/nodes/layer_color.h"
#include "ui/no_touch_layer.h"
#include "ui_fixture.h"

namespace {

using ui_test::RecordingTouchNode;

// A dialog 200 × 100 with one "button": a touch node at the dialog's menu priority.
class TestDialog : public ScaleDialog {
 public:
  static TestDialog* create(bool scale = true) {
    auto* d = new TestDialog();
    d->scaleOnEnter = scale;
    d->init();
    d->autorelease();
    return d;
  }
  bool init() override {
    setContentSize(engine::Size(200, 100));
    addMaskLayer();
    button = RecordingTouchNode::create(menuPriority, engine::Size(40, 20));
    button->insideOnly = true;
    addChild(button);
    return true;
  }
  RecordingTouchNode* button = nullptr;
};

class ScaleDialogTest : public ui_test::UiTest {};

TEST_F(ScaleDialogTest, AnOpenDialogBlocksThePanelButNotItsOwnButtons) {
  RecordingTouchNode* panel = RecordingTouchNode::create(-10);
  scene->addChild(panel);
  TestDialog* dialog = TestDialog::create(false);
  scene->addChild(dialog);

  host.tap(10, 10);  // on the dialog's button (dialog at the origin, scale 1)
  EXPECT_EQ(dialog->button->began, 1);
  host.tap(300, 600);  // anywhere else: swallowed by the dialog
  EXPECT_EQ(dialog->button->began, 2);
  EXPECT_FALSE(dialog->button->lastInside);
  EXPECT_EQ(panel->began, 0);

  dialog->removeFromParent();  // closing it gives the panel its touches back
  host.tap(300, 600);
  EXPECT_EQ(panel->began, 1);
}

TEST_F(ScaleDialogTest, DialogButtonsStillWorkWhileTheTouchBlockerIsOn) {
  NoTouchLayer* blocker = NoTouchLayer::create();
  scene->addChild(blocker);
  blocker->setCanTouch(false, 0);
  TestDialog* dialog = TestDialog::create(false);
  scene->addChild(dialog);
  host.tap(10, 10);
  EXPECT_EQ(dialog->button->began, 1);
}

TEST_F(ScaleDialogTest, EnteringPopsInFromSmallOverAQuarterSecond) {
  TestDialog* dialog = TestDialog::create();
  scene->addChild(dialog);
  EXPECT_FLOAT_EQ(dialog->getScale(), 0.2f);
  host.stepSeconds(0.15f);
  EXPECT_NEAR(dialog->getScale(), 1.3f, 1e-4);
  host.stepSeconds(0.05f);
  EXPECT_GT(dialog->getScale(), 1.0f);
  EXPECT_LT(dialog->getScale(), 1.3f);
  host.stepSeconds(0.05f);
  EXPECT_NEAR(dialog->getScale(), 1.0f, 1e-4);
}

TEST_F(ScaleDialogTest, MaskIsAWindowSizedTranslucentBlackLayerCentredBehindTheContent) {
  TestDialog* dialog = TestDialog::create(false);
  engine::LayerColor* mask = nullptr;
  for (engine::Node* child : dialog->getChildren()) {
    if (auto* layer = dynamic_cast<engine::LayerColor*>(child)) mask = layer;
  }
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->getZOrder(), -1);
  EXPECT_EQ(mask->getOpacity(), 175);
  EXPECT_EQ(mask->getColor(), engine::Color3B(0, 0, 0));
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  EXPECT_EQ(mask->getContentSize(), win);
  const engine::Rect box = mask->getBoundingBox();
  EXPECT_FLOAT_EQ(box.getMidX(), 100.f);
  EXPECT_FLOAT_EQ(box.getMidY(), 50.f);
}

}  // namespace
