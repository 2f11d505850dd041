// The board view: cell tiles, one view per piece, the opening drop, refills, falls and taps on the board.
#pragma once

#include <vector>

#include "engine/core/node.h"
#include "engine/core/touch.h"
#include "stage/stars_controller.h"
#include "stage_view/i_stage_layer.h"

namespace engine {
class ClippingNode;
}
class StageStateOwner;
class StarViewNode;
class UiLayout;

class StarsLayer : public engine::Node,
                   public engine::TouchDelegate,
                   public IStarsControlView,
                   public IStageLayer {
 public:
  static constexpr float kCellSize = 54.f;
  static constexpr float kBoardSide = kCellSize * kBoardSize;  // 432
  static constexpr int kTouchPriority = -20;
  // Layout widget whose position is the lower-left corner of cell (0, 0), and the one sized like the
  // board background.
  static constexpr int kBoardOriginWidget = 1;
  static constexpr int kBoardSizeWidget = 5;
  // The opening drop falls this many points per second.
  static constexpr float kDropSpeed = 864.f;

  // Builds the view, fills the board and starts the opening drop. Taps go to `owner`, the stage
  // scene's state machine (given by the scene while it is being built; null: taps are not taken).
  static StarsLayer* create(StageStateOwner* owner);
  ~StarsLayer() override;

  // Cell centre in clip-node coordinates.
  static engine::Vec2 getPosByGrid(const LogicGrid& cell);
  // The first view (creation order) whose box holds the point, in clip-node coordinates.
  StarViewNode* getClickedStar(const engine::Vec2& clipPoint) const;
  void removeStar(StarViewNode* view);
  // The opening drop has landed: birth animations, the broadcast, then the first round.
  void starInitDone();

  void onCreateNewStar(StarNode* star) override;
  void onToNormalState() override {}

  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  const std::vector<StarViewNode*>& getStarViews() const { return starViews; }
  engine::ClippingNode* getClipNode() const { return clipNode; }
  UiLayout* getLayout() const { return layout; }
  StageStateOwner* getStateOwner() const { return stateOwner; }
  // The length of the opening drop (the longest single fall), in seconds.
  float getInitDropDuration() const { return initDropDuration; }

 protected:
  explicit StarsLayer(StageStateOwner* owner) : stateOwner(owner) {}
  bool init() override;

 private:
  void addBackgroundTiles();
  void addClipNode();
  // Views for the opening board, falling in column by column; answers the longest fall.
  float initStars();
  StarViewNode* addStarView(StarNode* star, const engine::Vec2& position);

  std::vector<StarViewNode*> starViews;  // creation order; the clip node owns them
  engine::ClippingNode* clipNode = nullptr;
  UiLayout* layout = nullptr;
  StageStateOwner* stateOwner = nullptr;
  float initDropDuration = 0.f;
};
