// The loss counter of the stage save row across stage ends, and the hint it allows after a first loss.
#include "stage/fail_state_record.h"

#include "stage_fixture.h"

namespace {

using stage_test::StageFixture;

// Plays a series of stage ends from a saved loss count and checks the save row and the hint after
// each one. A loss raises the counter by one but not past 2, a win puts it back to 0, and
// isFirstFail() holds only at 1. Starting from 2, for example, a win and then a loss give 0 and 1,
// with the hint allowed after the second.
struct FailCase {
  const char* name;
  int savedBefore;
  std::vector<bool> results;  // stage ends, in order
  std::vector<int> states;    // fail_state in the save row after each
  std::vector<bool> hints;    // isFirstFail after each
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class FailStateRecordTest : public StageFixture, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailStateRecordTest, EveryStageEndWritesTheLossesInARow) {
  const FailCase& c = GetParam();
  addStage(1, {});
  // A second stage gives a win somewhere to move on to.
  addStage(2, {});
  setStageAmount(2);
  setBoard(1, {"O1 O1"});
  setBoard(2, {"O1 O1"});
  setSave(1, c.savedBefore);
  startStage();
  EXPECT_EQ(StageDataMgr::theMgr()->failRecord.failState, c.savedBefore);
  for (size_t i = 0; i < c.results.size(); ++i) {
    StarsController::theModel()->gameOver(c.results[i]);
    EXPECT_EQ(readSave("fail_state"), c.states[i]) << "after end " << i;
    EXPECT_EQ(StageDataMgr::theMgr()->failRecord.isFirstFail(), c.hints[i]) << "after end " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, FailStateRecordTest,
    ::testing::Values(FailCase{"LoseLoseLose", 0, {false, false, false}, {1, 2, 2}, {true, false, false}},
                      FailCase{"LoseWin", 0, {false, true}, {1, 0}, {true, false}},
                      FailCase{"WinAfterTwoLosses", 2, {true, false}, {0, 1}, {false, true}}),
    [](const ::testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

TEST_F(FailStateRecordTest, AWriteThatChangesNothingStillReachesTheSaveRow) {
  addStage(1, {});
  setBoard(1, {"O1 O1"});
  setSave(1, 2);
  startStage();
  // Changes the row behind the record, which still holds 2 in memory. The loss leaves that at 2,
  // so skipping the write as needless would leave 9 in the row.
  exec("saving.db", "UPDATE save_cur_stage SET fail_state = 9 WHERE id = 1;");
  StageDataMgr::theMgr()->failRecord.recordFailState(false);  // 2 stays 2
  EXPECT_EQ(readSave("fail_state"), 2);
}

}  // namespace
