// Stage input states: what taps on stars, pets and prop buttons do in the normal, props-click and pet-skill states.
#include "stage_view/stage_state_owner.h"

#include <gtest/gtest.h>

#include <vector>

#include "stage_view/stage_mask_layer.h"
#include "stage_view/stage_scene_state.h"
#include "game/stage_view/stage_view_fixture.h"

namespace {

using stage_view_test::StageViewTest;

// Keeps the last highlight request and counts the calls. The half sizes start at -1, so the 0 by 0
// request of the brush can be told from no request at all.
class HighlightLog : public IStageLayer {
 public:
  void onHighLightStars(const std::vector<LogicGrid>& cells, int w, int h) override {
    starCells = cells;
    halfWidth = w;
    halfHeight = h;
    ++starHighlights;
  }
  void onHighLightPets(const std::vector<int>& ids) override { petIds = ids; }
  void onToNormalState() override { ++toNormal; }
  std::vector<LogicGrid> starCells;
  std::vector<int> petIds;
  int halfWidth = -1, halfHeight = -1, starHighlights = 0, toNormal = 0;
};

// The board has red stars at the top left, a stone at (7, 7), an empty cell at (6, 7) and a blue pair.
constexpr const char* kTopRow = "1 1 . . . . 0,0 S";

class StageStateOwnerTest : public StageViewTest {
 protected:
  // Wires the owner by hand, without a UI layer: the chooser and the board are set before init(),
  // and the mask is created on the finished owner. The recorder is cleared after 70 frames, so
  // tests count their own events and not those of the opening.
  void SetUp() override {
    StageViewTest::SetUp();
    prepareStage({kTopRow, "", "", ". . . 3 3 . . ."});
    owner.setColorChooser([this](int colour, const LogicGrid& cell) { chooser.push_back({colour, cell}); });
    layer = addBoard(&owner);
    owner.setLayers(layer, nullptr);
    owner.init();
    mask = StageMaskLayer::create(&owner);
    scene->addChild(mask);
    StageLayersMgr::theMgr()->addLayer(&log);
    step(70);
    recorder.clear();
  }
  // The manager holds the address of a fixture member, so the log leaves it before the fixture
  // goes away.
  void TearDown() override {
    StageLayersMgr::theMgr()->removeLayer(&log);
    StageViewTest::TearDown();
  }

  StageSceneState* state() const { return owner.getCurState(); }
  bool inNormal() const { return state() == owner.getNormalState(); }
  bool inProps() const { return state() == owner.getPropsClickState(); }
  bool inPetSkill() const { return state() == owner.getPetSkillState(); }
  static int props(int index) { return PropManager::propMgr()->getPropItemAmount(index); }

  struct Choice {
    int colour;
    LogicGrid cell;
  };

  StageStateOwner owner;
  StarsLayer* layer = nullptr;
  StageMaskLayer* mask = nullptr;
  HighlightLog log;
  std::vector<Choice> chooser;
};

TEST_F(StageStateOwnerTest, StartsNormalAndATapErasesTheGroup) {
  EXPECT_TRUE(inNormal());
  owner.clickStar({3, 4});
  step(1);
  // The tap only asks for the erase; the events are counted after the one frame stepped above.
  // Cell (3, 4) belongs to the blue pair in the fourth row string.
  EXPECT_EQ(recorder.count("eraseStart"), 1);
  EXPECT_EQ(recorder.count("explode(3,4)"), 1);
}

TEST_F(StageStateOwnerTest, APetTapInTheNormalStateFiresArmsOrIsIgnored) {
  struct Case {
    const char* what;
    int petId;
    int energyShort;  // below the maximum
    bool expectSkillState;
    bool expectEnergyEmptied;
  };
  const Case cases[] = {
      {"target-free skill fires at once", 3, 0, false, true},
      {"targeted skill waits for its target", 1, 0, true, false},
      {"one short of full does nothing", 1, 1, false, false},
      {"an unknown pet does nothing", 99, 0, false, false},
  };
  for (const Case& c : cases) {
    // The second case leaves the owner armed, so each case starts by going back to the normal
    // state.
    owner.enterNormalState();
    PetEntity* pet = PetManager::petMgr()->getPetById(c.petId);
    // Energy is set relative to the pet's own maximum: 0 short is full, 1 short must not fire. The
    // unknown id yields a null pet, hence the checks.
    if (pet != nullptr) pet->setEnergy(pet->getPetData().maxEnergy - c.energyShort);
    const int energyBefore = pet ? pet->getEnergy() : 0;
    owner.clickPet(c.petId);
    EXPECT_EQ(inPetSkill(), c.expectSkillState) << c.what;
    EXPECT_EQ(inNormal(), !c.expectSkillState) << c.what;
    if (pet != nullptr) EXPECT_EQ(pet->getEnergy(), c.expectEnergyEmptied ? 0 : energyBefore) << c.what;
    if (c.expectSkillState) EXPECT_EQ(owner.getPetSkillState()->petId, c.petId);
  }
}

TEST_F(StageStateOwnerTest, TheTargetedSkillHighlightsItsStarsAndIsUsedOnTheChosenOne) {
  PetEntity* rat = chargedPet(1);
  owner.clickPet(1);
  ASSERT_TRUE(inPetSkill());
  // The rat aims at its own colour's stars and clears along the row.
  ASSERT_GE(log.starCells.size(), 2u);
  EXPECT_EQ(log.starCells[0], (LogicGrid{0, 7}));
  for (const LogicGrid& cell : log.starCells) EXPECT_EQ(at(cell.x, cell.y)->getColor(), 1);
  // An integer half, reaching to both sides of the chosen star: a power of 8 gives 4, and so does
  // 9.
  EXPECT_EQ(log.halfWidth, rat->getPetData().skillPower / 2);
  EXPECT_TRUE(mask->isVisible());

  owner.clickStar({0, 7});
  EXPECT_TRUE(inNormal());
  EXPECT_EQ(rat->getEnergy(), 0);
  step(1);
  EXPECT_EQ(recorder.count("eraseStart"), 1);
}

TEST_F(StageStateOwnerTest, APetSkillThatTargetsAPetChargesTheTappedOne) {
  // Pet 2 is the only companion of pet 9, so the highlight list has to be exactly {2}: the pet
  // using the skill is not offered as its own target.
  PetManager::petMgr()->setCurPets({9, 2});
  PetEntity* monkey = chargedPet(9);
  PetEntity* ox = PetManager::petMgr()->getPetById(2);
  owner.clickPet(9);
  ASSERT_TRUE(inPetSkill());
  EXPECT_EQ(log.petIds, std::vector<int>{2});
  owner.clickPet(2);
  EXPECT_TRUE(inNormal());
  EXPECT_EQ(monkey->getEnergy(), 0);
  // The ox is taken to start empty, so it ends with the skill's power, capped at its maximum: a
  // power of 30 against a maximum of 20 would leave 20.
  EXPECT_EQ(ox->getEnergy(), std::min(monkey->getPetData().skillPower, ox->getPetData().maxEnergy));
}

// The state can be entered with an id that has no pet. Neither kind of tap then finds a skill to
// use, so nothing is erased and the state is kept.
TEST_F(StageStateOwnerTest, ThePetSkillStateStaysWhileItsPetIsUnknown) {
  owner.enterPetSkillState(99);
  owner.clickStar({3, 4});
  owner.clickPet(1);
  EXPECT_TRUE(inPetSkill());
  step(1);
  EXPECT_EQ(recorder.count("eraseStart"), 0);
}

TEST_F(StageStateOwnerTest, PropButtonsReshuffleAtOnceOrArmTheBrushAndTheBomb) {
  const int reorder = props(PropManager::kReorder);
  owner.clickProp(PropManager::kReorder);
  EXPECT_EQ(props(PropManager::kReorder), reorder - 1);
  EXPECT_TRUE(inNormal());
  EXPECT_FALSE(mask->isVisible());
  EXPECT_EQ(log.starHighlights, 0);

  owner.clickProp(PropManager::kBrush);
  EXPECT_TRUE(inProps());
  EXPECT_EQ(owner.getPropsClickState()->propId, PropManager::kBrush);
  // Half sizes describe the area around the tapped cell: 0 and 0 is that cell alone, while the
  // bomb's 1 and 1 below cover 2 * 1 + 1 = 3 cells each way.
  EXPECT_EQ(log.halfWidth, 0);
  EXPECT_EQ(log.halfHeight, 0);
  EXPECT_TRUE(mask->isVisible());
  // A prop button tapped while armed changes nothing.
  owner.clickProp(PropManager::kBomb);
  EXPECT_EQ(owner.getPropsClickState()->propId, PropManager::kBrush);

  owner.enterNormalState();
  owner.clickProp(PropManager::kBomb);
  EXPECT_TRUE(inProps());
  EXPECT_EQ(owner.getPropsClickState()->propId, PropManager::kBomb);
  EXPECT_EQ(log.halfWidth, 1);
  EXPECT_EQ(log.halfHeight, 1);
}

TEST_F(StageStateOwnerTest, TheArmedBrushOpensTheChooserOnlyForAnOrdinaryStar) {
  const int brushes = props(PropManager::kBrush);
  owner.enterPropsClickState(PropManager::kBrush);

  // The seventh entry of kTopRow, "0,0", is x = 6, and the S after it is the stone at x = 7.
  owner.clickStar({6, 7});  // empty: nothing at all
  EXPECT_TRUE(inProps());
  EXPECT_TRUE(chooser.empty());

  owner.clickStar({0, 7});
  ASSERT_EQ(chooser.size(), 1u);
  EXPECT_EQ(chooser[0].colour, 1);
  EXPECT_EQ(chooser[0].cell, (LogicGrid{0, 7}));
  // Opening the chooser leaves the brush armed, since the star is recoloured only after a colour
  // is picked.
  EXPECT_TRUE(inProps());

  owner.clickStar({7, 7});  // a stone: back to normal, the brush is not used
  EXPECT_TRUE(inNormal());
  EXPECT_EQ(chooser.size(), 1u);
  EXPECT_EQ(props(PropManager::kBrush), brushes);
}

TEST_F(StageStateOwnerTest, TheArmedBombBlastsTheTappedStarAndAPetTapCancels) {
  const int bombs = props(PropManager::kBomb);
  owner.enterPropsClickState(PropManager::kBomb);
  // A cancel costs nothing, so the second arming below still counts down from the same number of
  // bombs.
  owner.clickPet(1);
  EXPECT_TRUE(inNormal());
  EXPECT_EQ(props(PropManager::kBomb), bombs);

  owner.enterPropsClickState(PropManager::kBomb);
  owner.clickStar({3, 4});
  EXPECT_TRUE(inNormal());
  EXPECT_EQ(props(PropManager::kBomb), bombs - 1);
  step(1);
  EXPECT_EQ(recorder.count("eraseStart"), 1);
}

TEST_F(StageStateOwnerTest, EnteringTheNormalStateIsBroadcast) {
  // Compared with a count taken here, because broadcasts sent during set-up are also in the log.
  const int before = log.toNormal;
  owner.enterPropsClickState(PropManager::kBrush);
  EXPECT_EQ(log.toNormal, before);
  owner.enterNormalState();
  EXPECT_EQ(log.toNormal, before + 1);
}

}  // namespace
