// A plain copy of the board the bot reasons about: groups, the effect of a tap or an area erase, the fall.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace stage_bot {

constexpr int kSide = 8;
constexpr int kCells = kSide * kSide;
constexpr int kUnknown = -1;  // a cell a refill will fill with a piece nobody knows yet

struct Piece {
  int type = 0;  // 0 empty, kUnknown for a coming refill, else 1…12
  int color = 0;
};

// What the "stars" table says of a piece type, reduced to what the rules of play need.
struct PieceRule {
  int score = 0;
  std::uint32_t linkMask = 0;  // bit t: a piece of type t links with this one
  bool byNeighbour = false;    // removed when a neighbour is erased in a tapped group
  bool areaProof = false;      // untouched by area erases
};
using PieceRules = std::array<PieceRule, 13>;

inline int cellIndex(int x, int y) { return y * kSide + x; }

struct Board {
  std::array<Piece, kCells> cells{};

  Piece& at(int x, int y) { return cells[static_cast<std::size_t>(cellIndex(x, y))]; }
  const Piece& at(int x, int y) const { return cells[static_cast<std::size_t>(cellIndex(x, y))]; }
};

// A group as a set of cells: bit cellIndex(x, y).
using CellSet = std::uint64_t;

// The distinct groups of two or more linked pieces, each found from its first cell in the order
// x = 0…7, then y = 0…7. Links follow the rules' test: a neighbour joins when the piece it is reached
// from is of a type in the neighbour's link mask and of the neighbour's colour.
std::vector<CellSet> findGroups(const Board& board, const PieceRules& rules);

// Size of the largest group, 0 when there is none.
int largestGroup(const Board& board, const PieceRules& rules);

// One piece removed with effects, as the target counts it.
struct Removal {
  int type = 0;
  int color = 0;
};

struct Outcome {
  int score = 0;
  std::vector<Removal> removed;
  int bombsReached = 0;  // bombs an area erase reaches outside its centre: each starts a full-board blast
};

// The tap on a group: members in x-then-y order, each first hitting its neighbours that break at a
// touch (stones step down, vines uncover), then leaving. The board keeps holes where pieces left.
Outcome applyTap(Board& board, CellSet group, const PieceRules& rules);

// An expanding-square erase of half-extents (w, h) around (x, y), without following the blasts of the
// bombs it reaches (counted in bombsReached).
Outcome applyArea(Board& board, int x, int y, int w, int h, const PieceRules& rules);

// The fall toward a direction code (0 up, 1 down, 2 left, 3 right); cells left empty at the far side
// become kUnknown, as the refill will fill them.
void fall(Board& board, int direction);

int popCount(CellSet set);

// The cells orthogonally next to a set of cells (not the set itself).
CellSet neighbourCells(CellSet set);

}  // namespace stage_bot
