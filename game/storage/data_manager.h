// The configuration store: every configuration table loaded once at launch, answering lookups for the rest of the run.
#pragma once

#include <vector>

#include "storage/economy_configs.h"
#include "storage/guide_config.h"
#include "storage/pet_configs.h"
#include "storage/ranking_config.h"
#include "storage/sound_config.h"
#include "storage/stage_configs.h"

// References handed out stay valid for the life of the process (the containers never change after LoadData).
// A lookup outside its table answers a zeroed record and logs the fact instead of reading past the end.
class DataManager final {
 public:
  static DataManager* GetSelf();

  // All loaders, in their fixed order; once, at launch.
  void LoadData();

  void loadSystemConfig();
  void loadStageConfig();
  void loadEraseBonus();
  void loadStarsConfig();
  void loadStarsColorConfig();
  void loadPetCommonConfig();
  void loadPetResConfig();
  void loadPetColorConfig();
  void loadPetPurchaseConfig();
  void loadPropsConfig();
  void loadRankingConfig();
  void loadShopConfig();
  void loadPackageConfig();
  void loadLotteryPet();
  void loadLotteryOutput();
  void loadStarsLoaderConfig();
  void loadGuideConfig();
  void loadRewardsConfig();
  void loadThiefConfig();
  void loadPurchase();
  void loadSound();
  void loadGameWinBonusConfig();

  // Stage tables.
  const SystemConfig& getSystemConfig() const { return systemConfig_; }
  const StageConfig& getStageConfig(int stageId) const;           // row stageId - 1
  const std::vector<StageConfig>& getStageConfigs() const { return stageConfigs_; }
  int getEraseBonus(int linkCount) const;
  const StarsConfig& getStarsConfig(int type) const;              // row type - 1; row 0 outside 1…12
  const StarsColorConfig& getStarsColorConfig(int color) const;   // row color
  std::vector<StarsLoaderConfig> getStarsLoaderConfig(int stageId) const;  // that stage's rows, table order
  const std::vector<GameWinBonusConfig>& getGameWinBonusConfigs() const { return gameWinBonusConfigs_; }
  // Reads the opening board of a stage from stage.db ("stage%d_stars") every time it is asked and fills
  // rows with eight rows of eight cells (row 0 is the top row, y = 7). Cells the table lacks stay zeroed;
  // answers false (and logs) when the board was not complete.
  bool getNewStageStarsData(StageStarRows& rows, int stageId) const;

  // Pet tables.
  const PetCommonConfig& getPetCommonConfig(int kind) const;  // row kind - 1
  const PetResConfig& getPetResConfig(int id) const;          // an opening pet's row, else the lowest id
  std::vector<int> getOpeningPetIds() const;                  // ascending
  const PetColorConfig& getPetColorConfig(int color) const;   // row color - 1
  const PetPurchaseConfig& getPetPurchaseConfig() const { return petPurchaseConfig_; }
  const std::vector<LotteryPetConfig>& getLotteryPetConfig() const { return lotteryPetConfigs_; }
  const LotteryPetConfig* getLotteryPetConfigByStage(int stage) const;  // null when no row has it

  // Economy tables.
  const PropsConfig& getPropsConfig(int index) const;  // row index
  const ShopConfig& getShopConfig(int id) const;       // row id - 1
  const std::vector<ShopConfig>& getShopConfigs() const { return shopConfigs_; }
  const PurchaseConfig& getPurchaseConfig(int id) const;  // row id - 1
  const std::vector<PurchaseConfig>& getPurchaseConfigs() const { return purchaseConfigs_; }
  const PackageConfig& getPackageConfig(int index) const;  // row index
  const LotteryOutputConfig& getLotteryOutputConfig(int index) const;  // row index
  const std::vector<LotteryOutputConfig>& getLotteryOutputConfigs() const { return lotteryOutputConfigs_; }
  const RewardsConfig& getRewardsConfig() const { return rewardsConfig_; }
  const std::vector<ThiefConfig>& getThiefConfigs() const { return thiefConfigs_; }

  // Ranking, guide, sound.
  const RankingConfig& getRankingConfig(int rank) const;  // row rank - 1 of the sorted list
  const std::vector<RankingConfig>& getRankingConfigs() const { return rankingConfigs_; }
  const std::vector<GuideConfig>& getGuideConfig() const { return guideConfigs_; }
  const GuideConfig* getGuideConfigById(int guideId) const;  // null when no row has it
  const SoundConfig& getSoundConfig() const { return soundConfig_; }

 private:
  DataManager() = default;

  SystemConfig systemConfig_;
  std::vector<StageConfig> stageConfigs_;
  std::vector<EraseBonus> eraseBonuses_;
  std::vector<StarsConfig> starsConfigs_;
  std::vector<StarsColorConfig> starsColorConfigs_;
  std::vector<PetCommonConfig> petCommonConfigs_;
  std::vector<PetResConfig> petResConfigs_;
  std::vector<PetColorConfig> petColorConfigs_;
  PetPurchaseConfig petPurchaseConfig_;
  std::vector<PropsConfig> propsConfigs_;
  std::vector<RankingConfig> rankingConfigs_;
  std::vector<ShopConfig> shopConfigs_;
  std::vector<PackageConfig> packageConfigs_;
  std::vector<LotteryPetConfig> lotteryPetConfigs_;
  std::vector<LotteryOutputConfig> lotteryOutputConfigs_;
  std::vector<StarsLoaderConfig> starsLoaderConfigs_;
  std::vector<GuideConfig> guideConfigs_;
  RewardsConfig rewardsConfig_;
  std::vector<ThiefConfig> thiefConfigs_;
  std::vector<PurchaseConfig> purchaseConfigs_;
  SoundConfig soundConfig_;
  std::vector<GameWinBonusConfig> gameWinBonusConfigs_;
};
