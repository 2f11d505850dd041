// The bot's board copy: groups, a tap's hits on neighbours, area erases and the fall match the stage rules.
#include <gtest/gtest.h>

#include <algorithm>

#include "stage_bot/board_model.h"

namespace {

using namespace stage_bot;

// The shipped piece rules, reduced: stars and balls link with both; vines, stumps, treasure and stones
// break at a neighbour's touch; iron resists areas.
PieceRules rules() {
  PieceRules r{};
  const int scores[13] = {0, 20, 30, 30, 30, 40, 50, 0, 50, 50, 30, 40, 50};
  for (int t = 1; t <= 12; ++t) r[t].score = scores[t];
  r[1].linkMask = r[2].linkMask = (1u << 1) | (1u << 2);
  for (int t : {3, 4, 5, 8, 9, 10, 11, 12}) r[t].byNeighbour = true;
  r[7].areaProof = true;
  return r;
}

CellSet cells(std::initializer_list<std::pair<int, int>> list) {
  CellSet set = 0;
  for (auto [x, y] : list) set |= CellSet{1} << cellIndex(x, y);
  return set;
}

int removedOf(const Outcome& o, int type) {
  return static_cast<int>(std::count_if(o.removed.begin(), o.removed.end(), [&](const Removal& r) { return r.type == type; }));
}

TEST(BoardModel, GroupsJoinStarsAndBallsOfOneColourOnly) {
  Board b;
  b.at(0, 0) = {1, 3};
  b.at(1, 0) = {2, 3};  // a ball links with a star of its colour
  b.at(2, 0) = {1, 3};
  b.at(3, 0) = {1, 4};  // another colour
  b.at(0, 1) = {7, 0};  // iron never links
  b.at(5, 5) = {1, 2};
  b.at(5, 6) = {1, 2};
  const std::vector<CellSet> groups = findGroups(b, rules());
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0], cells({{0, 0}, {1, 0}, {2, 0}}));
  EXPECT_EQ(groups[1], cells({{5, 5}, {5, 6}}));
  EXPECT_EQ(largestGroup(b, rules()), 3);
}

TEST(BoardModel, TapHitsAStoneOncePerTouchingMemberAndUncoversVines) {
  Board b;
  b.at(0, 1) = {1, 1};
  b.at(0, 2) = {1, 1};
  b.at(1, 2) = {1, 1};
  b.at(1, 1) = {10, 0};  // touches (0, 1) and (1, 2): two hits
  b.at(0, 0) = {3, 5};   // dead vine under (0, 1)
  b.at(2, 2) = {5, 0};   // stump beside (1, 2)
  b.at(0, 3) = {7, 0};   // iron above (0, 2) is not touched
  const Outcome o = applyTap(b, cells({{0, 1}, {0, 2}, {1, 2}}), rules());
  EXPECT_EQ(b.at(1, 1).type, 12);  // stone 1 → 2 → 3
  EXPECT_EQ(removedOf(o, 10), 1);
  EXPECT_EQ(removedOf(o, 11), 1);
  EXPECT_EQ(b.at(0, 0).type, 1);   // the vine leaves its star
  EXPECT_EQ(b.at(0, 0).color, 5);
  EXPECT_EQ(b.at(2, 2).type, 0);
  EXPECT_EQ(b.at(0, 3).type, 7);
  EXPECT_EQ(b.at(0, 1).type, 0);
  EXPECT_EQ(removedOf(o, 1), 3);
  EXPECT_EQ(o.score, 3 * 20 + 30 + 40 + 30 + 40);
}

TEST(BoardModel, AreaEraseSparesIronAndCountsBombsBeyondItsCentre) {
  Board b;
  for (int x = 0; x < kSide; ++x) b.at(x, 4) = {1, 2};
  b.at(3, 4) = {6, 0};  // the centre: its own blast does not chain
  b.at(5, 4) = {6, 0};
  b.at(1, 4) = {7, 0};
  b.at(6, 4) = {11, 0};
  const Outcome o = applyArea(b, 3, 4, 3, 0, rules());  // row 4, x 0…6
  EXPECT_EQ(o.bombsReached, 1);
  EXPECT_EQ(b.at(1, 4).type, 7);
  EXPECT_EQ(b.at(6, 4).type, 12);  // a stone steps down once
  EXPECT_EQ(b.at(7, 4).type, 1);   // outside the reach
  EXPECT_EQ(b.at(0, 4).type, 0);
  EXPECT_EQ(o.removed.size(), 6u);
}

TEST(BoardModel, FallPacksPiecesTowardTheDirectionAndLeavesUnknownsBehind) {
  struct Case {
    int direction;
    std::pair<int, int> piece;  // where the one piece of line 2 ends
    std::pair<int, int> unknown;
  };
  const std::vector<Case> cases = {
      {0, {2, 7}, {2, 0}}, {1, {2, 0}, {2, 7}}, {2, {0, 2}, {7, 2}}, {3, {7, 2}, {0, 2}}};
  for (const Case& c : cases) {
    Board b;
    b.at(2, 2) = {1, 4};  // line 2 in both column and row terms
    fall(b, c.direction);
    EXPECT_EQ(b.at(c.piece.first, c.piece.second).color, 4) << "direction " << c.direction;
    EXPECT_EQ(b.at(c.unknown.first, c.unknown.second).type, kUnknown) << "direction " << c.direction;
    if (c.piece != std::make_pair(2, 2)) {
      EXPECT_EQ(b.at(2, 2).type, kUnknown) << "direction " << c.direction;
    }
  }
}

TEST(BoardModel, NeighbourCellsDoNotWrapAroundTheEdges) {
  EXPECT_EQ(neighbourCells(cells({{7, 0}})), cells({{6, 0}, {7, 1}}));
  EXPECT_EQ(neighbourCells(cells({{0, 3}})), cells({{1, 3}, {0, 2}, {0, 4}}));
  EXPECT_EQ(neighbourCells(cells({{3, 7}, {4, 7}})), cells({{2, 7}, {5, 7}, {3, 6}, {4, 6}}));
}

}  // namespace
