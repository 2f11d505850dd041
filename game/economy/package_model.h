// Gift packages: bundles of goods paid with diamonds or with real money.
#pragma once

#include <functional>
#include <vector>

struct GoodsData;

class PackageModel final {
 public:
  static PackageModel* theModel();

  // False (and nothing spent) when a diamond package cannot be paid. A real-money package answers
  // true at once; its goods arrive with the payment's success report, or never.
  // `done` may be empty; it must not assume that the screen which started the purchase still exists.
  bool buyPackage(int index, std::function<void()> done);
  void onBuyPackageSucceed(const std::vector<GoodsData>& goods, const std::function<void()>& done);

  int getPetPacakagePetId() const;
  bool canBuyPetPackage() const;

 private:
  PackageModel() = default;
};
