// The board of one stage: its pieces, the fall and refill, the round cycle, the no-move reshuffle and the stage end.
#pragma once

#include <array>
#include <vector>

#include "engine/core/view_list.h"
#include "stage/logic_grid.h"
#include "stage/stage_target.h"
#include "stage/stars_behavior.h"
#include "stage/stars_loader.h"

class StarNode;

// Observers of the board; every operation has an empty default so a view overrides what it needs.
class IStarsControlView {
 public:
  virtual ~IStarsControlView() = default;
  virtual void onCreateNewStar(StarNode* /*star*/) {}
  virtual void onStarRemove() {}
  virtual void onShowGameResult(int /*win*/) {}
  virtual void onRunOutSteps() {}
  virtual void onGameWin() {}
  virtual void onOneRoundBegan() {}
  virtual void onOneRoundEnd() {}
  virtual void onDesignatedStarChanged(int /*type*/, int /*color*/, int /*rounds*/) {}
};

// Direction codes of the fall.
enum FallDirection { kFallUp = 0, kFallDown = 1, kFallLeft = 2, kFallRight = 3 };

class StarsController final {
 public:
  static StarsController* theModel();

  void addView(IStarsControlView* view);
  void removeView(IStarsControlView* view);

  // A new stage: drops the pieces, resets progress, erases, target and loader.
  void resetStage(int mode);
  // The opening board of the current stage, column by column, top row first; no notification.
  void initStarsData();

  StarNode* getStarNode(const LogicGrid& cell) const;
  bool isGridEmpty(const LogicGrid& cell) const;
  // True while the piece is in the board list (it may have been removed and only kept alive).
  bool isOnBoard(const StarNode* star) const;

  // Creates, appends and announces a piece.
  void genStar(const StarAttr& attr);
  // Replaces the piece on attr.grid without effects; nothing on an empty cell.
  void replaceStar(const StarAttr& attr);
  // Called by a piece as it leaves: out of the board, destroyed (unless retained), announced.
  void removeStarNode(StarNode* star);

  void moveStar(StarNode* star);
  void moveStars();
  // Refill from beyond the far edge, fall, and begin the next round.
  void genNewStars();

  void moveOneStep(bool countStep);
  void onOneRoundEnd();
  void onOneRoundBegan();
  void checkGameOver();
  void gameOver(bool win);
  bool noStarsToErase() const;
  void reOrderStars(int attempt);

  void addScore(int n);
  int getStageAmount() const;

  void loadDesignatedStar(int type, int color, int rounds);
  void onDesignatedStarChanged(int type, int color, int rounds);

  // Called by a piece whose cell has just changed.
  void onStarMoved(StarNode* star, const LogicGrid& from);

  // Board order: see initStarsData, genStar and moveStars.
  const std::vector<StarNode*>& getStars() const { return stars; }

  StageTarget target;
  StarsLoader loader;
  StarsBehavior behavior;

 private:
  StarsController() = default;
  ~StarsController();
  friend struct StarsControllerDeleter;

  void appendStar(StarNode* star, bool announce);
  void clearStars();

  // The first piece of `stars` on each cell of the board and of the waiting rows and columns around
  // it, kept up to date as pieces come, go and move: a cell lookup is the inner loop of every fall,
  // group and neighbour test.
  static constexpr int kIndexMin = -kBoardSize;
  static constexpr int kIndexSpan = 3 * kBoardSize;
  static bool inIndex(const LogicGrid& cell);
  static int indexOf(const LogicGrid& cell);
  StarNode* scanFirst(const LogicGrid& cell) const;
  void rebuildIndex() const;
  void reindexCell(const LogicGrid& cell);

  std::vector<StarNode*> stars;  // one reference each
  engine::ViewList<IStarsControlView> views;
  mutable std::array<StarNode*, kIndexSpan * kIndexSpan> cellIndex{};
  mutable bool indexValid = false;
};
