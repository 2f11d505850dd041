// Record of one tutorial guide of the "guide" table.
#pragma once

#include <string>
#include <vector>

struct GuideConfig {
  int guideId = 0;
  int stage = 0;         // 0 any stage
  int startTrigger = 0;
  int endTrigger = 0;    // 0 finishes at once when endArg is 0
  int endArg = 0;
  bool showView = false;
  int alignMode = 0;     // 0 centred, 1 bottom-aligned, 2 top-aligned
  std::vector<float> targetRect;  // x, y, width, height in design points
  bool showMask = false;
  int fingerMode = 0;    // 0 none, 1 animated finger, 2 static hand
  bool showText = false;
  std::string textImage;
  std::string note;      // kept with the record, read by nothing
};
