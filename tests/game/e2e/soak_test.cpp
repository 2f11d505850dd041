// Seeded random play over the whole game: taps, drags and back keys for thousands of frames, checking the models after each.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "economy/prop_manager.h"
#include "economy/user_info.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"
#include "game/e2e/e2e_fixture.h"
#include "pet/pet_manager.h"
#include "stage/stage_data_mgr.h"
#include "storage/game_data_pre_loader.h"

namespace {

using e2e::shownOnScreen;

// Every enabled button a player can see right now, in tree order.
std::vector<engine::MenuItem*> visibleButtons(engine::Node* root) {
  std::vector<engine::MenuItem*> all;
  e2e::collect(root, all);
  std::vector<engine::MenuItem*> out;
  for (engine::MenuItem* item : all) {
    auto* menu = dynamic_cast<engine::Menu*>(item->getParent());
    if (item->isEnabled() && shownOnScreen(item) && (menu == nullptr || menu->isEnabled())) out.push_back(item);
  }
  return out;
}

// The model rules that no sequence of input may break; empty when all hold.
std::string brokenInvariants() {
  std::ostringstream out;
  UserInfo* user = UserInfo::theInfo();
  if (user->getDiamond() < 0) out << "diamonds " << user->getDiamond() << "; ";
  if (user->getFood() < 0) out << "food " << user->getFood() << "; ";
  if (user->getStrength() < 0) out << "strength " << user->getStrength() << "; ";
  if (user->getKey() < 0) out << "keys " << user->getKey() << "; ";
  if (user->getRuneStone() < 0 || user->getRuneStone() > UserInfo::kMaxRuneStone) {
    out << "rune stones " << user->getRuneStone() << "; ";
  }
  for (int prop = 0; prop < 3; ++prop) {
    if (PropManager::propMgr()->getPropItemAmount(prop) < 0) {
      out << "prop " << prop << " count " << PropManager::propMgr()->getPropItemAmount(prop) << "; ";
    }
  }
  for (int id = 1; id <= 12; ++id) {
    const PetEntity* pet = PetManager::petMgr()->getPetById(id);
    if (pet != nullptr && pet->getEnergy() < 0) out << "pet " << id << " energy " << pet->getEnergy() << "; ";
  }
  const StageDataMgr* stage = StageDataMgr::theMgr();
  if (stage->curScore < 0) out << "score " << stage->curScore << "; ";
  if (StageScene::currentScene() != nullptr && stage->getLeftSteps() < 0) out << "steps left " << stage->getLeftSteps() << "; ";
  if (stage->topStage < 1 || stage->curStage < 1) out << "stage " << stage->curStage << "/" << stage->topStage << "; ";
  if (stage->curStage > stage->topStage) out << "current stage " << stage->curStage << " beyond top " << stage->topStage << "; ";
  return out.str();
}

// One soak run: the input seed, and whether the player has done the tutorial already (a returning
// player sees every button at once; a new one is led by the overlay).
struct SoakCase {
  unsigned seed;
  bool returning;
  int windowWidth = 480;
  int windowHeight = 800;
};

void PrintTo(const SoakCase& c, std::ostream* os) {
  *os << "seed " << c.seed << (c.returning ? ", returning player" : ", new player") << ", " << c.windowWidth << "x"
      << c.windowHeight;
}

class Soak : public e2e::GameTest, public ::testing::WithParamInterface<SoakCase> {
 protected:
  std::mt19937 rng;

  int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  engine::Vec2 anywhere() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    return {std::uniform_real_distribution<float>(0.f, win.width)(rng),
            std::uniform_real_distribution<float>(0.f, win.height)(rng)};
  }

  // One thing a restless player does; answers what, for the failure message.
  std::string act() {
    const int dice = roll(100);
    if (dice < 45) {
      std::vector<engine::MenuItem*> buttons = visibleButtons(scene);
      if (!buttons.empty()) {
        engine::MenuItem* button = buttons[roll(static_cast<int>(buttons.size()))];
        const engine::Vec2 at = e2e::centreOf(button);
        tapAt(at);
        return "button at " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y));
      }
    }
    if (dice < 65 && StageScene::currentScene() != nullptr) {
      const std::vector<LogicGrid> cells = e2e::tappableCells();
      if (!cells.empty()) {
        const LogicGrid cell = cells[roll(static_cast<int>(cells.size()))];
        tapCell(cell);
        return "cell " + std::to_string(cell.x) + "," + std::to_string(cell.y);
      }
    }
    if (dice < 85) {
      const engine::Vec2 at = anywhere();
      tapAt(at);
      return "tap " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y));
    }
    if (dice < 95) {
      const engine::Vec2 from = anywhere();
      const engine::Vec2 to = anywhere();
      drag(from, to, 1 + roll(8));
      return "drag";
    }
    if (dice < 98) {
      host->backKey();
      return "back key";
    }
    // The phone rings: the game goes to the background for a while and comes back.
    host->enterBackground();
    step(30);
    host->enterForeground();
    return "background and back";
  }
};

TEST_P(Soak, RandomInputOverManyPanelsKeepsTheGameWholeAndTheModelsSound) {
  rng.seed(GetParam().seed);
  srand48(GetParam().seed);
  if (GetParam().returning) {
    GameDataPreLoader::copySqlFiles();
    e2e::execOnSave("update save_guide set finished = '1,2,3,4,5,6,7,8,9,10,11,12,13,14' where id = 1;");
  }
  launch(GetParam().windowWidth, GetParam().windowHeight);

  std::set<std::string> panelsSeen;
  std::vector<std::string> recent;
  constexpr int kFrames = 12000;
  int frames = 0;
  while (frames < kFrames) {
    const std::string what = act();
    recent.push_back(what);
    if (recent.size() > 12) recent.erase(recent.begin());
    // A pause between inputs, as a player's: long enough for animations to settle now and then.
    const int pause = 1 + roll(40);
    step(pause);
    frames += pause + 2;
    if (BasePanel* current = scene->getCurrentPanel()) panelsSeen.insert(typeid(*current).name());

    const std::string broken = brokenInvariants();
    ASSERT_EQ(broken, "") << "after frame " << frames << ", last inputs: " << ::testing::PrintToString(recent);
    ASSERT_FALSE(engine::Director::getInstance()->isEnding()) << "the game left its main loop";
  }

  EXPECT_EQ(e2e::missingContentLines(*log), std::vector<std::string>{});
  // The silent audio engine opens no file, so the sounds asked for are checked against the shipped ones.
  std::set<std::string> sounds(audioRecorder->playedEffects().begin(), audioRecorder->playedEffects().end());
  if (!audioRecorder->musicPath().empty()) sounds.insert(audioRecorder->musicPath());
  EXPECT_FALSE(sounds.empty());
  for (const std::string& sound : sounds) {
    EXPECT_TRUE(engine::FileUtils::instance().isFileExist(engine::FileUtils::instance().fullPathForFilename(sound)))
        << sound;
  }
  // The soak reached well beyond the main menu (a new player's menu first offers only the stages).
  EXPECT_GE(panelsSeen.size(), GetParam().returning ? 5u : 3u) << ::testing::PrintToString(panelsSeen);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak,
                         ::testing::Values(SoakCase{1, false}, SoakCase{7, false}, SoakCase{3, true},
                                           SoakCase{2024, true}, SoakCase{99, true},
                                           SoakCase{5, false, 720, 1280}, SoakCase{11, true, 480, 960}),
                         [](const ::testing::TestParamInfo<SoakCase>& info) {
                           return (info.param.returning ? "ReturningPlayerSeed" : "NewPlayerSeed") +
                                  std::to_string(info.param.seed) + "On" + std::to_string(info.param.windowWidth) +
                                  "x" + std::to_string(info.param.windowHeight);
                         });

}  // namespace
