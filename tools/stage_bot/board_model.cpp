// The bot's board copy: group search, tap and area effects, and the fall, mirroring the stage rules.
#include "stage_bot/board_model.h"

#include <algorithm>
#include <bit>

namespace stage_bot {

namespace {

constexpr int kStone1 = 10;
constexpr int kStone3 = 12;
constexpr int kDeadVine = 3;
constexpr int kLiveVine = 4;
constexpr int kBomb = 6;
constexpr int kNormal = 1;

bool isPiece(const Piece& p) { return p.type >= 1 && p.type <= 12; }

bool links(const Piece& from, const Piece& to, const PieceRules& rules) {
  if (!isPiece(from) || !isPiece(to) || from.color != to.color) return false;
  return (rules[static_cast<size_t>(to.type)].linkMask >> from.type) & 1u;
}

// Depth-first walk from (x, y) in the rules' neighbour order (right, left, down, up).
CellSet groupFrom(const Board& board, int sx, int sy, const PieceRules& rules) {
  CellSet seen = 0;
  int stack[kCells];
  int top = 0;
  stack[top++] = cellIndex(sx, sy);
  seen |= CellSet{1} << cellIndex(sx, sy);
  static constexpr int kDx[4] = {1, -1, 0, 0};
  static constexpr int kDy[4] = {0, 0, -1, 1};
  while (top > 0) {
    const int c = stack[--top];
    const int x = c % kSide, y = c / kSide;
    for (int k = 0; k < 4; ++k) {
      const int nx = x + kDx[k], ny = y + kDy[k];
      if (nx < 0 || nx >= kSide || ny < 0 || ny >= kSide) continue;
      const int n = cellIndex(nx, ny);
      if ((seen >> n) & 1u) continue;
      if (!links(board.at(x, y), board.at(nx, ny), rules)) continue;
      seen |= CellSet{1} << n;
      stack[top++] = n;
    }
  }
  return seen;
}

// One piece removed with effects: its score, its count, its reaction.
void removeWithEffects(Board& board, int x, int y, const PieceRules& rules, Outcome& out) {
  Piece& p = board.at(x, y);
  if (!isPiece(p)) return;
  out.score += rules[static_cast<size_t>(p.type)].score;
  out.removed.push_back({p.type, p.color});
  if (p.type >= kStone1 && p.type < kStone3) {
    p.type += 1;  // a stone steps down one strength
  } else if (p.type == kDeadVine || p.type == kLiveVine) {
    p.type = kNormal;  // the vine leaves its star behind
  } else {
    p = Piece{};
  }
}

}  // namespace

int popCount(CellSet set) { return std::popcount(set); }

CellSet neighbourCells(CellSet set) {
  // Bit y * 8 + x: a shift by one moves along a row, so the column that would wrap is masked off.
  constexpr CellSet kColumn0 = 0x0101010101010101ull;
  constexpr CellSet kColumn7 = kColumn0 << 7;
  const CellSet around = ((set & ~kColumn7) << 1) | ((set & ~kColumn0) >> 1) | (set << kSide) | (set >> kSide);
  return around & ~set;
}

std::vector<CellSet> findGroups(const Board& board, const PieceRules& rules) {
  std::vector<CellSet> groups;
  CellSet covered = 0;
  for (int x = 0; x < kSide; ++x) {
    for (int y = 0; y < kSide; ++y) {
      const int c = cellIndex(x, y);
      if ((covered >> c) & 1u) continue;
      if (!isPiece(board.at(x, y)) || rules[static_cast<size_t>(board.at(x, y).type)].linkMask == 0) continue;
      const CellSet g = groupFrom(board, x, y, rules);
      covered |= g;
      if (popCount(g) >= 2) groups.push_back(g);
    }
  }
  return groups;
}

int largestGroup(const Board& board, const PieceRules& rules) {
  int best = 0;
  for (CellSet g : findGroups(board, rules)) best = std::max(best, popCount(g));
  return best;
}

Outcome applyTap(Board& board, CellSet group, const PieceRules& rules) {
  Outcome out;
  // Cell index is y * 8 + x, so walking x outer, y inner gives the rules' erase order.
  for (int x = 0; x < kSide; ++x) {
    for (int y = 0; y < kSide; ++y) {
      if (!((group >> cellIndex(x, y)) & 1u)) continue;
      static constexpr int kDx[4] = {1, -1, 0, 0};
      static constexpr int kDy[4] = {0, 0, -1, 1};
      for (int k = 0; k < 4; ++k) {
        const int nx = x + kDx[k], ny = y + kDy[k];
        if (nx < 0 || nx >= kSide || ny < 0 || ny >= kSide) continue;
        const Piece& n = board.at(nx, ny);
        if (isPiece(n) && rules[static_cast<size_t>(n.type)].byNeighbour) removeWithEffects(board, nx, ny, rules, out);
      }
      removeWithEffects(board, x, y, rules, out);
    }
  }
  return out;
}

Outcome applyArea(Board& board, int cx, int cy, int w, int h, const PieceRules& rules) {
  Outcome out;
  for (int x = std::max(0, cx - w); x <= std::min(kSide - 1, cx + w); ++x) {
    for (int y = std::max(0, cy - h); y <= std::min(kSide - 1, cy + h); ++y) {
      const Piece& p = board.at(x, y);
      if (!isPiece(p) || rules[static_cast<size_t>(p.type)].areaProof) continue;
      if (p.type == kBomb && (x != cx || y != cy)) ++out.bombsReached;
      removeWithEffects(board, x, y, rules, out);
    }
  }
  return out;
}

void fall(Board& board, int direction) {
  // Toward the edge: index 0 of a line is the cell nearest the edge the pieces move to.
  auto cellOf = [&](int line, int i) -> Piece& {
    switch (direction) {
      case 0: return board.at(line, kSide - 1 - i);
      case 1: return board.at(line, i);
      case 2: return board.at(i, line);
      default: return board.at(kSide - 1 - i, line);
    }
  };
  for (int line = 0; line < kSide; ++line) {
    Piece kept[kSide];
    int n = 0;
    for (int i = 0; i < kSide; ++i) {
      const Piece& p = cellOf(line, i);
      if (p.type != 0) kept[n++] = p;
    }
    for (int i = 0; i < kSide; ++i) cellOf(line, i) = i < n ? kept[i] : Piece{kUnknown, 0};
  }
}

}  // namespace stage_bot
