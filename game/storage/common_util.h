// Stateless helpers shared by the whole game: number-list texts, splitting, goods lists and the random draws.
#pragma once

#include <string>
#include <vector>

#include "storage/goods_data.h"

namespace engine {
class Animate;
class RepeatForever;
}  // namespace engine

class CommonUtil final {
 public:
  // "%d" text in one shared buffer, valid until the next call.
  static const char* intToStr(int value);
  // Entries joined with ","; an empty list gives "".
  static std::string parseIntsToStr(const std::vector<int>& values);
  // Every delimiter ends one piece: "1,,2" → "1", "", "2"; "1,2," → "1", "2", ""; "" → one empty piece.
  static std::vector<std::string> split(const std::string& text, const std::string& delimiter);
  // Pieces converted like atoi / strtod (an empty piece is 0); an empty text gives an empty list.
  static std::vector<int> parseStrToInts(const std::string& text);
  static std::vector<float> parseStrToFloats(const std::string& text);
  // Groups of three entries (kind, item id, amount); a trailing incomplete group is ignored.
  static GoodsList getGoodsDatas(const std::string& text);

  // A value in low…high inclusive drawn from lrand48 scaled to 0…9999 (wider ranges reach their first 10000).
  static int getRandomValue(int low, int high);
  // Index of the first weight whose running sum reaches a draw of 0…100; 0 when none does.
  static int getResultByPercent(const std::vector<float>& percents);
  // True when percent >= getRandomValue(0, 100).
  static bool isSelected(int percent);
  // A random permutation of 0…n-1 that is one single cycle (no entry stays in place for n >= 2).
  static std::vector<int> buildRandomSequence(int n);
  // Multiset difference a - b, ascending.
  static std::vector<int> getDifference(std::vector<int> a, std::vector<int> b);

  // A frame animation over the files pattern % 0 … pattern % (count - 1) (the pattern holds one %d);
  // one pass lasts duration seconds. Autoreleased; null (logged) when count is not positive.
  static engine::Animate* getFrameAnimation(const std::string& pattern, int count, float duration);
  // Forever: scale to `scale` over upTime seconds, then back to 1.0 over downTime. Autoreleased.
  static engine::RepeatForever* getRepeatScaleAction(float scale, float upTime, float downTime);
};
