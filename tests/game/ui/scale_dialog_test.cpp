// ScaleDialog: modal touch blocking, the pop-in scale and the mask behind the content.
#include "ui/scale_dialog.h"

#include "engine/nodes/layer_color.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "engine/render/image.h"
#include "ui/no_touch_layer.h"
#include "ui_fixture.h"

namespace {

// A menu with one item of the given size at the origin, firing `taps`.
engine::Menu* menuWithItem(float w, float h, int* taps) {
  engine::MenuItemSprite* item = engine::MenuItemSprite::create(
      engine::Sprite::createWithImage(engine::Image::solid(int(w), int(h), 255, 0, 0, 255)), nullptr,
      [taps](engine::Ref*) { ++*taps; });
  item->setAnchorPoint(engine::Vec2(0, 0));
  item->setPosition(0, 0);
  engine::Menu* menu = engine::Menu::create();
  menu->addItem(item);
  return menu;
}

// A dialog 200 × 100 at the origin with one 40 × 20 button in a menu at the dialog's menu priority.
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
    engine::Menu* menu = menuWithItem(40, 20, &buttonTaps);
    menu->setTouchPriority(menuPriority);
    addChild(menu);
    return true;
  }
  int buttonTaps = 0;
};

class ScaleDialogTest : public ui_test::UiTest {};

TEST_F(ScaleDialogTest, AnOpenDialogBlocksThePanelButNotItsOwnButtons) {
  int panelTaps = 0;
  engine::Menu* panel = menuWithItem(480, 800, &panelTaps);  // a panel button under the whole screen
  panel->setTouchPriority(-10);
  scene->addChild(panel);
  TestDialog* dialog = TestDialog::create(false);
  scene->addChild(dialog);

  host.tap(10, 10);  // on the dialog's button
  EXPECT_EQ(dialog->buttonTaps, 1);
  host.tap(300, 600);  // anywhere else: swallowed by the dialog
  EXPECT_EQ(dialog->buttonTaps, 1);
  EXPECT_EQ(panelTaps, 0);

  dialog->removeFromParent();  // closing it gives the panel its touches back
  host.tap(300, 600);
  EXPECT_EQ(panelTaps, 1);
}

TEST_F(ScaleDialogTest, DialogButtonsStillWorkWhileTheTouchBlockerIsOn) {
  int panelTaps = 0;
  engine::Menu* panel = menuWithItem(480, 800, &panelTaps);
  panel->setTouchPriority(-10);
  scene->addChild(panel);
  NoTouchLayer* blocker = NoTouchLayer::create();
  scene->addChild(blocker);
  blocker->setCanTouch(false, 0);
  TestDialog* dialog = TestDialog::create(false);
  scene->addChild(dialog);
  host.tap(10, 10);
  EXPECT_EQ(dialog->buttonTaps, 1);
  dialog->removeFromParent();
  host.tap(10, 10);  // the blocker still stops the panel
  EXPECT_EQ(panelTaps, 0);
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
