// The won-stage result panel (see game_win_layer.h).
#include "stage_view/game_win_layer.h"

#include <algorithm>
#include <string>

#include "engine/nodes/armature.h"
#include "engine/nodes/armature_data_manager.h"
#include "engine/nodes/label_atlas.h"
#include "pet/pet_entity.h"
#include "pet/pet_manager.h"
#include "stage/stage_data_mgr.h"
#include "stage_view/view_factory.h"
#include "storage/data_manager.h"
#include "ui/layout_document.h"
#include "ui/ui_layout.h"

namespace {

// Fills in the result panel of a won stage: init loads the layout through the base class, sets the
// player's pets cheering and writes the stage number. addGameResultReward adds the stage's
// configured win reward to the totals kept by the base, and confirming hands over to the base's
// leadOn. The number label and the reward both use the stage fixed in the constructor, so progress
// made afterwards does not change them.
constexpr const char* kCheerMovement = "move";
constexpr int kLoopForever = 1;

}  // namespace

// A stage of 0 or less means the one before the current stage, but at least 1: curStage 8 gives 7,
// and curStage 1 gives 1 instead of 0.
GameWinLayer::GameWinLayer(int stage)
    : wonStage(stage > 0 ? stage : std::max(StageDataMgr::theMgr()->curStage - 1, 1)) {}

GameWinLayer* GameWinLayer::create(int stage) { return stage_view::initAndAutorelease(new GameWinLayer(stage)); }

bool GameWinLayer::init() {
  if (!GameResultLayer::init(kLayoutFile)) return false;
  showPets();
  if (auto* digits = dynamic_cast<engine::LabelAtlas*>(layout->getChildById(kStageLabel))) {
    digits->setString(std::to_string(wonStage));
  }
  return true;
}

void GameWinLayer::addGameResultReward() {
  const std::vector<int>& reward = DataManager::GetSelf()->getStageConfig(wonStage).winReward;
  // Entries are read by position and may be missing: {50, 2} adds 50 food and 2 diamonds and
  // leaves the keys as they were.
  if (reward.size() > 0) food += reward[0];
  if (reward.size() > 1) diamond += reward[1];
  if (reward.size() > 2) key += reward[2];
}

void GameWinLayer::showPets() {
  const std::vector<int>& pets = PetManager::petMgr()->getCurPets();
  for (int i = 0; i < kPetAnimations; ++i) {
    auto* armature = dynamic_cast<engine::Armature*>(layout->getChildById(kFirstPetAnimation + i));
    if (armature == nullptr) continue;
    // Slots beyond the player's pets get a null pet and are hidden below: with two pets, slots 2
    // and 3 stay empty.
    PetEntity* pet = i < static_cast<int>(pets.size()) ? PetManager::petMgr()->getPetById(pets[static_cast<size_t>(i)])
                                                       : nullptr;
    armature->setVisible(pet != nullptr);
    if (pet == nullptr) continue;
    const std::string& file = pet->getPetData().animationFile;
    // The animation file has to be registered first, because init looks the armature up by name in
    // the loaded data.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    armature->init(layoutArmatureName(file));
    armature->getAnimation()->play(kCheerMovement, -1, -1, kLoopForever);
  }
}

void GameWinLayer::onConfirm() { leadOn(); }
