// The red package of a stage: shows at half the target score, opens once per stage, the first one ever always pays.
#pragma once

struct GoodsData;

// What opening the package leads to; the stage screen shows the matching dialog.
enum class RedPackageChoice {
  None,            // already opened in this stage
  RewardDialog,    // the red-package reward, granted when the player confirms
  DiamondPackage,  // the diamond package offer instead
};

// Held by value by the stage screen, so every stage gets a fresh one.
class RedPackageModule final {
 public:
  RedPackageModule();

  bool isShowUp() const;
  RedPackageChoice openRedPackage();

  // The reward the reward dialog shows and grants on confirmation.
  static const GoodsData& getReward();
  static void takeReward();

  bool isEverGot() const { return everGot; }
  bool isOpenedThisStage() const { return openedThisStage; }

 private:
  bool everGot = false;
  bool openedThisStage = false;
};
