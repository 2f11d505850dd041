// The red package's show-up rule, its once-per-stage opening and the save of the first one ever.
#include "economy/red_package_module.h"

#include <cstdio>
#include <cstdlib>

#include "economy/goods_mgr.h"
#include "engine/core/log.h"
#include "stage/stage_data_mgr.h"
#include "storage/common_util.h"
#include "storage/data_manager.h"
#include "storage/sqlite_helper.h"

namespace {

constexpr const char* kSaveDb = "saving.db";
constexpr float kShowUpScoreShare = 0.5f;
// Later packages pay in this share of cases and offer diamonds for sale otherwise.
const std::vector<float> kRewardOrOffer = {60.0f, 40.0f};

}  // namespace

RedPackageModule::RedPackageModule() {
  SqliteHelper helper(kSaveDb);
  const SqliteHelper::Rows rows = helper.readRecord("select * from save_state");
  if (rows.empty() || rows.front().size() < 2) {
    ZS_LOG_WARN("save_state has no row; the red package counts as never opened, as for a new player");
    return;
  }
  everGot = std::atoi(rows.front()[1].c_str()) == 1;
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
