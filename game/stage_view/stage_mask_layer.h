// The dimming layer for choosing a target: eligible stars or pets drawn above it, a preview of the area hit.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/touch.h"
#include "stage_view/i_stage_layer.h"

class MaskOperator;
class PetMaskOperator;
class StageStateOwner;
class StarMaskOperator;

// World position of each pet node of the stage UI, by pet id.
using PetPositions = std::unordered_map<int, engine::Vec2>;

class StageMaskLayer : public engine::Node, public engine::TouchDelegate, public IStageLayer {
 public:
  static constexpr int kTouchPriority = -40;
  static constexpr uint8_t kDimOpacity = 175;

  // Choices go to `owner`, the stage scene's state machine (given by the scene while it is being built).
  static StageMaskLayer* create(StageStateOwner* owner);
  ~StageMaskLayer() override;

  void initPetViewsInfo(const PetPositions& positions);
  void addNode(engine::Node* node);
  void removeRectHightLight();
  // Previews the pieces a choice of (x, y) would hit; a bomb piece there reaches the whole board.
  void highLightRect(int x, int y, int halfWidth, int halfHeight);
  // Closes the mask; with toNormal the stage goes back to its normal input state first.
  void endMask(bool toNormal);

  void onHighLightStars(const std::vector<LogicGrid>& cells, int halfWidth, int halfHeight) override;
  void onHighLightPets(const std::vector<int>& petIds) override;

  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
  void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

  const PetPositions& getPetPositions() const { return petPositions; }
  engine::Node* getHighlightNode() const { return highlightNode; }
  engine::Node* getRectNode() const { return rectNode; }
  MaskOperator* getCurOperator() const { return curOperator; }
  StarMaskOperator* getStarOperator() const { return starOperator.get(); }
  PetMaskOperator* getPetOperator() const { return petOperator.get(); }
  StageStateOwner* getStateOwner() const { return stateOwner; }

 protected:
  explicit StageMaskLayer(StageStateOwner* owner);
  bool init() override;

 private:
  PetPositions petPositions;
  engine::Node* highlightNode = nullptr;
  engine::Node* rectNode = nullptr;
  MaskOperator* curOperator = nullptr;  // one of the two below, none before the first highlight
  std::unique_ptr<StarMaskOperator> starOperator;
  std::unique_ptr<PetMaskOperator> petOperator;
  StageStateOwner* stateOwner = nullptr;
};
