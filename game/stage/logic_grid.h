// Board cells and piece attributes shared by every stage rule, with the square and random cell helpers.
#pragma once

#include <vector>

// A board cell: x is the column (0 leftmost … 7), y the row (0 bottom … 7 top). Cells outside 0…7 are
// only used for pieces waiting beside the board before they fall in.
struct LogicGrid {
  int x = 0;
  int y = 0;

  bool operator==(const LogicGrid&) const = default;
};

// Everything needed to create a piece. Colour 0 on a coloured kind means "pick a random colour".
struct StarAttr {
  int type = 0;
  int color = 0;
  LogicGrid grid;
};

constexpr int kBoardSize = 8;

bool isValidGrid(const LogicGrid& cell);

// The valid cells of the square of half-size r around center: x outer loop, y inner loop; empty for r < 0.
std::vector<LogicGrid> getSquareGrids(const LogicGrid& center, int r);

// The ring at Chebyshev distance r (the centre alone for r <= 0), in getSquareGrids order.
std::vector<LogicGrid> getSquareRoundGrids(const LogicGrid& center, int r);

// min(n, count) of the cells without repetition, drawn through CommonUtil::buildRandomSequence.
std::vector<LogicGrid> getRandomGrids(const std::vector<LogicGrid>& cells, int n);

// The 64 board cells with y in the outer loop and x in the inner loop.
std::vector<LogicGrid> getAllGridsByRow();
