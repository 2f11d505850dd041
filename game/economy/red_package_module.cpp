// The red package's show-up rule, its once-per-stage opening and the save of the first one ever.
#include "economy/red_package_module.h"

#include <cstdio>
#include <cstdlib>

#include "economy/goods_mgr.h"
#include "economy/save_row.h"
#include "engine/core/log.h"
#include "stage/stage_data_mgr.h"
#include "storage/common_util.h"
#include "storage/data_manager.h"
#include "storage/sqlite_helper.h"

namespace {

constexpr const char* kSaveDb = "saving.db";
constexpr std::size_t kSaveStateColumns = 3;
constexpr float kShowUpScoreShare = 0.5f;
// Later packages pay in this share of cases and offer diamonds for sale otherwise.
const std::vector<float> kRewardOrOffer = {60.0f, 40.0f};

}  // namespace

RedPackageModule::RedPackageModule() {
  // A lost row comes back as the shipped one (logged); with none at all the package counts as never opened.
  const SqliteHelper::Row row = readSaveRowOrShipped("save_state", kSaveStateColumns);
  everGot = row.size() > 1 && std::atoi(row[1].c_str()) == 1;
}

bool RedPackageModule::isShowUp() const {
  const StageDataMgr* stage = StageDataMgr::theMgr();
  const float score = static_cast<float>(stage->curScore);
  const float target = static_cast<float>(stage->getTargetScore());
  return score / target >= kShowUpScoreShare && !openedThisStage;
}

RedPackageChoice RedPackageModule::openRedPackage() {
  if (openedThisStage) return RedPackageChoice::None;
  RedPackageChoice choice = RedPackageChoice::RewardDialog;
  if (!everGot) {
    everGot = true;
    char sql[100];
    std::snprintf(sql, sizeof sql, "update save_state set %s = '%d' where id = 1;", "ever_get_red_package", 1);
    SqliteHelper helper(kSaveDb);
    helper.executeSql(sql);
  } else if (CommonUtil::getResultByPercent(kRewardOrOffer) == 1) {
    choice = RedPackageChoice::DiamondPackage;
  }
  openedThisStage = true;
  return choice;
}

const GoodsData& RedPackageModule::getReward() {
  return DataManager::GetSelf()->getRewardsConfig().redPackageReward;
}

void RedPackageModule::takeReward() { GoodsMgr::theMgr()->addGoods(getReward()); }
