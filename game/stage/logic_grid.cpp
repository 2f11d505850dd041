// Square, ring and random cell selections used by the area erases, the win sequence and the skills.
#include "stage/logic_grid.h"

#include <algorithm>
#include <cstdlib>

#include "storage/common_util.h"

// Selects board cells as plain lists, without touching the pieces on them. The square is the base:
// it clips itself to the board, and the ring filters the square, so both may return fewer cells
// near an edge. The random pick works on whatever list it is given and leaves that list unchanged.
bool isValidGrid(const LogicGrid& cell) {
  return cell.x >= 0 && cell.x < kBoardSize && cell.y >= 0 && cell.y < kBoardSize;
}

std::vector<LogicGrid> getSquareGrids(const LogicGrid& center, int r) {
  std::vector<LogicGrid> cells;
  if (r < 0) return cells;
  for (int x = center.x - r; x <= center.x + r; ++x)
    for (int y = center.y - r; y <= center.y + r; ++y)
      if (isValidGrid({x, y})) cells.push_back({x, y});
  return cells;
}

std::vector<LogicGrid> getSquareRoundGrids(const LogicGrid& center, int r) {
  if (r <= 0) return {center};
  std::vector<LogicGrid> ring;
  for (const LogicGrid& cell : getSquareGrids(center, r)) {
    // A cell is inside the ring only if both distances are below r. Around (0, 0) with r = 1 the
    // clipped square has four cells and the ring keeps (0, 1), (1, 0) and (1, 1).
    const bool inner = std::abs(cell.x - center.x) < r && std::abs(cell.y - center.y) < r;
    if (!inner) ring.push_back(cell);
  }
  return ring;
}

std::vector<LogicGrid> getRandomGrids(const std::vector<LogicGrid>& cells, int n) {
  const int count = static_cast<int>(cells.size());
  const int take = std::min(n, count);
  std::vector<LogicGrid> picked;
  // Covers an empty list as well as a zero or negative n.
  if (take <= 0) return picked;
  const std::vector<int> seq = CommonUtil::buildRandomSequence(count);
  picked.reserve(static_cast<size_t>(take));
  for (int i = 0; i < take; ++i) picked.push_back(cells[static_cast<size_t>(seq[static_cast<size_t>(i)])]);
  return picked;
}

std::vector<LogicGrid> getAllGridsByRow() {
  std::vector<LogicGrid> cells;
  cells.reserve(kBoardSize * kBoardSize);
  for (int y = 0; y < kBoardSize; ++y)
    for (int x = 0; x < kBoardSize; ++x) cells.push_back({x, y});
  return cells;
}
