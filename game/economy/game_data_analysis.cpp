// Analytics reports of diamonds and props spent, sent through the platform bridge.
#include "economy/game_data_analysis.h"

#include "engine/core/log.h"
#include "platform/pay_android_api.h"
#include "storage/data_manager.h"

// Turns a spending event into an item name and passes it to the platform bridge, along with the
// cost when diamonds were spent. Both reporting methods look the name up through a static helper,
// log it and hand it to PayAndroidApi. Nothing is stored here between calls.
GameDataAnalysis* GameDataAnalysis::theModel() {
  static GameDataAnalysis* instance = new GameDataAnalysis();
  return instance;
}

std::string GameDataAnalysis::diamondItemName(int kind, int petId) {
  switch (kind) {
    case kPackage:
      return "tili_libao";
    case kLottery:
      return "chou_jiang";
    case kPetUpgrade:
      // The pet's statName is appended so that upgrades of different pets are reported apart.
      return "shengji_" + DataManager::GetSelf()->getPetResConfig(petId).statName;
    case kPetPurchase:
      return "goumai_" + DataManager::GetSelf()->getPetResConfig(petId).statName;
    default:
      return "";
  }
}

std::string GameDataAnalysis::propName(int propIndex) {
  switch (propIndex) {
    case 0:
      return "chong_pai";
    case 1:
      return "shua_zi";
    case 2:
      return "zha_dan";
    default:
      return "";
  }
}

// Only reports: the balance is not touched here, and LotteryModel::doLottery takes the diamonds
// itself before calling this.
void GameDataAnalysis::consumeDiamond(int kind, int petId, int cost) {
  const std::string name = diamondItemName(kind, petId);
  ZS_LOG("GameDataAnalysis::consumeDiamond name: %s cost: %d", name.c_str(), cost);
  PayAndroidApi::current()->buyItemByDiamond(name, cost);
}

void GameDataAnalysis::consumeProps(int propIndex) {
  const std::string name = propName(propIndex);
  ZS_LOG("GameDataAnalysis::consumeProps name: %s", name.c_str());
  PayAndroidApi::current()->useItem(name);
}
