// Number-list texts, splitting, goods lists and the game's random draws.
#include "storage/common_util.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <numeric>

#include "engine/actions/animate.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/log.h"

namespace {

constexpr double kLrandScale = 1.0 / 2147483648.0;  // 2^-31: lrand48 yields 0 … 2^31 - 1

// Like atoi, but a number outside int's range is clamped instead of being undefined.
int toIntLikeAtoi(const std::string& text) {
  errno = 0;
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

const char* CommonUtil::intToStr(int value) {
  static char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d", value);
  return buffer;
}

std::string CommonUtil::parseIntsToStr(const std::vector<int>& values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(values[i]);
  }
  return text;
}

std::vector<std::string> CommonUtil::split(const std::string& text, const std::string& delimiter) {
  // An empty delimiter would never advance; the whole text is then one piece.
  if (delimiter.empty()) return {text};
  const std::string source = text + delimiter;
  std::vector<std::string> pieces;
  size_t p = 0;
  while (p < source.size()) {
    const size_t found = source.find(delimiter, p);
    if (found == std::string::npos) break;
    pieces.push_back(source.substr(p, found - p));
    p = found + delimiter.size();
  }
  return pieces;
}

std::vector<int> CommonUtil::parseStrToInts(const std::string& text) {
  std::vector<int> values;
  if (text.empty()) return values;
  for (const std::string& piece : split(text, ",")) values.push_back(toIntLikeAtoi(piece));
  return values;
}

std::vector<float> CommonUtil::parseStrToFloats(const std::string& text) {
  std::vector<float> values;
  if (text.empty()) return values;
  for (const std::string& piece : split(text, ","))
    values.push_back(static_cast<float>(std::strtod(piece.c_str(), nullptr)));
  return values;
}

GoodsList CommonUtil::getGoodsDatas(const std::string& text) {
  const std::vector<int> values = parseStrToInts(text);
  GoodsList goods;
  for (size_t i = 0; i + 2 < values.size(); i += 3) goods.push_back({values[i], values[i + 1], values[i + 2]});
  return goods;
}

int CommonUtil::getRandomValue(int low, int high) {
  // The scale to 10000 is done in single precision on purpose; values next to 2^31 round up to
  // exactly 10000 there, which the range 0 … 9999 does not include.
  const float scaled = static_cast<float>(lrand48()) * static_cast<float>(kLrandScale) * 10000.0f;
  const int r = std::min(static_cast<int>(scaled), 9999);
  // An empty range (high below low) has no value to give; its low end is the only sensible answer.
  if (high < low) return low;
  const long span = static_cast<long>(high) - low + 1;
  return static_cast<int>(low + r % span);
}

int CommonUtil::getResultByPercent(const std::vector<float>& percents) {
  const float t = static_cast<float>(getRandomValue(1, 10000) / 100);
  float sum = 0.0f;
  for (size_t i = 0; i < percents.size(); ++i) {
    sum += percents[i];
    if (sum >= t) return static_cast<int>(i);
  }
  return 0;
}

bool CommonUtil::isSelected(int percent) { return percent >= getRandomValue(0, 100); }

std::vector<int> CommonUtil::buildRandomSequence(int n) {
  std::vector<int> sequence(static_cast<size_t>(std::max(n, 0)));
  std::iota(sequence.begin(), sequence.end(), 0);
  for (int k = n - 1; k >= 1; --k) {
    const int j = static_cast<int>(static_cast<double>(lrand48()) * kLrandScale * 100.0) % k;
    std::swap(sequence[static_cast<size_t>(k)], sequence[static_cast<size_t>(j)]);
  }
  return sequence;
}

std::vector<int> CommonUtil::getDifference(std::vector<int> a, std::vector<int> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  std::vector<int> result;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(result));
  return result;
}

engine::Animate* CommonUtil::getFrameAnimation(const std::string& pattern, int count, float duration) {
  if (count <= 0) {
    ZS_LOG_ERROR("frame animation %s needs at least one frame (got %d)", pattern.c_str(), count);
    return nullptr;
  }
  engine::Animation* animation = engine::Animation::create();
  for (int i = 0; i < count; ++i) {
    // Only the one %d is filled in; the pattern is never used as a printf format.
    std::string name = pattern;
    const size_t at = name.find("%d");
    if (at != std::string::npos) name.replace(at, 2, std::to_string(i));
    animation->addSpriteFrameWithFile(name);
  }
  animation->setDelayPerUnit(duration / static_cast<float>(count));
  return engine::Animate::create(animation);
}

engine::RepeatForever* CommonUtil::getRepeatScaleAction(float scale, float upTime, float downTime) {
  return engine::RepeatForever::create(
      engine::Sequence::create(engine::ScaleTo::create(upTime, scale), engine::ScaleTo::create(downTime, 1.0f)));
}
