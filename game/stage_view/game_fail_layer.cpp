// The lost-stage result panel (see game_fail_layer.h).
#include "stage_view/game_fail_layer.h"

#include "app/main_scene.h"
#include "app/sound_mgr.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "pet/fail_to_upgrade_pet_dialog.h"
#include "pet/pet_entity.h"
#include "pet/pet_manager.h"
#include "stage/stage_data_mgr.h"
#include "storage/data_manager.h"
#include "ui/ui_layout.h"

// Fills the shared result panel for a lost stage and decides where confirming leads. The base init
// already calls addGameResultReward while it gathers the rewards, so that override runs before the
// rest of this init and must not rely on anything set up here. The portraits come afterwards
// because they need the loaded layout.
GameFailLayer* GameFailLayer::create() { return engine::createAndInit<GameFailLayer>(); }

bool GameFailLayer::init() {
  if (!GameResultLayer::init(kLayoutFile)) return false;
  if (auto* hidden = dynamic_cast<engine::MenuItem*>(layout->getChildById(kHiddenButton))) {
    hidden->setCallback([](engine::Ref*) { SoundMgr::theMgr()->playEffect(0); });
    hidden->setVisible(false);
  }
  showRecommendedPets();
  return true;
}

void GameFailLayer::addGameResultReward() {
  // A loss leaves the progress on the stage that was played.
  const std::vector<int>& reward = DataManager::GetSelf()->getStageConfig(StageDataMgr::theMgr()->curStage).failReward;
  // The list may be short: {50, 1} adds 50 food and 1 diamond and leaves key unchanged.
  if (reward.size() > 0) food += reward[0];
  if (reward.size() > 1) diamond += reward[1];
  if (reward.size() > 2) key += reward[2];
}

void GameFailLayer::showRecommendedPets() {
  const std::vector<int>& pets = DataManager::GetSelf()->getStageConfig(StageDataMgr::theMgr()->curStage).recommendPets;
  for (int id = kFirstPortrait; id <= kLastPortrait; ++id) {
    auto* portrait = dynamic_cast<engine::Sprite*>(layout->getChildById(id));
    if (portrait == nullptr) continue;
    const size_t i = static_cast<size_t>(id - kFirstPortrait);
    // With two pets, children 13 and 14 get pictures and 15 to 18 are hidden; pets after the sixth
    // are not shown.
    if (i >= pets.size()) {
      portrait->setVisible(false);
      continue;
    }
    // Without a PetEntity for the id, the picture comes from the resource config; an empty name
    // leaves the layout's own picture in place.
    const PetEntity* pet = PetManager::petMgr()->getPetById(pets[i]);
    const std::string& image =
        pet != nullptr ? pet->getPetData().portraitImage : DataManager::GetSelf()->getPetResConfig(pets[i]).portraitImage;
    if (!image.empty()) portrait->initWithFile(image);
  }
}

void GameFailLayer::onConfirm() {
  if (PetManager::petMgr()->hasPetToUpgrade()) {
    // The dialog takes the place of leadOn, so this call does not move on to another panel itself.
    if (MainScene* scene = MainScene::existingScene()) scene->showDialog(FailToUpgradePetDialog::create());
    return;
  }
  leadOn();
}
