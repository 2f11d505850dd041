// Tests of every pet kind's skill on a real headless stage: what it highlights and which board operation
// it runs with which arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "game/pet/models_fixture.h"
#include "game/stage/stage_fixture.h"
#include "pet/pet_manager.h"
#include "stage/i_stage_ui_flights.h"

namespace {

// Colours run diagonally so no two neighbours match, except one pair of 4s in the right column (the
// board keeps a legal move). Red (1) sits only at (1,6), (3,3) and (6,2). Rows from the top (y = 7).
const std::vector<std::string> kBoard = {
    "2 3 4 5 2 3 4 5",
    "3 1 5 2 3 4 5 2",
    "4 5 2 3 4 5 2 3",
    "5 2 3 4 5 2 3 4",
    "2 3 4 1 2 3 4 5",
    "3 4 5 2 3 4 1 2",
    "4 5 2 3 4 5 2 4",
    "5 2 3 4 5 2 3 4",
};

// All pets are at level 1: skill power 4.
constexpr int kPower = 4;

// One effect sent towards a star. The board changes only when done is called, so a test can look
// at the target before and after.
struct Flight {
  int petId;
  StarAttr attr;
  std::function<void()> done;
};

// Takes the place of the stage UI and keeps pet effects instead of playing them. The game-over
// effect calls done at once, so nothing waits for an animation that will never run.
class FlightRecorder : public IStageUiFlights {
 public:
  void showPetSpreadStarsAction(int petId, const StarAttr& attr, const std::function<void()>& done) override {
    flights.push_back({petId, attr, done});
  }
  void gameOverSpreadStars(const GoodsData&, const LogicGrid&, const std::function<void()>& done) override { done(); }
  std::vector<Flight> flights;
};

// A stage layer that keeps the latest highlight the skills asked for and counts the score
// doublings. Each call overwrites the cells and half sizes of the one before.
class HighlightRecorder : public IStageLayer {
 public:
  void onHighLightStars(const std::vector<LogicGrid>& c, int w, int h) override {
    cells = c;
    halfWidth = w;
    halfHeight = h;
    ++starHighlights;
  }
  void onHighLightPets(const std::vector<int>& ids) override { pets = ids; }
  void onScoreBouble() override { ++doubled; }
  std::vector<LogicGrid> cells;
  // Starts at -1 because 0 is a real value: the rat's highlight has a half height of 0.
  int halfWidth = -1;
  int halfHeight = -1;
  int starHighlights = 0;
  std::vector<int> pets;
  int doubled = 0;
};

std::set<std::pair<int, int>> cellSet(const std::vector<LogicGrid>& cells) {
  std::set<std::pair<int, int>> out;
  for (const LogicGrid& g : cells) out.insert({g.x, g.y});
  return out;
}

// Both ends are included, so rect(1, 5, 3, 3) is the five cells from x = 1 to x = 5 in row 3.
std::set<std::pair<int, int>> rect(int x0, int x1, int y0, int y1) {
  std::set<std::pair<int, int>> out;
  for (int x = x0; x <= x1; ++x)
    for (int y = y0; y <= y1; ++y) out.insert({x, y});
  return out;
}

class PetSkillsTest : public stage_test::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    exec("config.db", models_test::kConfigSql);
    exec("saving.db", models_test::kSavingSql);
    addStage(1, {0, 1000, "1,1,10", 20, "1"});
    setBoard(1, kBoard);
    // Fixes the random sequence, so skills that pick cells at random choose the same ones on each
    // run.
    srand48(3);
    startStage();
    PetManager::petMgr()->init();
    PetManager::petMgr()->setCurPets({1, 3, 5, 9});
    StageLayersMgr::theMgr()->addLayer(&layer);
    StageOperator::theOperator()->setUiFlights(&flights);
    // Comes last to drop what starting the stage has recorded, so tests see only the operations of
    // the skill.
    recorder.clear();
  }
  void TearDown() override {
    // The stage objects hold plain pointers to these two fixture members, so both are taken out
    // before the fixture is destroyed.
    StageOperator::theOperator()->removeUiFlights(&flights);
    StageLayersMgr::theMgr()->removeLayer(&layer);
    StageFixture::TearDown();
  }

  static PetEntity* pet(int id) { return PetManager::petMgr()->getPetById(id); }
  // Fills the energy to its maximum, which also makes the later checks for 0 prove that the skill
  // spent it.
  static PetEntity* charged(int id) {
    PetEntity* p = pet(id);
    p->setEnergy(p->getPetData().maxEnergy);
    return p;
  }
  std::set<std::pair<int, int>> exploded() const {
    std::set<std::pair<int, int>> out;
    for (const std::string& e : recorder.names({"explode"})) {
      int x = 0, y = 0;
      std::sscanf(e.c_str(), "explode(%d,%d)", &x, &y);
      out.insert({x, y});
    }
    return out;
  }

  FlightRecorder flights;
  HighlightRecorder layer;
};

TEST_F(PetSkillsTest, LineAndAreaPetsHighlightTheirColourAndEraseAroundTheTappedStar) {
  struct Case {
    const char* kind;
    int id;
    LogicGrid tap;
    int halfWidth, halfHeight;
    std::set<std::pair<int, int>> erased;
  };
  // The rat and the ox reach half the power to each side: 4 / 2 = 2 gives columns 1 to 5 around x
  // = 3. The snake reaches the full 4 both ways, and from the corner (0,0) only the cells 0 to 4
  // are on the board.
  const Case cases[] = {
      {"rat: its row", 1, {3, 3}, kPower / 2, 0, rect(1, 5, 3, 3)},
      {"ox: its column", 2, {3, 3}, 0, kPower / 2, rect(3, 3, 1, 5)},
      {"snake: a square", 6, {0, 0}, kPower, kPower, rect(0, 4, 0, 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Builds the board again for each case, because the one before has erased stars and let others
    // fall.
    StarsController::theModel()->resetStage(0);
    StarsController::theModel()->initStarsData();
    recorder.clear();
    PetEntity* p = charged(c.id);
    p->skillInit();
    EXPECT_EQ(layer.halfWidth, c.halfWidth);
    EXPECT_EQ(layer.halfHeight, c.halfHeight);
    const int color = p->getPetData().color;
    std::set<std::pair<int, int>> ownColour;
    for (const StarNode* s : StarsController::theModel()->getStars())
      if (s->getType() == 1 && s->getColor() == color) ownColour.insert({s->getGrid().x, s->getGrid().y});
    EXPECT_EQ(cellSet(layer.cells), ownColour);
    // Checks the collected set against positions read off kBoard, so a wrong filter above cannot
    // agree with a wrong highlight.
    if (color == 1) EXPECT_EQ(ownColour, (std::set<std::pair<int, int>>{{1, 6}, {3, 3}, {6, 2}}));

    p->useToStarSkill(c.tap);
    settle(120);
    EXPECT_EQ(exploded(), c.erased);
    EXPECT_EQ(p->getEnergy(), 0);
  }
}

TEST_F(PetSkillsTest, ReplacingPetsSendTheirEffectToRandomStarsOfOtherColours) {
  struct Case {
    const char* kind;
    int id;
    int type;
    bool ownColour;  // the new pieces take the pet's colour, else colour 0
  };
  const Case cases[] = {
      {"rabbit: recolours", 4, 1, true},
      {"horse: diamonds", 7, 8, false},
      {"dog: keys", 11, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    flights.flights.clear();
    PetEntity* p = charged(c.id);
    const int color = c.ownColour ? p->getPetData().color : 0;
    // Using the skill only sends the effects. The targets are still ordinary stars of another
    // colour in the first loop, and they take their new type once every done has been called.
    p->useNoTargetSkill();
    ASSERT_EQ(flights.flights.size(), static_cast<size_t>(kPower));
    std::set<std::pair<int, int>> cells;
    for (const Flight& f : flights.flights) {
      EXPECT_EQ(f.petId, c.id);
      EXPECT_EQ(f.attr.type, c.type);
      EXPECT_EQ(f.attr.color, color);
      const StarNode* before = StarsController::theModel()->getStarNode(f.attr.grid);
      ASSERT_NE(before, nullptr);
      EXPECT_EQ(before->getType(), 1);
      EXPECT_NE(before->getColor(), color);
      cells.insert({f.attr.grid.x, f.attr.grid.y});
    }
    EXPECT_EQ(cells.size(), static_cast<size_t>(kPower)) << "distinct cells";
    for (const Flight& f : flights.flights) f.done();
    for (const Flight& f : flights.flights) {
      EXPECT_EQ(typeAt(f.attr.grid.x, f.attr.grid.y), c.type);
      if (c.ownColour) EXPECT_EQ(at(f.attr.grid.x, f.attr.grid.y)->getColor(), color);
    }
    EXPECT_EQ(p->getEnergy(), 0);
  }
}

TEST_F(PetSkillsTest, TigerGivesStepsBack) {
  StageDataMgr::theMgr()->setCurStep(3);
  charged(3)->useNoTargetSkill();
  // The count may go below zero: 3 - 4 = -1, which leaves 20 + 1 = 21 of the 20 steps.
  EXPECT_EQ(StageDataMgr::theMgr()->curStep, 3 - kPower);
  EXPECT_EQ(StageDataMgr::theMgr()->getLeftSteps(), 20 - 3 + kPower);
}

TEST_F(PetSkillsTest, DragonRaisesTheScoreRateAndTellsTheLayers) {
  charged(5)->useNoTargetSkill();
  EXPECT_EQ(layer.doubled, 1);
  EXPECT_FLOAT_EQ(StageDataMgr::theMgr()->scoreBonus, static_cast<float>(kPower));
  StageDataMgr::theMgr()->setCurScore(0);
  StageDataMgr::theMgr()->addCurScore(10);
  // The bonus is added to the normal rate of 1 and does not replace it, so 10 points count as 10 *
  // (1 + 4) = 50.
  EXPECT_EQ(StageDataMgr::theMgr()->curScore, 10 * (1 + kPower));
}

TEST_F(PetSkillsTest, GoatErasesRandomCells) {
  charged(8)->useNoTargetSkill();
  // Four cells go in a single erase, hence four removals but only one start.
  EXPECT_EQ(recorder.count("remove"), kPower);
  EXPECT_EQ(recorder.count("eraseStart"), 1);
}

TEST_F(PetSkillsTest, RoosterMakesTheNextNewStarsItsColour) {
  charged(10)->useNoTargetSkill();
  EXPECT_EQ(recorder.names({"designated"}), (std::vector<std::string>{"designated 1,5," + std::to_string(kPower)}));
}

TEST_F(PetSkillsTest, MonkeyHighlightsOtherStagePetsNotFullAndChargesTheChosenOne) {
  // The stage pets are 1, 3, 5 and 9. Pet 3 is full and 9 is the monkey itself, which leaves 1 and
  // 5 to choose from.
  charged(3);  // full already: not a target
  PetEntity* monkey = charged(9);
  monkey->skillInit();
  EXPECT_EQ(layer.pets, (std::vector<int>{1, 5}));

  pet(1)->setEnergy(2);
  monkey->useToPetSkill(1);
  EXPECT_EQ(pet(1)->getEnergy(), 2 + kPower);
  EXPECT_EQ(monkey->getEnergy(), 0);
}

TEST_F(PetSkillsTest, PigOnlySpendsItsEnergy) {
  PetEntity* pig = charged(12);
  StageDataMgr::theMgr()->setCurStep(3);
  recorder.clear();
  pig->useNoTargetSkill();
  // Gives any delayed operation time to show up before the recorder is checked for none.
  settle(30);
  EXPECT_EQ(pig->getEnergy(), 0);
  EXPECT_TRUE(flights.flights.empty());
  EXPECT_EQ(StageDataMgr::theMgr()->curStep, 3);
  EXPECT_TRUE(recorder.names({"remove", "explode", "create", "designated", "steps"}).empty());
  EXPECT_EQ(layer.doubled, 0);
}

}  // namespace
