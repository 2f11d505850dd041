// Tests for the number-list conversions, splitting, goods lists, list difference and the random draws.
#include "storage/common_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

// One row of the split table: the input, its delimiter and the pieces expected in order.
struct SplitCase {
  std::string text;
  std::string delimiter;
  std::vector<std::string> pieces;
};

// A text with n delimiters gives n + 1 pieces, blank ones included. "1,2," has two commas and so
// three pieces, the last empty, and an empty text is one empty piece, not an empty list.
TEST(CommonUtilSplit, EveryDelimiterEndsOnePiece) {
  const std::vector<SplitCase> cases = {
      {"1,2", ",", {"1", "2"}},
      {"1,,2", ",", {"1", "", "2"}},
      {"1,2,", ",", {"1", "2", ""}},
      {",", ",", {"", ""}},
      {"", ",", {""}},
      {"abc", ",", {"abc"}},
      {"a::b::", "::", {"a", "b", ""}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(CommonUtil::split(c.text, c.delimiter), c.pieces) << '"' << c.text << '"';
}

// An empty delimiter can't cut anything, so the text comes back as a single piece.
TEST(CommonUtilSplit, EmptyDelimiterGivesTheWholeText) {
  EXPECT_EQ(CommonUtil::split("1,2", ""), std::vector<std::string>{"1,2"});
}

struct IntsCase {
  std::string text;
  std::vector<int> values;
};

// An empty text gives no numbers at all, although split returns one blank piece for it. Once there
// is a comma, blank pieces count as 0: "3,7," becomes 3, 7, 0.
TEST(CommonUtilParse, TextsToIntsConvertLikeAtoi) {
  const std::vector<IntsCase> cases = {
      {"4,0,10", {4, 0, 10}},
      {"", {}},
      {"7", {7}},
      {"1,,3", {1, 0, 3}},
      {"3,7,", {3, 7, 0}},
      {"-2, 5,+6", {-2, 5, 6}},        // sign and leading blanks as atoi reads them
      {"12abc,x,3.9", {12, 0, 3}},      // leading digits only; no number is 0
      {"99999999999,-99999999999", {2147483647, -2147483647 - 1}},  // clamped, never undefined
  };
  for (const IntsCase& c : cases) EXPECT_EQ(CommonUtil::parseStrToInts(c.text), c.values) << '"' << c.text << '"';
}

// The expected numbers are exactly representable as floats, which is why plain equality works
// here. Exponents are read, so "1e2" is 100, while blank and non-numeric pieces become 0.
TEST(CommonUtilParse, TextsToFloatsConvertLikeStrtod) {
  EXPECT_EQ(CommonUtil::parseStrToFloats("100,300.5,,-2.25"), (std::vector<float>{100.0f, 300.5f, 0.0f, -2.25f}));
  EXPECT_TRUE(CommonUtil::parseStrToFloats("").empty());
  EXPECT_EQ(CommonUtil::parseStrToFloats("1e2,abc"), (std::vector<float>{100.0f, 0.0f}));
}

// Joining adds no trailing comma, since parsing would turn it into an extra 0 and break the round
// trip.
TEST(CommonUtilParse, IntsJoinWithCommasAndRoundTrip) {
  EXPECT_EQ(CommonUtil::parseIntsToStr({1, 2, 3}), "1,2,3");
  EXPECT_EQ(CommonUtil::parseIntsToStr({5}), "5");
  EXPECT_EQ(CommonUtil::parseIntsToStr({}), "");
  EXPECT_EQ(CommonUtil::parseIntsToStr({-1, 0}), "-1,0");
  const std::vector<int> values = {3, 0, -12, 2147483647};
  EXPECT_EQ(CommonUtil::parseStrToInts(CommonUtil::parseIntsToStr(values)), values);
}

TEST(CommonUtilParse, IntToStrUsesOneSharedBuffer) {
  const char* first = CommonUtil::intToStr(-42);
  // This check has to come before the second call, which overwrites the text that first points to.
  EXPECT_STREQ(first, "-42");
  const char* second = CommonUtil::intToStr(2147483647);
  EXPECT_STREQ(second, "2147483647");
  EXPECT_EQ(first, second);  // valid only until the next call
}

// Numbers are taken three at a time. "6,5,1,0,0" gives one group and drops the last two numbers. A
// blank piece still fills its place as 0, so "7,,5" is a whole group.
TEST(CommonUtilGoods, GroupsOfThreeWithTheRestIgnored) {
  EXPECT_EQ(CommonUtil::getGoodsDatas("0,0,100,5,2,3"), (GoodsList{{0, 0, 100}, {5, 2, 3}}));
  EXPECT_TRUE(CommonUtil::getGoodsDatas("1,0").empty());
  EXPECT_TRUE(CommonUtil::getGoodsDatas("").empty());
  EXPECT_EQ(CommonUtil::getGoodsDatas("6,5,1,0,0"), (GoodsList{{6, 5, 1}}));
  EXPECT_EQ(CommonUtil::getGoodsDatas("7,,5"), (GoodsList{{7, 0, 5}}));
}

// The result comes out in ascending order whatever the input order. Cancelling goes by count:
// three 1s less two 1s leave one, and the unmatched 9 has no effect.
TEST(CommonUtilDifference, EachEntryOfTheSecondCancelsOneEqualEntry) {
  EXPECT_EQ(CommonUtil::getDifference({3, 1, 2, 2}, {2}), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(CommonUtil::getDifference({5, 4}, {}), (std::vector<int>{4, 5}));
  EXPECT_TRUE(CommonUtil::getDifference({}, {1}).empty());
  EXPECT_EQ(CommonUtil::getDifference({1, 1, 1}, {1, 9, 1}), (std::vector<int>{1}));
  EXPECT_TRUE(CommonUtil::getDifference({2, 7}, {7, 2, 2}).empty());
}

// ---- random draws (lrand48 seeded by the test; the game never seeds it) ----

constexpr int kDraws = 20000;

TEST(CommonUtilRandom, ValueStaysInItsInclusiveRange) {
  // A fixed seed makes the run repeatable, so the checks on counts below can't pass one time and
  // fail the next.
  srand48(11);
  std::map<int, int> seen;
  for (int i = 0; i < kDraws; ++i) {
    EXPECT_EQ(CommonUtil::getRandomValue(5, 5), 5);
    const int v = CommonUtil::getRandomValue(1, 3);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 3);
    ++seen[v];
    const int negative = CommonUtil::getRandomValue(-2, 2);
    ASSERT_GE(negative, -2);
    ASSERT_LE(negative, 2);
  }
  // Both ends and the middle of 1 to 3 must turn up, which a range that left out its upper end
  // would fail.
  EXPECT_EQ(seen.size(), 3u);
}

TEST(CommonUtilRandom, WideRangesReachOnlyTheirFirstTenThousandValues) {
  srand48(12);
  int highest = 0;
  // 100000 draws over 10000 values hit each about ten times, enough to come close to the top one.
  for (int i = 0; i < kDraws * 5; ++i) highest = std::max(highest, CommonUtil::getRandomValue(0, 99999));
  EXPECT_LE(highest, 9999);
  EXPECT_GE(highest, 9990);  // and they do reach the top of those values
}

// With the low end above the high end, the low end is the answer on each draw.
TEST(CommonUtilRandom, EmptyRangeAnswersItsLowEnd) {
  srand48(13);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(CommonUtil::getRandomValue(4, 1), 4);
}

// How often each index comes up, out of kDraws.
std::map<int, int> percentDraws(const std::vector<float>& weights, long seed) {
  // Seeding on each call makes the counts depend on the weights and seed alone, not on the tests
  // that ran before.
  srand48(seed);
  std::map<int, int> counts;
  for (int i = 0; i < kDraws; ++i) ++counts[CommonUtil::getResultByPercent(weights)];
  return counts;
}

TEST(CommonUtilRandom, PercentDrawGivesTheFirstEntryWhenTheDrawIsZero) {
  // The draw t is 0 about once in a hundred (99 of the 10000 values), and a zero weight reaches it.
  std::map<int, int> counts = percentDraws({0, 100}, 21);
  EXPECT_EQ(counts.size(), 2u);
  // About 198 of the 20000 draws are expected to be 0, with 80 either way allowed.
  EXPECT_NEAR(counts[0], kDraws * 0.0099, kDraws * 0.004);
  EXPECT_EQ(counts[0] + counts[1], kDraws);
}

TEST(CommonUtilRandom, PercentDrawFallsBackToZeroWhenNoSumReachesTheDraw) {
  // Sum 20: index 1 only for 10 < t <= 20 (10 % of draws); every larger t falls back to 0.
  std::map<int, int> counts = percentDraws({10, 10}, 22);
  EXPECT_NEAR(counts[1], kDraws * 0.10, kDraws * 0.02);
  EXPECT_NEAR(counts[0], kDraws * 0.90, kDraws * 0.02);
  // With no weights there is no sum to reach the draw, so all draws fall back to index 0.
  EXPECT_EQ(percentDraws({}, 23)[0], kDraws);
  EXPECT_EQ(percentDraws({100}, 24)[0], kDraws);
}

// The weights add up to 100, so the fallback isn't needed. Running sums 20, 50 and 100 give index
// 0 the draws 0 to 20, index 1 the draws 21 to 50 and index 2 the rest; the first entry gains the
// draw 0.
TEST(CommonUtilRandom, PercentDrawFollowsTheWeights) {
  std::map<int, int> counts = percentDraws({20, 30, 50}, 25);
  EXPECT_NEAR(counts[0], kDraws * 0.21, kDraws * 0.02);  // 0…20 of 0…100
  EXPECT_NEAR(counts[1], kDraws * 0.30, kDraws * 0.02);
  EXPECT_NEAR(counts[2], kDraws * 0.49, kDraws * 0.02);
}

// Percent 100 covers even the highest draw and -1 lies below the lowest one, so these two answers
// never vary.
TEST(CommonUtilRandom, SelectionAtTheBoundaries) {
  srand48(31);
  int zeroHits = 0;
  for (int i = 0; i < kDraws; ++i) {
    EXPECT_TRUE(CommonUtil::isSelected(100));
    EXPECT_FALSE(CommonUtil::isSelected(-1));
    if (CommonUtil::isSelected(0)) ++zeroHits;
  }
  // Percent 0 still wins when the draw is 0 (a chance of about 1 in 101).
  EXPECT_GT(zeroHits, 0);
  // The limit is 500 hits, well above the roughly 200 expected.
  EXPECT_LT(zeroHits, kDraws / 40);
}

// Follows the entries as jumps from position 0 and requires n different positions before landing
// on 0 again. {1, 2, 0} passes; {1, 0, 2} fails because the third step meets position 0 a second
// time.
bool isSingleCycle(const std::vector<int>& sequence) {
  const int n = static_cast<int>(sequence.size());
  std::vector<bool> visited(sequence.size(), false);
  int at = 0;
  for (int steps = 0; steps < n; ++steps) {
    // The range check comes first because the index into visited is valid only after it.
    if (at < 0 || at >= n || visited[static_cast<size_t>(at)]) return false;
    visited[static_cast<size_t>(at)] = true;
    at = sequence[static_cast<size_t>(at)];
  }
  return at == 0;
}

// Being a permutation is not enough: a single cycle also means that no position maps to itself
// when n is 2 or more.
TEST(CommonUtilRandom, SequenceIsAlwaysOneCycleThroughAllPositions) {
  for (long seed = 1; seed <= 50; ++seed) {
    srand48(seed);
    for (int n = 2; n <= 40; ++n) {
      const std::vector<int> sequence = CommonUtil::buildRandomSequence(n);
      std::vector<int> sorted = sequence;
      std::sort(sorted.begin(), sorted.end());
      for (int i = 0; i < n; ++i) ASSERT_EQ(sorted[static_cast<size_t>(i)], i) << "not a permutation, n=" << n;
      ASSERT_TRUE(isSingleCycle(sequence)) << "n=" << n << " seed=" << seed;
    }
  }
}

// Zero and negative sizes give an empty sequence, and one position can only map to itself. For two
// positions {1, 0} is the sole single cycle, so the draw has no influence.
TEST(CommonUtilRandom, SequenceOfSmallSizes) {
  srand48(41);
  EXPECT_TRUE(CommonUtil::buildRandomSequence(0).empty());
  EXPECT_TRUE(CommonUtil::buildRandomSequence(-3).empty());
  EXPECT_EQ(CommonUtil::buildRandomSequence(1), std::vector<int>{0});
  for (int i = 0; i < 20; ++i) EXPECT_EQ(CommonUtil::buildRandomSequence(2), (std::vector<int>{1, 0}));
}

}  // namespace
