// Losses in a row (none, one, two or more), kept in the stage save row for the hint after a first loss.
#pragma once

class FailStateRecord final {
 public:
  // Reads fail_state from the save row.
  FailStateRecord();

  // A win clears the count; a loss raises it up to 2. Written through every time.
  void recordFailState(bool win);
  // The last stage was lost and the one before it was not.
  bool isFirstFail() const { return failState == 1; }

  int failState = 0;
};
