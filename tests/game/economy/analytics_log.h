// Reads the desktop store's analytics.log back as JSON objects, for tests of what the game reported.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/desktop_pay_api.h"

namespace model_fixture {

inline std::vector<nlohmann::json> analyticsLines() {
  std::vector<nlohmann::json> lines;
  std::ifstream in(DesktopPayApi::analyticsLogPath());
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

}  // namespace model_fixture
