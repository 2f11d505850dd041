// Analytics reports of diamonds and props spent, sent through the platform bridge.
#pragma once

#include <string>

class GameDataAnalysis final {
 public:
  // What the diamonds were spent on (the `kind` of `consumeDiamond`).
  static constexpr int kPackage = 0;
  static constexpr int kLottery = 1;
  static constexpr int kPetUpgrade = 2;
  static constexpr int kPetPurchase = 3;

  static GameDataAnalysis* theModel();

  // `petId` is read only for pet upgrades and purchases.
  void consumeDiamond(int kind, int petId, int cost);
  void consumeProps(int propIndex);

  // The analytics names; empty for a kind or prop that has none.
  static std::string diamondItemName(int kind, int petId);
  static std::string propName(int propIndex);

 private:
  GameDataAnalysis() = default;
};
