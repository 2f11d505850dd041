// ListView: stacking items, dragging, spring-back and where touches are claimed.
#include "ui/list_view.h"

#include "ui_fixture.h"

namespace {

using ui_test::RecordingTouchNode;
using ui_test::sizedNode;

class ListViewTest : public ui_test::UiTest {
 protected:
  // A 100 × 100 window at (50, 50) on the screen.
  ListView* makeList(int items, float itemHeight, float spacing = 0) {
    ListView* list = ListView::create(engine::Size(100, 100));
    list->setPosition(50, 50);
    list->spacing = spacing;
    for (int i = 0; i < items; ++i) list->addNode(sizedNode(80, itemHeight));
    scene->addChild(list);
    return list;
  }
  void drag(float fromY, float toY) {
    host.touchBegan(100, fromY);
    host.touchMoved(100, (fromY + toY) / 2);
    host.touchMoved(100, toY);
    host.touchEnded(100, toY);
  }
  float containerY(ListView* list) { return list->getContainer()->getPositionY(); }
};

TEST_F(ListViewTest, ItemsStackUpwardsWithSpacingAndTheNewestOpensAtTheTop) {
  ListView* list = makeList(3, 40, 10.5f);
  // y = 0, then trunc(40 + 10.5) = 50, then trunc(90 + 10.5) = 100.
  EXPECT_FLOAT_EQ(list->getNode(0)->getPositionY(), 0);
  EXPECT_FLOAT_EQ(list->getNode(1)->getPositionY(), 50);
  EXPECT_FLOAT_EQ(list->getNode(2)->getPositionY(), 100);
  EXPECT_EQ(list->getContainer()->getContentSize(), engine::Size(80, 140));
  EXPECT_FLOAT_EQ(containerY(list), -40);  // the top of the content at the top of the window
  EXPECT_EQ(list->getNode(3), nullptr);
  EXPECT_EQ(list->getNode(-1), nullptr);
  EXPECT_EQ(list->getContentSize(), engine::Size(100, 100));
}

TEST_F(ListViewTest, ShortContentDoesNotMoveWhenDraggedAndStaysAtTheTop) {
  ListView* list = makeList(2, 30);
  EXPECT_FLOAT_EQ(containerY(list), 40);
  drag(60, 130);
  EXPECT_FLOAT_EQ(containerY(list), 40);
  drag(140, 60);
  EXPECT_FLOAT_EQ(containerY(list), 40);
}

TEST_F(ListViewTest, DraggingFreelyThenSpringingBackAtOnceOnRelease) {
  ListView* list = makeList(10, 50);  // content 500: y may range over [-400, 0]
  ASSERT_FLOAT_EQ(containerY(list), -400);

  host.touchBegan(100, 60);
  host.touchMoved(100, 140);
  EXPECT_FLOAT_EQ(containerY(list), -320);  // no limit while dragging
  EXPECT_TRUE(list->isTouching());
  host.touchEnded(100, 140);
  EXPECT_FLOAT_EQ(containerY(list), -320);  // inside the range: stays
  EXPECT_FALSE(list->isTouching());

  // 300 points past the bottom end, then released: back at the end in the same event.
  host.touchBegan(100, 140);
  host.touchMoved(100, 140 - 380);
  EXPECT_FLOAT_EQ(containerY(list), -700);
  host.touchEnded(100, 140 - 380);
  EXPECT_FLOAT_EQ(containerY(list), -400);

  // And past the top end.
  drag(60, 60 + 700);
  EXPECT_FLOAT_EQ(containerY(list), 0);
}

TEST_F(ListViewTest, ACancelledTouchAlsoSpringsBack) {
  ListView* list = makeList(10, 50);
  host.touchBegan(100, 60);
  host.touchMoved(100, 20);
  host.touchCancelled(100, 20);
  EXPECT_FLOAT_EQ(containerY(list), -400);
  EXPECT_FALSE(list->isTouching());
}

TEST_F(ListViewTest, OnlyTouchesInsideTheWindowAreClaimed) {
  RecordingTouchNode* behind = RecordingTouchNode::create(10);
  scene->addChild(behind);
  ListView* list = makeList(10, 50);
  host.tap(100, 100);  // inside the window
  EXPECT_EQ(behind->began, 0);
  host.tap(100, 151);  // just above it
  host.tap(49, 100);   // just left of it
  EXPECT_EQ(behind->began, 2);
  EXPECT_FALSE(list->isTouching());
}

TEST_F(ListViewTest, ClearEmptiesTheListAndARefillStartsFromTheBottomAgain) {
  ListView* list = makeList(4, 50);
  list->clear();
  EXPECT_EQ(list->getItemCount(), 0);
  EXPECT_EQ(list->getContainer()->getChildrenCount(), 0u);
  list->addNode(sizedNode(80, 30));
  EXPECT_FLOAT_EQ(list->getNode(0)->getPositionY(), 0);
  EXPECT_FLOAT_EQ(containerY(list), 70);
}

}  // namespace
