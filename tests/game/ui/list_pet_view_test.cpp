// ListPetView: one window per item, centring and the 100-point paging threshold.
#include "ui/list_pet_view.h"

#include <vector>

#include "ui_fixture.h"

namespace {

using ui_test::sizedNode;

// Drives a paging list of three items by simulated vertical drags and direct calls, then checks
// which item is current, where the container rests and which indices onCurrent reported. SetUp
// hooks up onCurrent after adding the items, so reported holds what happens from then on.
class ListPetViewTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    list = ListPetView::create(engine::Size(100, 100));
    for (int i = 0; i < 3; ++i) list->addNode(sizedNode(100, 40));
    list->onCurrent = [this](int index) { reported.push_back(index); };
    scene->addChild(list);
  }
  void drag(float dy) {
    host.touchBegan(50, 50);
    host.touchMoved(50, 50 + dy);
    host.touchEnded(50, 50 + dy);
  }
  // Container y that centres item i (items stand 100 apart, the newest at the bottom).
  static float centred(int i) { return 30.f - static_cast<float>(2 - i) * 100.f; }
  float containerY() { return list->getContainer()->getPositionY(); }

  ListPetView* list = nullptr;
  std::vector<int> reported;
};

TEST_F(ListPetViewTest, ItemsStandOneWindowApartWithTheNewestCurrent) {
  EXPECT_FLOAT_EQ(list->getNode(0)->getPositionY(), 200);
  EXPECT_FLOAT_EQ(list->getNode(1)->getPositionY(), 100);
  EXPECT_FLOAT_EQ(list->getNode(2)->getPositionY(), 0);
  EXPECT_FLOAT_EQ(list->getContainer()->getContentSize().height, 320);
  EXPECT_EQ(list->getCurrentIndex(), 2);
}

TEST_F(ListPetViewTest, DragsPageAtOneHundredPointsAndSnapBackBelowIt) {
  struct Case {
    int from;
    float dy;
    int to;
  };
  for (const Case& c : {Case{0, 99, 0}, {0, -99, 0}, {0, 100, 1}, {1, 100, 2}, {2, 100, 2}, {2, -100, 1},
                        {0, -100, 0}}) {
    list->setCurItem(c.from);
    // setCurItem reports too, so its entry must go before the drag is judged.
    reported.clear();
    drag(c.dy);
    EXPECT_EQ(list->getCurrentIndex(), c.to) << c.from << " by " << c.dy;
    // Item 1 stands at 100 in the container, so centring it needs 30 - 100 = -70. It then shows at
    // 30, half of the 60 points a 40-point item leaves free.
    EXPECT_FLOAT_EQ(containerY(), centred(c.to)) << c.from << " by " << c.dy;
    // A drag that snaps back, or pushes past either end of the list, still reports the current
    // index once.
    EXPECT_EQ(reported, std::vector<int>{c.to});
  }
}

TEST_F(ListPetViewTest, SetCurItemOutsideTheListReCentresTheCurrentItem) {
  list->setCurItem(1);
  // Moves the container off its resting place of -70, so that the re-centring can be seen.
  list->getContainer()->setPositionY(-5);
  list->setCurItem(7);
  EXPECT_EQ(list->getCurrentIndex(), 1);
  EXPECT_FLOAT_EQ(containerY(), centred(1));
  list->moveItemToCenter(9);  // no such item: nothing moves, nothing is reported
  // One entry comes from setCurItem(1) and one from setCurItem(7), which reports the item it kept.
  EXPECT_EQ(reported, (std::vector<int>{1, 1}));
}

TEST_F(ListPetViewTest, ClearResetsTheCurrentIndex) {
  list->clear();
  EXPECT_EQ(list->getCurrentIndex(), 0);
  EXPECT_EQ(list->getItemCount(), 0);
  list->setCurItem(0);  // empty: nothing to centre
  EXPECT_TRUE(reported.empty());
}

}  // namespace
