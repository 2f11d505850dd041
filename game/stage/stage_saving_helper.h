// Reads and writes the stage save row ("save_cur_stage"): the highest stage reached and the loss counter.
#pragma once

#include <cstddef>

class StageSavingHelper final {
 public:
  // topStage of the stage progress from column 1 of "save_cur_stage".
  static void LoadLastSavedStageData();
  // Writes the stage progress's topStage.
  static void saveCurStageData();

  // Column `index` of the row as an integer into value; value is kept (and the fact logged) when the
  // row or column is missing.
  static bool readColumn(std::size_t index, int& value);
  // Runs an update whose one %d is value.
  static void writeColumn(const char* format, int value);
};
