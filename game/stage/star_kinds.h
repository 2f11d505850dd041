// The twelve piece kinds: how each is drawn and how it reacts when removed with effects.
#pragma once

#include "stage/star_node.h"

// Piece types of the "stars" table.
enum StarType {
  kStarNormal = 1,
  kStarBounceBall = 2,
  kStarDeadVine = 3,
  kStarLiveVine = 4,
  kStarStump = 5,
  kStarBomb = 6,
  kStarIron = 7,
  kStarDiamond = 8,
  kStarKey = 9,
  kStarStone1 = 10,
  kStarStone2 = 11,
  kStarStone3 = 12,
};

// The kinds are small and only make sense together, so they share one file.

class ColorStar final : public StarNode {
 public:
  explicit ColorStar(const StarAttr& a) : StarNode(a) {}
  std::string getResPath() override;
  std::string getExplosionPath() override { return {}; }
};

class BounceBallNode final : public StarNode {
 public:
  explicit BounceBallNode(const StarAttr& a) : StarNode(a) {}
  std::string getResPath() override;
  std::string getExplosionPath() override { return {}; }
};

// A vine drawn over a normal star of its colour; removing it with effects leaves that star behind.
class DeadVineNode : public StarNode {
 public:
  explicit DeadVineNode(const StarAttr& a) : StarNode(a) {}
  std::string getResPath() override;
  std::string getExtraResPath() override;
  void onRemove() override;
};

// Spreads between rounds (StarsBehavior); otherwise a vine like the dead one.
class LiveVineNode final : public DeadVineNode {
 public:
  explicit LiveVineNode(const StarAttr& a) : DeadVineNode(a) {}
};

class StumpNode final : public StarNode {
 public:
  explicit StumpNode(const StarAttr& a) : StarNode(a) {}
};

// Its blast comes from the erase rules, not from its own reaction.
class BombNode final : public StarNode {
 public:
  explicit BombNode(const StarAttr& a) : StarNode(a) {}
};

class IronNode final : public StarNode {
 public:
  explicit IronNode(const StarAttr& a) : StarNode(a) {}
};

class DiamondNode final : public StarNode {
 public:
  explicit DiamondNode(const StarAttr& a) : StarNode(a) {}
};

class KeyNode final : public StarNode {
 public:
  explicit KeyNode(const StarAttr& a) : StarNode(a) {}
};

// Each removal with effects takes a stone down one level; the last level clears the cell.
class Stone1Node final : public StarNode {
 public:
  explicit Stone1Node(const StarAttr& a) : StarNode(a) {}
  void onRemove() override;
};

class Stone2Node final : public StarNode {
 public:
  explicit Stone2Node(const StarAttr& a) : StarNode(a) {}
  void onRemove() override;
};

class Stone3Node final : public StarNode {
 public:
  explicit Stone3Node(const StarAttr& a) : StarNode(a) {}
};
