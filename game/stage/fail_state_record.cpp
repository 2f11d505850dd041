// The loss counter of the stage save row.
#include "stage/fail_state_record.h"

#include "stage/stage_saving_helper.h"

FailStateRecord::FailStateRecord() { StageSavingHelper::readColumn(3, failState); }

void FailStateRecord::recordFailState(bool win) {
  if (win) {
    failState = 0;
  } else if (failState < 2) {
    ++failState;
  }
  StageSavingHelper::writeColumn("update save_cur_stage set fail_state = %d where id = 1;", failState);
}
