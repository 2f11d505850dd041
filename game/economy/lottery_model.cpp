// The lottery's draw and grant.
#include "economy/lottery_model.h"

#include <algorithm>

#include "economy/game_data_analysis.h"
#include "economy/package_model.h"
#include "economy/user_info.h"
#include "engine/core/log.h"
#include "pet/pet_manager.h"
#include "stage/stage_data_mgr.h"
#include "storage/common_util.h"
#include "storage/data_manager.h"

// Draws a lottery prize and, as a separate step, grants it and takes the payment. The draw changes
// no balance or ownership; its result has to be passed to doLottery for the player to receive
// anything. The object has no fields of its own: progress, owned pets and balances are read from
// the other models on each call.
LotteryModel* LotteryModel::theModel() {
  static LotteryModel* instance = new LotteryModel();
  return instance;
}

// A topStage of 5 gives 4, while 0, 1 and 2 all give 1, so a result of 1 does not prove that stage
// 1 was completed.
int LotteryModel::getLastCompletedStage() {
  const int topStage = StageDataMgr::theMgr()->topStage;
  return topStage >= 2 ? topStage - 1 : 1;
}

std::vector<int> LotteryModel::getPetsCanNotOwn() const {
  const int lastStage = getLastCompletedStage();
  std::vector<int> ids;
  for (const LotteryPetConfig& row : DataManager::GetSelf()->getLotteryPetConfig()) {
    // With 4 as the last completed stage, a pet of stage 4 is allowed and one of stage 5 is held
    // back.
    if (row.stage > lastStage) ids.push_back(row.petId);
  }
  const int packagePet = PackageModel::theModel()->getPetPacakagePetId();
  // The package pet may already be listed through its stage row, so it is added only when absent.
  if (std::find(ids.begin(), ids.end(), packagePet) == ids.end()) ids.push_back(packagePet);
  return ids;
}

std::vector<int> LotteryModel::petCandidates() const {
  // Below the configured stage the pet row has no candidates at all, whatever the player lacks.
  if (getLastCompletedStage() < DataManager::GetSelf()->getSystemConfig().lotteryPetStage) return {};
  return CommonUtil::getDifference(PetManager::petMgr()->getNotOwnedPetIds(), getPetsCanNotOwn());
}

LotteryData LotteryModel::getLotteryResult() const {
  DataManager* store = DataManager::GetSelf();
  // The pet of the stage just completed is the first prize, as long as the player lacks it.
  if (const LotteryPetConfig* stagePet = store->getLotteryPetConfigByStage(getLastCompletedStage())) {
    // This path skips petCandidates, so the lotteryPetStage threshold does not apply to the
    // stage's own pet.
    if (!PetManager::petMgr()->ownedThisPet(stagePet->petId)) return LotteryData{kPetRow, stagePet->petId};
  }

  const std::vector<LotteryOutputConfig>& rows = store->getLotteryOutputConfigs();
  std::vector<float> weights;
  weights.reserve(rows.size());
  for (const LotteryOutputConfig& row : rows) weights.push_back(row.percent);

  for (;;) {
    const int index = CommonUtil::getResultByPercent(weights);
    if (index != kPetRow) {
      // An index beyond the configured rows gets the value 0 instead of reading past the end of
      // the vector.
      const int value = index < static_cast<int>(rows.size()) ? rows[index].value : 0;
      return LotteryData{index, value};
    }
    // The pet row never yields nothing: with no pet to give, the draw is made again.
    const std::vector<int> candidates = petCandidates();
    if (candidates.empty()) continue;
    const int pick = CommonUtil::getRandomValue(0, static_cast<int>(candidates.size()) - 1);
    return LotteryData{kPetRow, candidates[pick]};
  }
}

void LotteryModel::doLottery(const LotteryData& result) const {
  UserInfo* user = UserInfo::theInfo();
  switch (result.outputIndex) {
    case 0:
    case 1: user->setStrength(user->getStrength() + result.value); break;
    case 2:
    case 3: user->setDiamond(user->getDiamond() + result.value); break;
    case 4:
    case 5: user->setFood(user->getFood() + result.value); break;
    case kPetRow: PetManager::petMgr()->addNewPet(result.value); break;
    default: break;  // rows past the pet row grant nothing
  }

  // One key pays for the whole box: with 1 key the count drops to 0 and no diamonds are taken or
  // reported. The prize has been credited by this point, so won diamonds are already in the
  // balance when the cost is taken.
  if (user->getKey() >= 1) {
    user->setKey(user->getKey() - 1);
  } else {
    const int cost = DataManager::GetSelf()->getSystemConfig().lotteryCost;
    user->consumeDiamond(cost);
    GameDataAnalysis::theModel()->consumeDiamond(GameDataAnalysis::kLottery, 0, cost);
  }
}
