// A piece on the board: its attributes, group and neighbour rules, and its removal with score and reaction.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "stage/logic_grid.h"

class IStarView;
struct StarsConfig;

// A rule object, not a drawn node: the board view draws it through `view`. The controller's board list
// holds one reference; anything that must keep a piece alive across frames retains it (StarHandle).
class StarNode : public engine::Ref {
 public:
  ~StarNode() override = default;

  // The kind for attr.type (colour 0 on a coloured kind becomes a random colour); nullptr for a type
  // outside 1…12. The caller owns the one reference the new piece starts with.
  static StarNode* createNodeFatory(const StarAttr& attr);

  virtual std::string getResPath();
  virtual std::string getExtraResPath();
  virtual std::string getExplosionPath();
  virtual std::string getBornAnimationPath();
  // The reaction to being removed with effects.
  virtual void onRemove() {}

  const StarsConfig& getConfig() const;

  // Asks the view to animate; the controller stores the new cell right after.
  void moveTo(const LogicGrid& cell);
  // View, then (with effects) score, target count and reaction, then out of the board. The piece may be
  // destroyed on return: nothing may use it afterwards unless it was retained.
  void doRemove(bool withEffects);

  // Pieces on the four neighbour cells in the order right, left, down, up; empty cells skipped.
  std::vector<StarNode*> getNeighbours() const;
  // Asked of a neighbour: does a piece of this type and colour link with me?
  bool canLink(int type, int color) const;
  std::vector<StarNode*> getLinkNeighbours() const;
  // Depth-first walk of start's group into out (right, left, down, up).
  static void getConnectedStars(StarNode* start, std::vector<StarNode*>& out);
  // True when this piece's group has two or more pieces.
  bool canClickErase() const;
  // False for types whose eraseTypes hold 4 (immune to area erases).
  bool canBeRemoved() const;
  // Removes with effects every neighbour whose type carries erase type 2.
  void removeNeighbours();
  bool hasEraseType(int eraseType) const;

  const StarAttr& getAttr() const { return attr; }
  int getType() const { return attr.type; }
  int getColor() const { return attr.color; }
  const LogicGrid& getGrid() const { return attr.grid; }
  // Stores a new cell; the board's cell index follows.
  void setGrid(const LogicGrid& cell);

  IStarView* getView() const { return view; }
  void setView(IStarView* v) { view = v; }

 protected:
  explicit StarNode(const StarAttr& a) : attr(a) {}

  // The cell changes only through setGrid, so the board can index its pieces by cell.
  StarAttr attr;
  IStarView* view = nullptr;  // not owning; set by the board view
};

// Keeps a piece alive while a queued action still refers to it.
using StarHandle = engine::RefPtr<StarNode>;
