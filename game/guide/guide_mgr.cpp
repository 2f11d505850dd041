// The tutorial model: picks the guide of a start event, finishes it at its end event, saves finished guides.
#include "guide/guide_mgr.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.h"
#include "stage/stage_data_mgr.h"
#include "storage/common_util.h"
#include "storage/data_manager.h"
#include "storage/sqlite_helper.h"

// Matches start events against the guide table and keeps at most one current guide, which its end
// event moves to the finished list. That list is saved on each finish and read back by init, so a
// finished guide doesn't start again. Overlays are shown and removed through the registered host,
// and guides advance without one too.
GuideMgr* GuideMgr::theMgr() {
  static GuideMgr* instance = new GuideMgr();
  return instance;
}

void GuideMgr::init() {
  SqliteHelper db("saving.db");
  const SqliteHelper::Rows rows = db.readRecord("select * from save_guide");
  db.closeDB();
  for (const SqliteHelper::Row& row : rows) {  // the last row wins
    finishedGuides = row.size() > 1 ? CommonUtil::parseStrToInts(row[1]) : std::vector<int>{};
    // A row without a third column turns guides off, while an empty table leaves them on.
    enabled = row.size() > 2 && std::atoi(row[2].c_str()) == 1;
  }
}

bool GuideMgr::isFinished(int guideId) const {
  return std::find(finishedGuides.begin(), finishedGuides.end(), guideId) != finishedGuides.end();
}

void GuideMgr::startGuide(int trigger, const std::function<void()>& onStart) {
  if (!enabled || suspended) return;
  const int stage = StageDataMgr::theMgr()->topStage;
  const GuideConfig* chosen = nullptr;
  for (const GuideConfig& config : DataManager::GetSelf()->getGuideConfig()) {
    if (isFinished(config.guideId)) continue;
    // Stage 0 in the table fits any stage. The first matching row wins, so table order sets the
    // priority.
    if (config.stage != 0 && config.stage != stage) continue;
    if (config.startTrigger != trigger) continue;
    chosen = &config;
    break;
  }
  if (chosen == nullptr) return;

  running = true;
  currentGuide = chosen->guideId;  // a guide still running is replaced and stays unfinished
  if (onStart) onStart();
  if (chosen->showView && viewHost != nullptr) viewHost->showGuideView(chosen->guideId);
  // No end event is awaited here: the guide finishes at once if its endArg is 0 as well.
  if (chosen->endTrigger == 0) endGuide(0, 0);
}

void GuideMgr::endGuide(int trigger, int arg) {
  if (!enabled || currentGuide == 0) return;
  const GuideConfig* config = DataManager::GetSelf()->getGuideConfigById(currentGuide);
  if (config == nullptr) {
    ZS_LOG_WARN("GuideMgr: guide %d is not in the guide table", currentGuide);
    return;
  }
  // Both values must match; any other event leaves the guide running.
  if (trigger == config->endTrigger && arg == config->endArg) finishGuide();
}

void GuideMgr::finishGuide() {
  if (currentGuide == 0 || isFinished(currentGuide)) return;
  finishedGuides.push_back(currentGuide);
  // Cleared before the host is called, so a finish triggered by the overlay's removal returns at
  // the check above and isn't recorded twice.
  currentGuide = 0;
  running = false;
  if (viewHost != nullptr) viewHost->removeGuideView();
  save();
}

void GuideMgr::save() {
  // The list text travels as a bound value; the stored column is the same "3,12,20" text.
  SqliteHelper db("saving.db");
  char sql[80];
  std::snprintf(sql, sizeof sql, "replace into save_guide values(1, ?, %d);", enabled ? 1 : 0);
  db.executeSql(sql, {CommonUtil::parseIntsToStr(finishedGuides)});
}
