// Brush colour chooser: the four other colours, a choice, a tap beside them, and the chooser closing either way.
#include "stage_view/change_star_color_panel.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/nodes/sprite.h"
#include "storage/data_manager.h"
#include "ui/empty_box.h"
#include "ui/ui_layout.h"
#include "game/stage_view/stage_view_fixture.h"

namespace {

using stage_view_test::StageViewOverCatcherTest;

// Opens the colour chooser in a scene above a lower touch catcher, taps it through the host and
// collects what its callback reports. A test reads results for the answer, the panel's parent for
// whether it closed, and the catcher's count for whether the touch passed through.
class ChangeStarColorPanelTest : public StageViewOverCatcherTest {
 protected:
  ChangeStarColorPanel* open(int starColor) {
    ChangeStarColorPanel* panel = ChangeStarColorPanel::create(starColor, ChangeStarColorPanel::kStageTouchPriority);
    // The anchor is the middle of the top edge, so the panel hangs down from y = 400 and a tap at
    // y = 700 misses it.
    panel->setAnchorPoint(engine::Vec2(0.5f, 1.f));
    panel->setPosition(240, 400);
    panel->setResultCallback([this](bool chosen, int colour) { results.push_back({chosen, colour}); });
    scene->addChild(panel);
    return panel;
  }
  // Widget ids start at 1 while getColors starts at 0, so widget 3 is the colour at index 2.
  static engine::Vec2 choiceWorld(ChangeStarColorPanel* panel, int widget) {
    const engine::Node* box = panel->getLayout()->getChildById(widget);
    return panel->getLayout()->convertToWorldSpace(box->getPosition());
  }

  struct Result {
    bool chosen;
    int colour;
  };
  std::vector<Result> results;
};

TEST_F(ChangeStarColorPanelTest, OffersTheFourOtherColoursInOrder) {
  ChangeStarColorPanel* panel = open(3);
  EXPECT_EQ(panel->getColors(), (std::vector<int>{1, 2, 4, 5}));
  for (int i = 0; i < 4; ++i) {
    auto* box = dynamic_cast<EmptyBox*>(panel->getLayout()->getChildById(i + 1));
    ASSERT_NE(box, nullptr);
    auto* star = dynamic_cast<engine::Sprite*>(box->getNode());
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getFile(), DataManager::GetSelf()->getStarsColorConfig(panel->getColors()[i]).starImage);
  }
}

TEST_F(ChangeStarColorPanelTest, ATapOnAChoiceReportsItsColourAndCloses) {
  ChangeStarColorPanel* panel = open(3);
  const engine::Vec2 third = choiceWorld(panel, 3);
  host.tap(third.x, third.y);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].chosen);
  // With 3 left out the choices are 1, 2, 4, 5, so the third one is colour 4.
  EXPECT_EQ(results[0].colour, 4);
  EXPECT_EQ(panel->getParent(), nullptr);
  EXPECT_EQ(below->began, 0);
}

TEST_F(ChangeStarColorPanelTest, ATapBesideTheChoicesClosesWithoutAChoice) {
  ChangeStarColorPanel* panel = open(1);
  host.tap(240, 700);  // far above the panel: every touch reaches the chooser
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].chosen);
  // 0 is no colour on offer; it goes with chosen being false.
  EXPECT_EQ(results[0].colour, 0);
  EXPECT_EQ(panel->getParent(), nullptr);
  EXPECT_EQ(below->began, 0);
  step(2);
  host.tap(240, 700);  // gone: the next touch goes on below
  // Still one result: the closed chooser takes no second touch and does not report again.
  EXPECT_EQ(results.size(), 1u);
  EXPECT_EQ(below->began, 1);
}

}  // namespace
