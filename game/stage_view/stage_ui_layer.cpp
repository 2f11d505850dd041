// The stage UI layer (see stage_ui_layer.h).
#include "stage_view/stage_ui_layer.h"

#include "stage/stage_operator.h"
#include "stage_view/stage_layers_mgr.h"

StageUiLayer* StageUiLayer::create(StageStateOwner* owner) {
  auto* layer = new StageUiLayer(owner);
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

StageUiLayer::~StageUiLayer() = default;

bool StageUiLayer::init() { return engine::Node::init(); }

std::map<int, engine::Vec2> StageUiLayer::getPetViewsInfo() const { return {}; }
engine::Vec2 StageUiLayer::getStarPos(const LogicGrid&) const { return {}; }
void StageUiLayer::handlePetClicked(int) {}
void StageUiLayer::handlePropsItemClicked(int) {}
void StageUiLayer::showChangeColorPanel(int, const LogicGrid&) {}
void StageUiLayer::showTargetPanel() {}
void StageUiLayer::playExplosionAction(const engine::Vec2&) {}
void StageUiLayer::refreshRedPackage() {}
void StageUiLayer::showPropsGuide() {}
void StageUiLayer::showPetSpreadStarsAction(int, const StarAttr&, const std::function<void()>&) {}
void StageUiLayer::gameOverSpreadStars(const GoodsData&, const LogicGrid&, const std::function<void()>&) {}
void StageUiLayer::onInitStarsDone() {}
void StageUiLayer::onTargetPanelDone() {}
void StageUiLayer::onStarErased(const engine::Vec2&, int, int) {}
void StageUiLayer::onHighLightPets(const std::vector<int>&) {}
void StageUiLayer::onToNormalState() {}
void StageUiLayer::onScoreBouble() {}
void StageUiLayer::onTouchEnable(bool) {}
void StageUiLayer::onEraseStarsStart() {}
void StageUiLayer::onEraseStarsEnd() {}
void StageUiLayer::onExplodeGrid(const LogicGrid&) {}
void StageUiLayer::onGuideViewRemoved() {}
void StageUiLayer::onLinkErase(int) {}
void StageUiLayer::onStepsChanged() {}
void StageUiLayer::onScoreChanged() {}
void StageUiLayer::onShowGameResult(int) {}
void StageUiLayer::onRunOutSteps() {}
void StageUiLayer::onGameWin() {}
void StageUiLayer::onOneRoundBegan() { idleClock.resetTickCount(); }
PropItemView* StageUiLayer::getPropItem(int propIndex) const {
  return propIndex >= 0 && propIndex < 3 ? propItems[propIndex] : nullptr;
}
void StageUiLayer::onTick(float) {}
void StageUiLayer::flyStarToPets(const engine::Vec2&, int) {}
void StageUiLayer::showRedPackageArrival() {}
void StageUiLayer::initTopBar() {}
void StageUiLayer::initPets() {}
void StageUiLayer::initBottomBar() {}
void StageUiLayer::startStage() {}

void StageUiLayer::onEnter() {
  engine::Node::onEnter();
  StageOperator::theOperator()->setUiFlights(this);
}

void StageUiLayer::onExit() {
  StageOperator::theOperator()->removeUiFlights(this);
  engine::Node::onExit();
}

bool StageUiLayer::onTouchBegan(engine::Touch*, engine::Event*) { return false; }
