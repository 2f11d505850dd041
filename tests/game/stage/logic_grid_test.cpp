// Square, ring and random cell selections.
#include "stage/logic_grid.h"
#include "storage/common_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

using Cells = std::vector<LogicGrid>;

// Checks the cell selections on a board of 8 by 8 cells with coordinates from 0 to 7: squares and
// rings around a centre, cut off at the edges, and random picks from a list. Expected cells are
// compared as ordered lists, so the order of a selection is part of what is checked.
TEST(LogicGrid, ValidOnlyInsideTheBoard) {
  struct Case {
    LogicGrid cell;
    bool valid;
  };
  const Case cases[] = {{{0, 0}, true}, {{7, 7}, true}, {{-1, 0}, false}, {{0, 8}, false}, {{8, 3}, false}, {{3, -8}, false}};
  for (const Case& c : cases) EXPECT_EQ(isValidGrid(c.cell), c.valid) << c.cell.x << "," << c.cell.y;
}

TEST(LogicGrid, SquareRunsXOuterYInnerAndDropsCellsOffTheBoard) {
  EXPECT_EQ(getSquareGrids({0, 0}, 1), (Cells{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));
  EXPECT_EQ(getSquareGrids({4, 4}, 0), (Cells{{4, 4}}));
  // A negative radius gives an empty square, whereas a ring of radius 0 or less is the centre
  // alone.
  EXPECT_TRUE(getSquareGrids({4, 4}, -1).empty());
  EXPECT_EQ(getSquareGrids({3, 3}, 8).size(), 64u);
}

TEST(LogicGrid, RingIsTheSquareMinusTheInnerSquare) {
  EXPECT_EQ(getSquareRoundGrids({5, 5}, 0), (Cells{{5, 5}}));
  EXPECT_EQ(getSquareRoundGrids({5, 5}, -2), (Cells{{5, 5}}));
  EXPECT_EQ(getSquareRoundGrids({0, 0}, 1), (Cells{{0, 1}, {1, 0}, {1, 1}}));
  // The square spans x 4 to 8 and y 0 to 4, and x 8 is off the board. Column 4 gives five cells
  // and columns 5 to 7 their two ends each, eleven in all.
  EXPECT_EQ(getSquareRoundGrids({6, 2}, 2),
            (Cells{{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {5, 0}, {5, 4}, {6, 0}, {6, 4}, {7, 0}, {7, 4}}));
  // Every ring together covers the board exactly once.
  std::set<std::pair<int, int>> seen;
  size_t total = 0;
  for (int r = 0; r <= 8; ++r)
    for (const LogicGrid& g : getSquareRoundGrids({2, 6}, r)) {
      EXPECT_EQ(std::max(std::abs(g.x - 2), std::abs(g.y - 6)), r);
      seen.insert({g.x, g.y});
      ++total;
    }
  // The set drops repeats and the total does not, so 64 for both means that no cell is missing or
  // counted twice.
  EXPECT_EQ(seen.size(), 64u);
  EXPECT_EQ(total, 64u);
}

TEST(LogicGrid, RandomGridsPicksDistinctCellsUpToTheCount) {
  srand48(7);
  const Cells all = getAllGridsByRow();
  ASSERT_EQ(all.size(), 64u);
  // x runs fastest here, so a cell sits at index y * 8 + x, unlike in the squares above.
  EXPECT_EQ(all[1], (LogicGrid{1, 0}));
  EXPECT_EQ(all[8], (LogicGrid{0, 1}));

  const Cells picked = getRandomGrids(all, 10);
  ASSERT_EQ(picked.size(), 10u);
  std::set<std::pair<int, int>> distinct;
  for (const LogicGrid& g : picked) distinct.insert({g.x, g.y});
  EXPECT_EQ(distinct.size(), 10u);

  EXPECT_EQ(getRandomGrids({{1, 1}, {2, 2}}, 5).size(), 2u);
  EXPECT_TRUE(getRandomGrids(all, 0).empty());
  EXPECT_TRUE(getRandomGrids(all, -3).empty());
  EXPECT_TRUE(getRandomGrids({}, 4).empty());
}

TEST(LogicGrid, RandomGridsFollowsTheSharedRandomSequence) {
  // The i-th pick is the cell at seq[i]: the same seed gives the same picks through either path.
  const Cells all = getAllGridsByRow();
  srand48(42);
  const Cells picked = getRandomGrids(all, 64);
  // The first selection has advanced the generator, so the same seed is set again.
  srand48(42);
  const std::vector<int> seq = CommonUtil::buildRandomSequence(64);
  for (size_t i = 0; i < picked.size(); ++i) EXPECT_EQ(picked[i], all[static_cast<size_t>(seq[i])]) << i;
}

}  // namespace
