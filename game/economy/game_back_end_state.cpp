// Stage start and end reports for the back end, and the business-mode switch read at launch.
#include "economy/game_back_end_state.h"

#include "platform/pay_android_api.h"
#include "stage/stage_data_mgr.h"

namespace {
int currentStage() { return StageDataMgr::theMgr()->curStage; }
}  // namespace

GameBackEndState* GameBackEndState::theModel() {
  static GameBackEndState* instance = new GameBackEndState();
  return instance;
}

void GameBackEndState::init() { isForBusiness = PayAndroidApi::current()->isForBusiness(); }

void GameBackEndState::recordStageStart() { PayAndroidApi::current()->startStage(currentStage()); }

void GameBackEndState::recordStageEnd(bool won) { PayAndroidApi::current()->endStage(currentStage(), won); }
