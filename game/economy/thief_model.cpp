// The thief's timing, its weighted place and its catch.
#include "economy/thief_model.h"

#include <vector>

#include "economy/goods_mgr.h"
#include "economy/msg_notifier.h"
#include "engine/core/director.h"
#include "storage/common_util.h"
#include "storage/data_manager.h"
#include "storage/time_util.h"

// Draws a place for the thief once the interval has passed and tells the watchers; a catch pays,
// restarts the wait and tells them again. init has to run first, since it starts the clock and
// schedules the per-frame check.
ThiefModel* ThiefModel::theModel() {
  static ThiefModel* instance = new ThiefModel();
  return instance;
}

void ThiefModel::init() {
  lastTime = time_util::getCurTime();
  engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
  if (!scheduler->isUpdateScheduled(this)) {
    scheduler->scheduleUpdate(this, 0, false, [this](float dt) { update(dt); });
  }
}

void ThiefModel::update(float /*dt*/) {
  if (place != kPlaceNone) return;
  // With lastTime at 10000, frames up to 12399 return here and the first one at 12400 or later
  // draws a place.
  if (time_util::getCurTime() - lastTime < interval) return;
  std::vector<float> weights;
  for (const ThiefConfig& row : DataManager::GetSelf()->getThiefConfigs()) {
    weights.push_back(static_cast<float>(row.percent));
  }
  // Row 0 places the thief nowhere, which only delays it to the next frame's draw.
  place = CommonUtil::getResultByPercent(weights);
  MsgNotifier::theModel()->notifyThiefShowUp();
}

void ThiefModel::triggerThief() {
  lastTime = time_util::getCurTime();
  // Cleared before the watchers are told, so one that asks isThisPanel no longer finds the thief
  // on its screen.
  place = kPlaceNone;
  GoodsMgr::theMgr()->addGoods(DataManager::GetSelf()->getRewardsConfig().thiefReward);
  MsgNotifier::theModel()->notifyThiefDisappear();
}
