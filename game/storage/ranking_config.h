// Record of one generated player of the "ranking" table.
#pragma once

#include <string>

struct RankingConfig {
  int rankId = 0;
  std::string name;
  int stage = 0;
  int petPercent = 0;
};
