// The pre-stage panel: slots filled from the last stage's pets, pickers that share the owned pets, start and back.
#include "pet/pre_stage_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "economy/title_panel.h"
#include "economy/user_info.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/sprite.h"
#include "game/economy/analytics_log.h"
#include "game/pet/pet_screens_fixture.h"
#include "pet/pet_manager.h"
#include "pet/pre_stage_model.h"
#include "pet/pre_stage_pet_slot.h"
#include "stage/stage_data_mgr.h"
#include "stage/stars_controller.h"
#include "stage_view/stage_target_view.h"
#include "storage/data_manager.h"
#include "ui/empty_box.h"
#include "ui/list_pet_view.h"
#include "ui/no_touch_layer.h"
#include "ui/ui_layout.h"

namespace {

using Entries = std::vector<int>;

// Each test writes a save, launches the game and opens the real panel, then works it by touch:
// drags turn a slot's picker, taps press start. What is checked is read back from the slots, from
// PreStageModel, which shares out the owned pets, and from PetManager, which keeps the last
// stage's pets until the stage opens. start() has to run first, because the other helpers go
// through the panel it sets.
class PreStageSceneTest : public pet_screens_test::PetScreensTest {
 protected:
  // A player who reached `topStage` with these pets last time and this much strength (5 per stage).
  void start(const std::string& lastPets, int strength = 30, int topStage = 3) {
    // The rows are written before the launch and the panel is opened after it, so that the panel
    // shows these values. lastPets is a comma separated list of ids in slot order: "3,1" puts pet
    // 3 in the first slot and pet 1 in the second.
    screens_fixture::execOn("saving.db", "update save_cur_pets set pets = '" + lastPets + "' where id = 1;");
    screens_fixture::execOn("saving.db", "update save_user_info set strength = " + std::to_string(strength) + " where id = 1;");
    screens_fixture::execOn("saving.db", "update save_cur_stage set top_stage = " + std::to_string(topStage) + " where id = 1;");
    launchWithProbes();
    panel = open<PreStageScene>(kPanelPreStage);
    ASSERT_NE(panel, nullptr);
  }

  // One id per slot from first to last, with 0 for an empty slot.
  std::vector<int> slotPets() const {
    std::vector<int> ids;
    for (int i = 0; i < PreStageScene::kSlotCount; ++i) ids.push_back(panel->getSlot(i)->getPetId());
    return ids;
  }
  // Entry 0 is the empty choice and comes first, followed by the pets on offer in ascending order.
  std::vector<Entries> slotEntries() const {
    std::vector<Entries> all;
    for (int i = 0; i < PreStageScene::kSlotCount; ++i) all.push_back(panel->getSlot(i)->getEntries());
    return all;
  }
  // Turns slot i's picker by a whole page up (next entry) or down (previous entry).
  void turn(int slot, bool up) {
    // 120 is enough to move by one entry, while a drag of 60 falls back to the entry it began on.
    drag(screens_fixture::centreOf(panel->getSlot(slot)), up ? 120.f : -120.f);
  }
  void pressStart() { tap(button(panel->getBottomLayout(), PreStageScene::kStartButtonId)); }

  // Null until start() has opened the panel.
  PreStageScene* panel = nullptr;
};

TEST_F(PreStageSceneTest, OpensWithLastStagesPetsInTheSlotsAndTheStageNumbers) {
  start("3,1");
  EXPECT_EQ(slotPets(), (std::vector<int>{3, 1, 0, 0}));
  // The player owns pets 1, 2 and 3. The first slot holds 3 and the second holds 1, so only 2 is
  // free: the first offers 0, 2 and its own 3, the second 0, its own 1 and 2, and the empty ones 0
  // and 2.
  EXPECT_EQ(slotEntries(), (std::vector<Entries>{{0, 2, 3}, {0, 1, 2}, {0, 2}, {0, 2}}));
  // The model keeps the selection ascending, so slot order 3, 1 reads back as 1, 3.
  EXPECT_EQ(PreStageModel::theModel()->getSelected(), (std::vector<int>{1, 3}));

  for (int i = 0; i < PreStageScene::kSlotCount; ++i) {
    SCOPED_TRACE(i);
    PreStagePetSlot* slot = panel->getSlot(i);
    // Slot boxes have consecutive ids, so slot i sits in box kFirstSlotBoxId + i.
    EXPECT_EQ(slot->getParent(), panel->getMainLayout()->getChildById(PreStageScene::kFirstSlotBoxId + i));
    // The picker rests on the slot's own pet.
    const Entries& entries = slot->getEntries();
    // Pet 3 in {0, 2, 3} gives index 2, pet 1 in {0, 1, 2} gives 1, and an empty slot gives 0. A
    // pet absent from its own list would give the list's size, one past the last valid index.
    const int at = static_cast<int>(std::find(entries.begin(), entries.end(), slot->getPetId()) - entries.begin());
    EXPECT_EQ(slot->getList()->getCurrentIndex(), at);
  }

  auto* stage = dynamic_cast<engine::LabelAtlas*>(panel->getMainLayout()->getChildById(PreStageScene::kStageLabelId));
  auto* steps = dynamic_cast<engine::LabelAtlas*>(panel->getMainLayout()->getChildById(PreStageScene::kStepsLabelId));
  ASSERT_NE(stage, nullptr);
  ASSERT_NE(steps, nullptr);
  EXPECT_EQ(stage->getString(), "3");
  EXPECT_EQ(steps->getString(), std::to_string(DataManager::GetSelf()->getStageConfig(3).stepLimit));
  // Exactly one action, so a pulse started twice would show here as well as a missing one.
  EXPECT_EQ(button(panel->getBottomLayout(), PreStageScene::kStartButtonId)->getNumberOfRunningActions(), 1u)
      << "the start button pulses";

  // The stage's erase targets, in order, in the first target boxes; the rest stay empty.
  const std::vector<EraseStarsData> targets = StarsController::theModel()->target.getEraseStarsLeft();
  // Without any target the loop would only look for empty boxes and would pass on a panel that
  // shows nothing.
  ASSERT_FALSE(targets.empty());
  for (int i = 0; i < PreStageScene::kTargetBoxCount; ++i) {
    SCOPED_TRACE(i);
    auto* box = dynamic_cast<EmptyBox*>(panel->getMainLayout()->getChildById(PreStageScene::kFirstTargetBoxId + i));
    ASSERT_NE(box, nullptr);
    auto* view = dynamic_cast<StageTargetView*>(box->getNode());
    // A box past the last target has no node, so this case has to leave the loop before the view
    // is required to exist.
    if (i >= static_cast<int>(targets.size())) {
      EXPECT_EQ(box->getNode(), nullptr);
      continue;
    }
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getType(), targets[i].type);
    EXPECT_EQ(view->getColor(), targets[i].color);
    EXPECT_EQ(view->getCount(), targets[i].count);
  }
}

TEST_F(PreStageSceneTest, SlotsFromAShortLastTeamAreEmptyAndOfferEveryOwnedPet) {
  start("");
  EXPECT_EQ(slotPets(), (std::vector<int>{0, 0, 0, 0}));
  // Four equal lists: nothing is selected, so no slot takes a pet away from another.
  EXPECT_EQ(slotEntries(), (std::vector<Entries>(4, Entries{0, 1, 2, 3})));
  EXPECT_TRUE(PreStageModel::theModel()->getSelected().empty());
}

TEST_F(PreStageSceneTest, PickingAPetTakesItFromTheOtherSlotsAtOnceAndEmptyGivesItBack) {
  start("1");
  // Counted after the panel is open, so sounds from opening it don't matter.
  const std::size_t clicks = effectCount();
  turn(1, true);  // slot 2: empty → pet 2
  EXPECT_EQ(slotPets(), (std::vector<int>{1, 2, 0, 0}));
  // Pet 2 leaves the first, third and fourth lists and stays in the second, whose own pet it now
  // is. Pet 3 is still free and stays in all four.
  EXPECT_EQ(slotEntries(), (std::vector<Entries>{{0, 1, 3}, {0, 2, 3}, {0, 3}, {0, 3}}));
  // One sound for the turn, although the other three slots changed their lists too.
  EXPECT_EQ(effectCount(), clicks + 1);
  EXPECT_TRUE(lastEffectIsZero());
  // The slot takes the background of its pet's colour.
  auto* background = dynamic_cast<engine::Sprite*>(
      panel->getSlot(1)->getLayout()->getChildById(PreStagePetSlot::kBackgroundId));
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->getFile(), DataManager::GetSelf()->getPetColorConfig(2).slotBackground);

  turn(1, false);  // and back to empty
  EXPECT_EQ(slotPets(), (std::vector<int>{1, 0, 0, 0}));
  EXPECT_EQ(slotEntries(), (std::vector<Entries>{{0, 1, 2, 3}, {0, 2, 3}, {0, 2, 3}, {0, 2, 3}}));
  EXPECT_EQ(background->getFile(), DataManager::GetSelf()->getPetColorConfig(2).slotBackground)
      << "the empty entry keeps the background it had";
}

TEST_F(PreStageSceneTest, ASmallDragSettlesOnTheSamePetAndChangesNothing) {
  start("1,2");
  const std::size_t clicks = effectCount();
  // The slot starts on pet 1, index 1 of {0, 1, 3}. The short drag falls back to it, the first
  // turn down reaches 0, and the second finds no entry below.
  drag(screens_fixture::centreOf(panel->getSlot(0)), 60.f);
  turn(0, false);  // past the first entry: the picker stays on it
  turn(0, false);
  EXPECT_EQ(slotPets(), (std::vector<int>{0, 2, 0, 0}));
  // Had the short drag moved on to pet 3, the way down would have been 3, 1, 0 and made three
  // clicks.
  EXPECT_EQ(effectCount(), clicks + 1) << "only the one real change clicks";
  turn(0, false);
  EXPECT_EQ(slotPets(), (std::vector<int>{0, 2, 0, 0}));
  EXPECT_EQ(effectCount(), clicks + 1);
}

TEST_F(PreStageSceneTest, StartWithoutEnoughStrengthOffersTheStrengthPackageAndStays) {
  // A stage costs 5 strength, so 4 is the highest amount that is still refused.
  start("1,2", 4);
  pressStart();
  EXPECT_TRUE(log.contains("not enough strength"));
  EXPECT_EQ(shownToast(), toastText(PreStageScene::kNoStrengthToast));
  EXPECT_EQ(packageOffers, (std::vector<int>{PreStageScene::kStrengthPackage}));
  EXPECT_EQ(UserInfo::theInfo()->getStrength(), 4);
  EXPECT_EQ(panel->getNoTouchLayer(), nullptr) << "touches stay enabled";

  // A start that is accepted opens the stage within 1.1 seconds, so after 2 seconds a delayed
  // change of panel would have happened.
  stepSeconds(2.f);
  EXPECT_EQ(currentPanel<PreStageScene>(), panel);
  EXPECT_EQ(slotPets(), (std::vector<int>{1, 2, 0, 0}));
}

TEST_F(PreStageSceneTest, StartSpendsStrengthBlocksTouchesAndOpensTheStageWithTheChosenPetsInOrder) {
  start("3,1");
  // Gives pet 3 some energy, so that the zero checked at the end shows a reset and not a value
  // that was never raised.
  PetManager::petMgr()->addPetEnergy(3, 9);
  turn(2, true);  // pet 2 into the third slot
  ASSERT_EQ(slotPets(), (std::vector<int>{3, 1, 2, 0}));

  pressStart();
  // 30 - 5 = 25, taken at the press itself, before any time has passed.
  EXPECT_EQ(UserInfo::theInfo()->getStrength(), 25);
  ASSERT_NE(panel->getNoTouchLayer(), nullptr);
  EXPECT_FALSE(panel->getNoTouchLayer()->isCanTouch());
  EXPECT_EQ(PetManager::petMgr()->getCurPets(), (std::vector<int>{3, 1})) << "nothing handed over before the flight";

  // Half a second is still within the flight. A second start taken now would bring the strength
  // down to 20.
  stepSeconds(0.5f);
  EXPECT_EQ(currentPanel<PreStageScene>(), panel);
  tap(button(panel->getBottomLayout(), PreStageScene::kStartButtonId));
  EXPECT_EQ(UserInfo::theInfo()->getStrength(), 25) << "the blocked panel takes no second start";

  // 1.1 seconds after the press the flight is over and the panel has been replaced.
  stepSeconds(0.6f);
  ASSERT_NE(currentProbe(), nullptr);
  EXPECT_EQ(currentProbe()->kind, kPanelStage);
  // The slots read 3, 1, 2, 0, but the pets are handed over in ascending order and the empty slot
  // is left out.
  EXPECT_EQ(PetManager::petMgr()->getCurPets(), (std::vector<int>{1, 2, 3}));
  for (int id : {1, 2, 3}) EXPECT_EQ(PetManager::petMgr()->getPetById(id)->getEnergy(), 0) << id;
  const auto lines = model_fixture::analyticsLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back()["event"], "startStage");
  EXPECT_EQ(lines.back()["stage"], 3);
}

TEST_F(PreStageSceneTest, TheStrengthFliesFromTheTitleBarToTheStartBar) {
  start("1");
  pressStart();
  engine::Sprite* flying = nullptr;
  // The sprite is a direct child of the panel and is told apart by its image. No frame is stepped
  // between the press and this search, so it is still at its starting point.
  for (engine::Node* child : panel->getChildren()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    if (sprite && sprite->getFile() == PreStageScene::kFlyingStrengthImage) flying = sprite;
  }
  ASSERT_NE(flying, nullptr);
  const engine::Vec2 from = panel->getTitlePanel()->getWidgetPos(TitlePanel::kGroupStrength);
  EXPECT_NEAR(panel->convertToWorldSpace(flying->getPosition()).y, from.y, 1.f);

  engine::Node* end = panel->getBottomLayout()->getChildById(PreStageScene::kStrengthTargetId);
  // A node's position is relative to its parent, so the parent converts it. Both ends are compared
  // in world coordinates because they lie in different layouts.
  const engine::Vec2 to = end->getParent()->convertToWorldSpace(end->getPosition());
  // Late enough to be within 2 units of the target, yet before the stage replaces the panel and
  // the sprite goes with it.
  stepSeconds(0.9f);  // the exponential ease has all but arrived
  const engine::Vec2 at = panel->convertToWorldSpace(flying->getPosition());
  EXPECT_NEAR(at.x, to.x, 2.f);
  EXPECT_NEAR(at.y, to.y, 2.f);
}

TEST_F(PreStageSceneTest, BackKeyReturnsToTheMainMenuAndKeepsLastStagesPets) {
  start("3,1");
  // Makes the selection 1, 2, 3, which differs from the saved 3, 1, so a back key that handed it
  // over would be noticed.
  turn(2, true);
  host->backKey();
  stepFrames(1);
  ASSERT_NE(currentProbe(), nullptr);
  EXPECT_EQ(currentProbe()->kind, kPanelMainMenu);
  EXPECT_EQ(PetManager::petMgr()->getCurPets(), (std::vector<int>{3, 1}));
}

}  // namespace
