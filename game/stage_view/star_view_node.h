// One piece on screen: its picture, birth animation, moves and the erase burst; the piece reaches it as its view.
#pragma once

#include "engine/core/node.h"
#include "stage/i_star_view.h"
#include "stage/star_node.h"

class StarViewNode : public engine::Node, public IStarView {
 public:
  static constexpr float kMoveDuration = 0.4f;

  // Links piece and view: from now on the piece's moves and removal reach this view.
  static StarViewNode* create(StarNode* star);
  // The view drawing `star`, or nullptr.
  static StarViewNode* viewOf(const StarNode* star);
  // World position of the piece's view; (0, 0) when it has none.
  static engine::Vec2 worldPositionOf(const StarNode* star);
  ~StarViewNode() override;

  void showBornAnimation();
  void doMove(const LogicGrid& cell) override;
  // Tells the stage layers where and what was erased, then bursts.
  void doEraseAction();
  void playParticle();
  // Out of the board view (and out of the piece: it no longer has a view).
  void removeSelf(bool withEffect) override;

  StarNode* getStar() const { return star.get(); }
  // Position in world coordinates.
  engine::Vec2 getWorldPosition() const;

 protected:
  explicit StarViewNode(StarNode* s);
  bool init() override;

 private:
  void unlink();

  // Kept alive while shown, so a view never points at a freed piece whatever order the stage is torn
  // down in.
  StarHandle star;
};
