// Stage pet nodes: taps inside and outside, the happy jump, the colour indicator of the designating pet, the energy ring.
#include "stage_view/stage_pet_node.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/armature.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/sprite.h"
#include "stage_view/stage_pet_skill_icon_progress.h"
#include "storage/data_manager.h"
#include "ui/ui_layout.h"
#include "game/stage_view/stage_view_fixture.h"

namespace {

using stage_view_test::StageViewOverCatcherTest;

// Nodes are placed at (240, 700), where the tests aim their taps, above a catcher that counts the
// touches they let through. Clicks are logged by pet id, and the armature's current movement tells
// whether the pet stands or jumps.
class StagePetNodeTest : public StageViewOverCatcherTest {
 protected:
  StagePetNode* place(int petId, int priority = StagePetNode::kTopBarTouchPriority) {
    StagePetNode* node = StagePetNode::create(petId, priority);
    node->setPosition(240, 700);
    scene->addChild(node);
    // The id is logged before the optional hook runs. The hook acts inside the node's own click
    // handling, so a test can spend the pet's energy at that very moment.
    node->setClickCallback([this](int id) {
      clicks.push_back(id);
      if (onClick) onClick(id);
    });
    return node;
  }
  static std::string movement(StagePetNode* node) {
    return node->getArmature()->getAnimation()->getCurrentMovementID();
  }

  std::vector<int> clicks;
  std::function<void(int)> onClick;
};

TEST_F(StagePetNodeTest, ShowsThePetStandingWithItsSkillRing) {
  StagePetNode* node = place(1);
  ASSERT_NE(node->getArmature(), nullptr);
  EXPECT_EQ(node->getArmature()->getArmatureName(), "pet_1");
  EXPECT_EQ(movement(node), "standby");
  ASSERT_NE(node->getSkillIcon(), nullptr);
  EXPECT_FALSE(node->getStateLayout()->isVisible());
  EXPECT_EQ(node->getColor(), 1);
}

TEST_F(StagePetNodeTest, ATapInsideCallsBackThenAFullPetJumpsOnceAndStandsAgain) {
  StagePetNode* node = place(1);
  // Without full energy the tap would still call back, but the pet would not jump.
  chargedPet(1);
  host.tap(240, 700);
  EXPECT_EQ(clicks, std::vector<int>{1});
  EXPECT_EQ(below->began, 0);
  EXPECT_EQ(movement(node), "move");
  stepSeconds(2.f);
  EXPECT_EQ(movement(node), "standby");
}

TEST_F(StagePetNodeTest, NoJumpWhenTheCallbackSpentTheEnergyOrThePetIsNotFull) {
  StagePetNode* node = place(1);
  chargedPet(1);
  // The skill is used inside the callback. The node must look at the energy after the callback and
  // not before it, or the pet would jump with nothing left.
  onClick = [](int id) { PetManager::petMgr()->getPetById(id)->useNoTargetSkill(); };
  host.tap(240, 700);
  EXPECT_EQ(movement(node), "standby");

  onClick = nullptr;
  host.tap(240, 700);  // energy 0 now
  // The second tap also reached the callback: an empty pet stays clickable and only the jump is
  // left out.
  EXPECT_EQ(clicks.size(), 2u);
  EXPECT_EQ(movement(node), "standby");
}

TEST_F(StagePetNodeTest, ATapOutsideIsNotClaimedAndAHiddenNodeTakesNoTaps) {
  StagePetNode* node = place(1);
  host.tap(20, 20);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(below->began, 1);
  node->setVisible(false);
  host.tap(240, 700);
  EXPECT_TRUE(clicks.empty());
  // The count goes from 1 to 2, so the tap on the hidden node passed through to the catcher.
  EXPECT_EQ(below->began, 2);
}

TEST_F(StagePetNodeTest, TheRepeatedHappyJumpKeepsGoing) {
  StagePetNode* node = place(2);
  node->playHappyAction(true);
  // A single jump is over within the 2 seconds of the earlier test, so still moving after 3 means
  // that it repeats.
  stepSeconds(3.f);
  EXPECT_EQ(movement(node), "move");
  EXPECT_TRUE(node->getArmature()->getAnimation()->isPlaying());
}

TEST_F(StagePetNodeTest, OnlyTheDesignatingPetShowsTheColourAndTurnsOfNewStars) {
  StagePetNode* rooster = place(10);
  StagePetNode* rat = place(1);
  // The 3 is the colour and the 4 the turns left, as the star image and the text ";4" below show.
  // Both nodes hear of the change, but only pet 10 may display it.
  StarsController::theModel()->onDesignatedStarChanged(1, 3, 4);
  ASSERT_TRUE(rooster->getStateLayout()->isVisible());
  auto* turns = dynamic_cast<engine::LabelAtlas*>(rooster->getStateLayout()->getChildById(5));
  auto* star = dynamic_cast<engine::Sprite*>(rooster->getStateLayout()->getChildById(4));
  ASSERT_NE(turns, nullptr);
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(turns->getString(), ";4");
  EXPECT_EQ(star->getFile(), DataManager::GetSelf()->getStarsColorConfig(3).starImage);
  EXPECT_FALSE(rat->getStateLayout()->isVisible());

  // Zero turns end the designation, so the indicator has to disappear without waiting for a frame.
  StarsController::theModel()->onDesignatedStarChanged(1, 3, 0);
  EXPECT_FALSE(rooster->getStateLayout()->isVisible());
}

// An id with no pet behind it must not break the node: it has no ring and colour 0, yet it still
// reports its id when tapped.
TEST_F(StagePetNodeTest, AnUnknownPetGivesAQuietNode) {
  StagePetNode* node = place(99);
  EXPECT_EQ(node->getSkillIcon(), nullptr);
  EXPECT_EQ(node->getColor(), 0);
  host.tap(240, 700);
  EXPECT_EQ(clicks, std::vector<int>{99});
}

class SkillIconTest : public StagePetNodeTest {
 protected:
  StagePetSkillIconProgress* icon(int petId) {
    auto* node = StagePetSkillIconProgress::create(petId);
    scene->addChild(node);
    return node;
  }
  static float ring(StagePetSkillIconProgress* node) { return node->getProgress()->getPercentage(); }
  static bool ready(StagePetSkillIconProgress* node) {
    return node->getLayout()->getChildById(StagePetSkillIconProgress::kReadyWidget)->isVisible();
  }
};

TEST_F(SkillIconTest, AnEnergyGainSweepsTheRingAndADropJumpsAtOnce) {
  PetEntity* pet = PetManager::petMgr()->getPetById(1);
  const int max = pet->getPetData().maxEnergy;
  // The energy is set before the icon is created, so the ring starts at this value without a
  // sweep.
  pet->setEnergy(max * 3 / 10);
  StagePetSkillIconProgress* node = icon(1);
  const float start = ring(node);
  // Repeats the whole-number division used for the energy. With a maximum of 25, 25 * 3 / 10 gives
  // 7 and the ring shows 28 percent, not 30.
  EXPECT_NEAR(start, 100.f * (max * 3 / 10) / max, 0.01f);

  pet->setEnergy(max / 2);
  const float target = 100.f * (max / 2) / max;
  // Half of the 0.5 s sweep has passed, so the ring must be clearly between its start and its
  // target. The next 0.3 s bring the total to 0.55 s, past the end.
  stepSeconds(0.25f);
  EXPECT_GT(ring(node), start + 1.f);
  EXPECT_LT(ring(node), target - 1.f);
  stepSeconds(0.3f);
  EXPECT_NEAR(ring(node), target, 0.01f);

  pet->setEnergy(0);
  // Checked without any step in between, since a drop is shown at once and not swept.
  EXPECT_FLOAT_EQ(ring(node), 0.f);
  // The drop also stopped the sweep: nothing carries the ring back up.
  stepSeconds(1.f);
  EXPECT_FLOAT_EQ(ring(node), 0.f);
}

TEST_F(SkillIconTest, TheReadyMarkFollowsTheSweepToFull) {
  PetEntity* pet = PetManager::petMgr()->getPetById(2);
  StagePetSkillIconProgress* node = icon(2);
  EXPECT_FALSE(ready(node));
  pet->setEnergy(pet->getPetData().maxEnergy);
  stepSeconds(0.6f);
  EXPECT_FALSE(ready(node));  // 0.5 s sweep, then 0.2 s before the mark
  // The mark is due at 0.5 + 0.2 = 0.7 s. It was still missing at 0.6 s, and this step brings the
  // time to 0.8 s.
  stepSeconds(0.2f);
  EXPECT_TRUE(ready(node));
  pet->setEnergy(0);
  EXPECT_FALSE(ready(node));
}

TEST_F(SkillIconTest, OnlyItsOwnPetMovesTheRing) {
  StagePetSkillIconProgress* node = icon(1);
  // Pet 2 is filled completely and given a second to show it; the ring of pet 1 must not react.
  chargedPet(2);
  stepSeconds(1.f);
  EXPECT_FLOAT_EQ(ring(node), 0.f);
}

TEST_F(SkillIconTest, TheStepsAndScorePetsShowTheirSkillPower) {
  struct Case {
    int petId;
    const char* prefix;  // ':' reads as more steps, ';' as a score rate
  };
  const Case cases[] = {{3, ":"}, {5, ";"}, {1, nullptr}, {10, nullptr}};
  for (const Case& c : cases) {
    StagePetSkillIconProgress* node = icon(c.petId);
    const PetData& data = PetManager::petMgr()->getPetById(c.petId)->getPetData();
    // Pets without a prefix must have no label at all, not merely an empty one.
    if (c.prefix == nullptr) {
      EXPECT_EQ(node->getPowerLabel(), nullptr) << c.petId;
    } else {
      ASSERT_NE(node->getPowerLabel(), nullptr) << c.petId;
      // The text is the prefix followed by the pet's skillPower, so a power of 5 on pet 3 would
      // read ":5".
      EXPECT_EQ(node->getPowerLabel()->getString(), c.prefix + std::to_string(data.skillPower));
    }
  }
}

}  // namespace
