// Menus: press-and-release firing, the pressed look, priority and swallowing against other delegates.
#include "engine/nodes/menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/host/headless_host.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "engine/render/image.h"

namespace engine {
namespace {

// Claims every touch at its priority and counts what reaches it.
struct CatchAll : TouchDelegate {
  // Claiming the touch, together with the swallow flag the tests register with, keeps it from
  // delegates later in the order. A zero count in began therefore means that something ahead took
  // the touch.
  bool onTouchBegan(Touch*, Event*) override {
    ++began;
    return true;
  }
  void onTouchEnded(Touch*, Event*) override { ++ended; }
  int began = 0;
  int ended = 0;
};

// Each test starts with a running scene that holds one menu with one item, and every firing of the
// fixture's callback lands in fired. A test that replaces the callback has to count for itself.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    menu = Menu::create();
    normal = Sprite::createWithImage(Image::solid(40, 40, 255, 255, 255, 255));
    pressed = Sprite::createWithImage(Image::solid(40, 40, 255, 0, 0, 255));
    // The lambda captures this, not the pointer, so item is read when the callback fires. By then
    // the assignment that this call feeds has been made.
    item = MenuItemSprite::create(normal, pressed, [this](Ref* sender) {
      ++fired;
      EXPECT_EQ(sender, item);
    });
    item->setPosition(100, 100);  // anchor at the centre: covers 80…120
    menu->addItem(item);
    scene->addChild(menu);
  }
  // Tests register CatchAll objects that live on their own stack, and those are gone once the body
  // returns. Emptying the dispatcher here drops the stale pointers before another touch can be
  // dispatched.
  void TearDown() override { Director::getInstance()->getTouchDispatcher()->removeAllDelegates(); }

  HeadlessHost host;
  Scene* scene = nullptr;
  Menu* menu = nullptr;
  Sprite* normal = nullptr;
  Sprite* pressed = nullptr;
  MenuItemSprite* item = nullptr;
  int fired = 0;
};

// One item serves every row. It covers 80…120 on both axes, so (81, 119) is just inside a corner
// and x = 200 is well off it.
TEST_F(MenuTest, FiresOnReleaseInsideOnly) {
  struct Step {
    char phase;  // b began, m moved, e ended
    float x, y;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int fired;
  };
  const Case cases[] = {
      {"tap inside", {{'b', 100, 100}, {'e', 100, 100}}, 1},
      {"tap near the edge", {{'b', 81, 119}, {'e', 81, 119}}, 1},
      {"press inside, release outside", {{'b', 100, 100}, {'e', 200, 100}}, 0},
      {"press inside, slide off, release outside", {{'b', 100, 100}, {'m', 200, 100}, {'e', 200, 100}}, 0},
      {"slide off and back on", {{'b', 100, 100}, {'m', 200, 100}, {'m', 105, 100}, {'e', 105, 100}}, 1},
      {"press outside, release inside", {{'b', 200, 100}, {'m', 100, 100}, {'e', 100, 100}}, 0},
  };
  for (const Case& c : cases) {
    fired = 0;
    for (const Step& s : c.steps) {
      if (s.phase == 'b') host.touchBegan(s.x, s.y);
      if (s.phase == 'm') host.touchMoved(s.x, s.y);
      if (s.phase == 'e') host.touchEnded(s.x, s.y);
    }
    EXPECT_EQ(fired, c.fired) << c.name;
    // However the touch ended, the release must leave the item unselected; otherwise the pressed
    // look would leak into the next row.
    EXPECT_FALSE(item->isSelected()) << c.name;
  }
}

TEST_F(MenuTest, ShowsThePressedLookWhileTheFingerIsDownOnTheItem) {
  EXPECT_TRUE(normal->isVisible());
  EXPECT_FALSE(pressed->isVisible());
  host.touchBegan(100, 100);
  EXPECT_FALSE(normal->isVisible());
  EXPECT_TRUE(pressed->isVisible());
  host.touchMoved(200, 100);  // off the item: back to normal
  EXPECT_TRUE(normal->isVisible());
  // The menu claimed this touch when it began, so sliding back selects the item again without a
  // new press.
  host.touchMoved(100, 100);
  EXPECT_TRUE(pressed->isVisible());
  host.touchEnded(100, 100);
  EXPECT_TRUE(normal->isVisible());
  EXPECT_FALSE(pressed->isVisible());
}

TEST_F(MenuTest, DefaultPriorityBeatsALowerPrioritySwallowerAndMissesPassThrough) {
  CatchAll below;
  // Lower numbers are asked first. The menu's default must therefore lie below -30 to win here,
  // and above -200 to lose in the next test.
  Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(&below, -30, true);
  EXPECT_EQ(menu->getTouchPriority(), Menu::kDefaultTouchPriority);
  host.tap(100, 100);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(below.began, 0);  // swallowed by the menu
  host.tap(300, 300);         // no item there: the menu does not claim it
  EXPECT_EQ(below.began, 1);
  EXPECT_EQ(below.ended, 1);
}

TEST_F(MenuTest, AHigherPrioritySwallowerTakesTheTouchFirstAndAChangedPriorityMovesTheMenu) {
  CatchAll above;
  Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(&above, -200, true);
  host.tap(100, 100);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(above.began, 1);
  // -300 comes ahead of -200, so the same tap now reaches the menu first and above.began stays at
  // 1.
  menu->setTouchPriority(-300);
  host.tap(100, 100);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(above.began, 1);
}

// Each cause is undone before the next one is set, so every tap tests a single reason for the menu
// to let the touch through.
TEST_F(MenuTest, DisabledOrHiddenItemsAndMenusClaimNothing) {
  CatchAll below;
  Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(&below, 0, true);
  item->setEnabled(false);
  host.tap(100, 100);
  item->setEnabled(true);
  item->setVisible(false);
  host.tap(100, 100);
  item->setVisible(true);
  menu->setEnabled(false);
  host.tap(100, 100);
  menu->setEnabled(true);
  Node* holder = Node::create();
  scene->addChild(holder);
  // Removing the menu drops its parent's reference, so this extra one keeps it alive until holder
  // has taken it over.
  menu->retain();
  menu->removeFromParentAndCleanup(false);
  holder->addChild(menu);
  menu->release();
  holder->setVisible(false);  // a menu inside a hidden dialog
  host.tap(100, 100);
  EXPECT_EQ(fired, 0);
  // One tap each for the disabled item, the hidden item, the disabled menu and the hidden holder.
  EXPECT_EQ(below.began, 4);
  holder->setVisible(true);
  host.tap(100, 100);
  EXPECT_EQ(fired, 1);
}

TEST_F(MenuTest, DisabledItemShowsItsDisabledLook) {
  Sprite* grey = Sprite::createWithImage(Image::solid(40, 40, 90, 90, 90, 255));
  item->setDisabledImage(grey);
  item->setEnabled(false);
  EXPECT_TRUE(grey->isVisible());
  EXPECT_FALSE(normal->isVisible());
  item->setEnabled(true);
  EXPECT_FALSE(grey->isVisible());
  EXPECT_TRUE(normal->isVisible());
}

TEST_F(MenuTest, CallbackMayRemoveTheMenuThatFiredIt) {
  // The menu is removed while it is still handling the release, so menu, item and callback have to
  // survive until this call returns.
  item->setCallback([this](Ref*) {
    ++fired;
    menu->removeFromParent();
  });
  host.tap(100, 100);
  EXPECT_EQ(fired, 1);
  host.stepFrames(2);  // the pool drains; nothing touches the dead menu
  host.tap(100, 100);
  EXPECT_EQ(fired, 1);
}

struct Screen : Ref {
  void onButton(Ref*) { ++clicks; }
  int clicks = 0;
};

TEST_F(MenuTest, TargetAndMemberHandlerAreCalledLikeACallback) {
  Screen screen;
  // Setting a target replaces the fixture's callback instead of adding to it, which is why fired
  // stays 0.
  item->setTarget(&screen, &Screen::onButton);
  host.tap(100, 100);
  EXPECT_EQ(screen.clicks, 1);
  EXPECT_EQ(fired, 0);
}

TEST_F(MenuTest, ItemImagesKeepAGivenAnchorAndLayCentredOnesFromTheCorner) {
  Sprite* big = Sprite::createWithImage(Image::solid(40, 40, 255, 0, 0, 255));
  big->setScale(1.1f);
  big->setAnchorPoint(Vec2(0.05f, 0.05f));
  MenuItemSprite* button = MenuItemSprite::create(Sprite::createWithImage(Image::solid(40, 40, 0, 0, 0, 255)), big);
  EXPECT_EQ(button->getNormalImage()->getAnchorPoint(), Vec2(0, 0));
  EXPECT_EQ(big->getAnchorPoint(), Vec2(0.05f, 0.05f));
  // The item takes its size from the normal image; the scaled pressed image would give 44 × 44.
  EXPECT_EQ(button->getContentSize(), Size(40, 40));
  // Scaled, the picture is 40 × 1.1 = 44 wide, and its anchor shifts it by 0.05 × 44 = 2.2. Placed
  // at the item's origin it spans -2.2…41.8, so its middle is 19.8.
  Rect box = big->getBoundingBox();  // about centred over the 40 × 40 item
  EXPECT_NEAR(box.getMidX(), 20, 1.f);
  EXPECT_NEAR(box.getMidY(), 20, 1.f);
}

}  // namespace
}  // namespace engine
