// Gift packages: bundles of goods paid with diamonds or with real money.
#include "economy/package_model.h"

#include <utility>

#include "economy/game_data_analysis.h"
#include "economy/goods_mgr.h"
#include "economy/my_purchase.h"
#include "economy/user_info.h"
#include "pet/pet_manager.h"
#include "stage/stage_data_mgr.h"
#include "storage/data_manager.h"
#include "storage/goods_data.h"

namespace {
constexpr int kPetPackage = 3;
}

PackageModel* PackageModel::theModel() {
  static PackageModel* instance = new PackageModel();
  return instance;
}

// The first payment entry selects the kind, the second is a diamond price or a purchase id: {0,
// 60} spends 60 diamonds, {1, 5} asks the platform for purchase 5. Missing entries count as 0.
bool PackageModel::buyPackage(int index, std::function<void()> done) {
  const PackageConfig& config = DataManager::GetSelf()->getPackageConfig(index);
  const int payKind = config.payment.size() > 0 ? config.payment[0] : 0;
  const int value = config.payment.size() > 1 ? config.payment[1] : 0;
  // A copy: the grant may arrive long after this call.
  const GoodsList goods = config.goods;

  if (payKind != 0) {
    // `done` is moved away only on this branch, which returns, so the diamond path below still has
    // it intact.
    MyPurchase::sharedPurchase()->buyItem(
        value, [this, goods, done = std::move(done)]() { onBuyPackageSucceed(goods, done); });
    return true;
  }
  // Payment comes first: a refusal leaves before anything is reported to analytics or granted.
  if (!UserInfo::theInfo()->consumeDiamond(value)) return false;
  GameDataAnalysis::theModel()->consumeDiamond(GameDataAnalysis::kPackage, 0, value);
  onBuyPackageSucceed(goods, done);
  return true;
}

// Goods are added before `done` runs, so a callback that reads the inventory already sees them.
void PackageModel::onBuyPackageSucceed(const std::vector<GoodsData>& goods, const std::function<void()>& done) {
  GoodsMgr::theMgr()->addGoods(goods);
  if (done) done();
}

// The pet is the first item of the package's goods; an empty list answers 0.
int PackageModel::getPetPacakagePetId() const {
  const GoodsList& goods = DataManager::GetSelf()->getPackageConfig(kPetPackage).goods;
  return goods.empty() ? 0 : goods.front().itemId;
}

// An owned pet rules the offer out at any stage. Otherwise the limit is inclusive: with
// petPackageStage 10, a topStage of 9 fails and 10 passes.
bool PackageModel::canBuyPetPackage() const {
  if (PetManager::petMgr()->ownedThisPet(getPetPacakagePetId())) return false;
  return StageDataMgr::theMgr()->topStage >= DataManager::GetSelf()->getSystemConfig().petPackageStage;
}
