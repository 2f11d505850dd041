// The stage UI layer (see stage_ui_layer.h).
#include "stage_view/stage_ui_layer.h"

#include <algorithm>
#include <string>

#include "app/main_scene.h"
#include "app/panel_registry.h"
#include "app/sound_mgr.h"
#include "economy/game_back_end_state.h"
#include "economy/package_dialog.h"
#include "economy/prop_manager.h"
#include "economy/red_package_dialog.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/nodes/armature.h"
#include "engine/nodes/armature_data_manager.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/sprite.h"
#include "guide/guide_mgr.h"
#include "guide/props_guide_view.h"
#include "pet/pet_manager.h"
#include "stage/star_node.h"
#include "stage/stage_operator.h"
#include "stage_view/change_star_color_panel.h"
#include "stage_view/fail_hit_dialog.h"
#include "stage_view/pause_dialog.h"
#include "stage_view/prop_item_view.h"
#include "stage_view/stage_bonus_view.h"
#include "stage_view/stage_layers_mgr.h"
#include "stage_view/stage_pet_node.h"
#include "stage_view/stage_state_owner.h"
#include "stage_view/stage_target_panel.h"
#include "stage_view/stage_target_view.h"
#include "stage_view/star_view_node.h"
#include "stage_view/view_factory.h"
#include "storage/data_manager.h"
#include "ui/empty_box.h"
#include "ui/no_touch_layer.h"
#include "ui/ui_layout.h"

namespace {

// Runs the bars around the board during a stage: score, steps, targets, pets and props, with their
// popups, flights and dialogs. init builds both layouts, then opens the fail hint or the target
// introduction; onTargetPanelDone reveals the targets and the real score. onInitStarsDone records
// where the pieces sit, and later effects aim at those points. Between onEnter and onExit the
// layer is registered with the stage data, stars controller, layer manager and stage operator.
// Taps on pets and usable props go to the state owner, and input is blocked under separate reasons
// on one no-touch layer.
constexpr const char* kScoreBarPicture = "stage/ui/game_slider_2.png";
constexpr const char* kExplosionArmature = "baozatexiao";
constexpr const char* kSpreadStarPicture = "stage/ui/yxjm_xingxing.png";
constexpr const char* kWinLogoPicture = "stage/game_win/sljm_logo.png";
constexpr const char* kDoubleScorePicture = "stage/pets/yxjm_defenshuangbei.png";
constexpr const char* kRedPackageOpenPicture = "stage/ui/yxjm_hongbao2.png";
// ':' is the digit atlas's glyph after '9', drawn as the separator of score and target.
constexpr char kScoreSeparator = ':';
constexpr const char* kScoreBeforeIntro = "0:0";
// From this percentage on the bar counts as full and onScoreChanged stops animating it. The margin
// below 100 allows for rounding in float percentages.
constexpr float kBarFullPercent = 99.9f;
constexpr float kBarMoveTime = 0.5f;
constexpr float kPetFlightTime = 0.8f;
constexpr float kSpreadFlightTime = 0.3f;
constexpr float kBonusOffsetShare = 0.4f;
constexpr int kStarNormal = 1;
constexpr int kStarDiamond = 8;
constexpr int kStarKey = 9;
constexpr int kGoodsDiamond = 0;
constexpr int kGoodsKey = 4;
constexpr int kPopupZOrder = 1;
constexpr int kIdleHintFirstTick = 3;
constexpr int kGuidePropsStart = 34;
constexpr int kGuidePropsEnd = 37;
constexpr int kGiftPackage = 5;
constexpr int kMoreStepsPackage = 2;
constexpr int kDiamondPackage = 1;
// Names the one delayed release of the erase block, so that a new erase or leaving the screen can
// cancel it.
constexpr const char* kEraseUnblockKey = "stage_ui_erase_unblock";

// Built once per process: the explosion is registered on every play, by the same path.
const std::string& explosionFile() {
  static const std::string path = std::string("stage/star_explosion/common/") + kExplosionArmature + ".ExportJson";
  return path;
}

// Row by row numbering, unique as long as x stays between 0 and kBoardSize - 1. The cell x = 0, y
// = 1 gets kBoardSize, directly after the last cell of row 0.
int cellKey(const LogicGrid& cell) { return cell.y * kBoardSize + cell.x; }

void setDigits(engine::Node* node, const std::string& text) {
  // A missing widget or one of another kind gives null here, so callers can pass a lookup result
  // unchecked.
  if (auto* digits = dynamic_cast<engine::LabelAtlas*>(node)) digits->setString(text);
}

// Each pair is a scale followed by its time, while ScaleTo takes the time first. The beat ends at
// scale 1.0, so it can be repeated without the node growing or shrinking over time.
engine::Sequence* scaleBeat(float up, float upTime, float down, float downTime, float settleTime) {
  return engine::Sequence::create(engine::ScaleTo::create(upTime, up), engine::ScaleTo::create(downTime, down),
                                  engine::ScaleTo::create(settleTime, 1.0f));
}

}  // namespace

StageUiLayer* StageUiLayer::create(StageStateOwner* owner) {
  return stage_view::initAndAutorelease(new StageUiLayer(owner));
}

StageUiLayer::~StageUiLayer() {
  // The same withdrawals as in onExit, repeated so that none of these registries keeps a pointer
  // to a destroyed layer.
  engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
  StageDataMgr::theMgr()->removeView(this);
  StarsController::theModel()->removeView(this);
  StageLayersMgr::theMgr()->removeLayer(this);
  StageOperator::theOperator()->removeUiFlights(this);
}

// ---- assembly ----

bool StageUiLayer::init() {
  if (!engine::Node::init()) return false;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  setContentSize(window);
  // Kept because the current stage can move on before the result is shown; onShowGameResult
  // compares the two.
  playedStage = StageDataMgr::theMgr()->curStage;

  bottomLayout = UiLayout::create(kBottomLayoutFile);
  bottomLayout->setAnchorPoint(engine::Vec2(0.f, 0.f));
  bottomLayout->setPosition(0.f, 0.f);
  bottomLayout->setMenuTouchPriority(kTouchPriority);
  addChild(bottomLayout);

  topLayout = UiLayout::create(kTopLayoutFile);
  // Anchored at its top left corner and placed at the window's height, so the bar hangs from the
  // top edge on any screen size.
  topLayout->setAnchorPoint(engine::Vec2(0.f, 1.f));
  topLayout->setPosition(0.f, window.height);
  topLayout->setMenuTouchPriority(kTouchPriority);
  addChild(topLayout);

  initTopBar();
  initPets();
  initBottomBar();
  // Has to follow the three bar steps: the introduction reads the positions of the score label and
  // target slots from the top layout.
  startStage();

  noTouchLayer = NoTouchLayer::create();
  addChild(noTouchLayer);
  idleClock.setCallback([this](float dt) { onTick(dt); });
  return true;
}

void StageUiLayer::initTopBar() {
  // All backgrounds are hidden first and the loop below shows only those in use: with two targets,
  // the third background and those after it stay hidden.
  for (int i = 0; i < kTargetSlots; ++i) {
    if (engine::Node* background = topLayout->getChildById(kFirstTargetBackground + i)) background->setVisible(false);
  }
  const std::vector<EraseStarsData> targets = StarsController::theModel()->target.getEraseStarsLeft();
  // Stops at whichever runs out first, slots or targets; targets beyond kTargetSlots get no view.
  for (int i = 0; i < kTargetSlots && i < static_cast<int>(targets.size()); ++i) {
    auto* slot = dynamic_cast<EmptyBox*>(topLayout->getChildById(kFirstTargetSlot + i));
    StageTargetView* view = StageTargetView::create(targets[static_cast<size_t>(i)]);
    if (slot != nullptr && view != nullptr) {
      slot->setNode(view);
      // Shown when the introduction has flown its copy here.
      slot->setVisible(false);
    }
    if (engine::Node* background = topLayout->getChildById(kFirstTargetBackground + i)) background->setVisible(true);
  }
  setDigits(topLayout->getChildById(kStageLabel), std::to_string(StageDataMgr::theMgr()->curStage));

  scoreBar = engine::ProgressTimer::create(engine::Sprite::create(kScoreBarPicture));
  scoreBar->setType(engine::ProgressTimer::Type::Bar);
  // With the midpoint at x = 0 and change only along x, the bar keeps its full height and grows
  // from left to right.
  scoreBar->setMidpoint(engine::Vec2(0.f, 1.f));
  scoreBar->setBarChangeRate(engine::Vec2(1.f, 0.f));
  scoreBar->setPercentage(0.f);
  if (auto* slot = dynamic_cast<EmptyBox*>(topLayout->getChildById(kScoreBarSlot))) {
    slot->setNode(scoreBar);
  } else {
    topLayout->addChild(scoreBar);
  }

  onStepsChanged();
  // Starts the bar and runs the first red package check. The digits it writes are replaced just
  // below.
  onScoreChanged();
  // The introduction flies the target score here; the real numbers follow when it is done.
  setDigits(topLayout->getChildById(kScoreLabel), kScoreBeforeIntro);
}

void StageUiLayer::initPets() {
  const std::vector<int>& pets = PetManager::petMgr()->getCurPets();
  for (int i = 0; i < kPetSlots && i < static_cast<int>(pets.size()); ++i) {
    const int petId = pets[static_cast<size_t>(i)];
    auto* slot = dynamic_cast<EmptyBox*>(topLayout->getChildById(kFirstPetSlot + i));
    // A pet without a slot or node is skipped before either container is touched, so each id in
    // petOrder has a node in petNodes. onStarErased relies on this when it uses the pointer
    // unchecked.
    if (slot == nullptr) continue;
    StagePetNode* node = StagePetNode::create(petId, kTouchPriority);
    if (node == nullptr) continue;
    node->setClickCallback([this](int id) { handlePetClicked(id); });
    slot->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    slot->setNode(node);
    petNodes[petId] = node;
    // The map sorts by pet id; this list keeps the order of the slots.
    petOrder.push_back(petId);
  }
}

void StageUiLayer::initBottomBar() {
  if (auto* pause = dynamic_cast<engine::MenuItem*>(bottomLayout->getChildById(kPauseButton))) {
    pause->setCallback([this](engine::Ref*) { onPauseClicked(); });
  }
  for (int i = 0; i < PropManager::kPropKinds; ++i) {
    auto* slot = dynamic_cast<EmptyBox*>(bottomLayout->getChildById(kFirstPropSlot + i));
    PropItemView* item = PropItemView::create(i, kTouchPriority);
    if (item == nullptr) continue;
    item->setClickCallback([this](int index) { handlePropsItemClicked(index); });
    item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Without its slot the item is still usable, as a direct child of the bottom layout.
    if (slot != nullptr) {
      slot->setNode(item);
    } else {
      bottomLayout->addChild(item);
    }
    // Stored under the prop's own index, which getPropItem uses. Kinds whose item could not be
    // made are skipped above, so readers check for null.
    propItems[i] = item;
  }
  // Stays hidden until refreshRedPackage finds a package due; its visibility also tells whether
  // one is waiting to be opened.
  if (engine::Node* icon = bottomLayout->getChildById(kRedPackageIcon)) icon->setVisible(false);
}

void StageUiLayer::startStage() {
  // The fail hint comes before the introduction only when the record reports a first fail.
  if (!StageDataMgr::theMgr()->failRecord.isFirstFail()) {
    showTargetPanel();
    return;
  }
  FailHitDialog* hint = FailHitDialog::create();
  // The introduction normally starts when the hint closes. If the hint cannot be made or shown, it
  // has to start here, or it would not start at all.
  if (hint == nullptr || MainScene::existingScene() == nullptr) {
    showTargetPanel();
    return;
  }
  // Held by the hint: a hint closed after the stage has gone only touches a detached layer.
  engine::RefPtr<StageUiLayer> self(this);
  hint->onClosed = [self] { self->showTargetPanel(); };
  showDialog(hint);
}

// ---- lookups ----

std::map<int, engine::Vec2> StageUiLayer::getPetViewsInfo() const {
  std::map<int, engine::Vec2> info;
  for (const auto& [petId, node] : petNodes) {
    // The node's centre in its own space, turned into world coordinates so that users outside this
    // layer can place things on it.
    const engine::Size& size = node->getContentSize();
    info[petId] = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  }
  return info;
}

engine::Vec2 StageUiLayer::getStarPos(const LogicGrid& cell) const {
  const auto found = starPositions.find(cellKey(cell));
  // An unknown cell gives (0, 0), which is also a valid point; hasStarPos tells the two apart.
  return found == starPositions.end() ? engine::Vec2() : found->second;
}

bool StageUiLayer::hasStarPos(const LogicGrid& cell) const { return starPositions.count(cellKey(cell)) > 0; }

PropItemView* StageUiLayer::getPropItem(int propIndex) const {
  return propIndex >= 0 && propIndex < PropManager::kPropKinds ? propItems[propIndex] : nullptr;
}

engine::Vec2 StageUiLayer::layerPosOf(const engine::Node* node) const {
  const engine::Size& size = node->getContentSize();
  // Going through world space makes the result right for nodes nested in slots and layouts with
  // their own position and scale.
  return convertToNodeSpace(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
}

engine::Vec2 StageUiLayer::pieceLayerPos(const LogicGrid& cell) const {
  // Prefers where the piece is now. The recorded position serves when the cell is empty or its
  // piece has no view, and that in turn may be (0, 0) for a cell never recorded.
  if (StarNode* star = StarsController::theModel()->getStarNode(cell)) {
    if (StarViewNode::viewOf(star) != nullptr) return convertToNodeSpace(StarViewNode::worldPositionOf(star));
  }
  return getStarPos(cell);
}

// ---- taps ----

void StageUiLayer::handlePetClicked(int petId) {
  if (stateOwner != nullptr) stateOwner->clickPet(petId);
}

void StageUiLayer::handlePropsItemClicked(int propIndex) {
  PropManager* props = PropManager::propMgr();
  // Free use lets the tap through even with an amount of 0. Otherwise an empty prop leads to the
  // package offer instead of the state owner.
  if (props->getPropItemAmount(propIndex) > 0 || props->freeUse) {
    if (stateOwner != nullptr) stateOwner->clickProp(propIndex);
    return;
  }
  SoundMgr::theMgr()->playEffect(0);
  showDialog(PackageDialog::create(kGiftPackage));
}

void StageUiLayer::onPauseClicked() {
  SoundMgr::theMgr()->playEffect(0);
  showDialog(PauseDialog::create());
}

void StageUiLayer::showChangeColorPanel(int starColor, const LogicGrid& cell) {
  ChangeStarColorPanel* panel = ChangeStarColorPanel::create(starColor, kColorChooserPriority);
  if (panel == nullptr) return;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // Anchored at its top centre, so the panel hangs down from the middle of the window.
  panel->setAnchorPoint(engine::Vec2(0.5f, 1.f));
  panel->setPosition(convertToNodeSpace(engine::Vec2(window.width / 2, window.height / 2)));
  // Copied to a local so that the callback holds the owner and the cell, not this layer.
  StageStateOwner* owner = stateOwner;
  panel->setResultCallback([owner, cell](bool chosen, int newColor) {
    // The brush is applied before the state returns to normal. Closing without a choice skips the
    // brush but still goes back to the normal state.
    if (chosen) PropManager::propMgr()->usePropBrush(cell, newColor);
    if (owner != nullptr) owner->enterNormalState();
  });
  addChild(panel);
}

bool StageUiLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
  engine::Node* icon = bottomLayout->getChildById(kRedPackageIcon);
  // Only a visible red package icon claims the touch; false for everything else leaves the touch
  // to others.
  if (icon == nullptr || !icon->isVisible()) return false;
  // The icon's bounding box is in its parent's coordinates, so the touch is converted to the
  // layout's space before the test.
  const engine::Vec2 local = bottomLayout->convertToNodeSpace(touch->getLocation());
  if (!icon->getBoundingBox().containsPoint(local)) return false;
  openRedPackage(icon);
  return true;
}

// ---- target introduction ----

void StageUiLayer::showTargetPanel() {
  StageTargetPanel* panel = StageTargetPanel::create();
  if (panel == nullptr) return;
  // The order is fixed: score label first, then the target slots. A missing widget still adds a
  // zero point, so the entries after it keep their index.
  for (int id : {kScoreLabel, kFirstTargetSlot, kFirstTargetSlot + 1, kFirstTargetSlot + 2}) {
    engine::Node* widget = topLayout->getChildById(id);
    panel->flyTargets.push_back(widget != nullptr ? topLayout->convertToWorldSpace(widget->getPosition())
                                                  : engine::Vec2());
  }
  const engine::Size& size = getContentSize();
  panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  panel->setPosition(size.width / 2, size.height / 2);
  addChild(panel, kPopupZOrder);
}

void StageUiLayer::onTargetPanelDone() {
  for (int i = 0; i < kTargetSlots; ++i) {
    // Slots without a target are shown too; they hold no view and their background stays hidden.
    if (engine::Node* slot = topLayout->getChildById(kFirstTargetSlot + i)) slot->setVisible(true);
  }
  onScoreChanged();
}

void StageUiLayer::onInitStarsDone() {
  // Starting from empty drops cells that had a piece before but have none now. Afterwards an entry
  // stays even when its piece is erased, so explosions can still find the place.
  starPositions.clear();
  for (const LogicGrid& cell : getAllGridsByRow()) {
    StarNode* star = StarsController::theModel()->getStarNode(cell);
    if (star == nullptr || StarViewNode::viewOf(star) == nullptr) continue;
    starPositions[cellKey(cell)] = convertToNodeSpace(StarViewNode::worldPositionOf(star));
  }
}

// ---- numbers ----

void StageUiLayer::onStepsChanged() {
  setDigits(topLayout->getChildById(kStepsLabel), std::to_string(StageDataMgr::theMgr()->getLeftSteps()));
}

void StageUiLayer::onScoreChanged() {
  const int score = StageDataMgr::theMgr()->curScore;
  const int target = StarsController::theModel()->target.targetScore;
  // The shown score stops at the target: 1500 of 1000 reads as 1000:1000, while 250 of 1000 reads
  // 250:1000 and puts the bar at 25 percent.
  const int shown = std::min(score, target);
  setDigits(topLayout->getChildById(kScoreLabel), std::to_string(shown) + kScoreSeparator + std::to_string(target));
  // Placed before the early return below, so the package is still checked when the bar is already
  // full.
  refreshRedPackage();
  if (scoreBar == nullptr || scoreBar->getPercentage() >= kBarFullPercent) return;
  // A stage without a target score counts as complete.
  const float percent = target > 0 ? static_cast<float>(shown) / static_cast<float>(target) * 100.f : 100.f;
  // Ends a move still running, so that two moves do not pull the bar to different values. The new
  // one starts from wherever the bar stands.
  scoreBar->stopAllActions();
  scoreBar->runAction(engine::ProgressTo::create(kBarMoveTime, percent));
}

// ---- erased stars ----

void StageUiLayer::onStarErased(const engine::Vec2& position, int starType, int starColor) {
  // The erase reports a world position; the flying pictures are children of this layer.
  const engine::Vec2 from = convertToNodeSpace(position);
  if (starType == kStarNormal) {
    for (int petId : petOrder) {
      StagePetNode* node = petNodes[petId];
      // Each pet of the star's colour gets its own flying star, so two pets of one colour both
      // receive one.
      if (node->getColor() == starColor) flyStarToPet(from, node, starColor);
    }
    return;
  }
  // Of the remaining types only diamonds and keys show a bonus; others end here without effect.
  if (starType != kStarDiamond && starType != kStarKey) return;
  const GoodsData goods{starType == kStarDiamond ? kGoodsDiamond : kGoodsKey, 0, 1};
  StageBonusView* bonus = StageBonusView::create(goods);
  if (bonus == nullptr) return;
  bonus->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  bonus->scaleAndFadeOut();
  const engine::Size& size = bonus->getContentSize();
  // Shifts the bonus up and to the right by 0.4 of its size: one of 100 by 50 lands 40 right of
  // and 20 above the erased star.
  bonus->setPosition(from + engine::Vec2(kBonusOffsetShare * size.width, kBonusOffsetShare * size.height));
  addChild(bonus, kPopupZOrder);
}

void StageUiLayer::flyStarToPet(const engine::Vec2& from, StagePetNode* petNode, int starColor) {
  const std::string& image = DataManager::GetSelf()->getStarsColorConfig(starColor).starImage;
  engine::Sprite* star = engine::Sprite::create(image);
  star->setPosition(from);
  addChild(star, kPopupZOrder);
  const int petId = petNode->getPetId();
  // Move, shrink to half size and spin share the same 0.8 seconds; 3600 degrees make ten full
  // turns. The pet's position is read once, when the flight starts.
  star->runAction(engine::Sequence::create(
      engine::Spawn::create(
          engine::EaseExponentialIn::create(engine::MoveTo::create(kPetFlightTime, layerPosOf(petNode))),
          engine::ScaleTo::create(kPetFlightTime, 0.5f), engine::RotateBy::create(kPetFlightTime, 3600.f)),
      engine::CallFunc::create([star, petId] {
        // Energy from erased stars arrives with the star, not with the erase.
        star->removeFromParent();
        PetManager::petMgr()->addPetEnergy(petId, DataManager::GetSelf()->getSystemConfig().petEnergyPerStar);
      })));
}

// ---- explosions, bonuses, highlights ----

void StageUiLayer::onExplodeGrid(const LogicGrid& cell) {
  // Without this check a cell that never had a recorded piece would explode at the layer's origin.
  if (!hasStarPos(cell)) return;
  playExplosionAction(getStarPos(cell));
}

void StageUiLayer::playExplosionAction(const engine::Vec2& position) {
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(explosionFile());
  engine::Armature* armature = engine::Armature::create(kExplosionArmature);
  // A one-shot animation: its first reported event is its end.
  armature->getAnimation()->setMovementEventCallFunc(
      [](engine::Armature* a, engine::MovementEventType, const std::string&) { a->removeFromParent(); });
  armature->getAnimation()->playWithIndex(0);
  armature->setPosition(position);
  addChild(armature);
}

void StageUiLayer::onLinkErase(int count) {
  const int bonus = DataManager::GetSelf()->getEraseBonus(count);
  // Groups too small to earn a bonus leave an earlier popup alone, since the removal comes after
  // this check.
  if (bonus < 1) return;
  // Most groups find no popup left to replace; asking to remove a missing one would log a warning.
  if (engine::Node* earlier = getChildByTag(kBonusPopupTag)) removeChild(earlier);
  UiLayout* popup = UiLayout::create(kEraseBonusLayoutFile);
  const engine::Size& size = getContentSize();
  popup->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  popup->setPosition(size.width / 2, size.height / 2);
  setDigits(popup->getChildById(kBonusCountLabel), std::to_string(count));
  setDigits(popup->getChildById(kBonusFoodLabel), std::to_string(bonus));
  popup->setScale(0.5f);
  // Grows for 0.5 seconds, blinks for 0.6 and waits 0.5, so the popup removes itself after 1.6
  // seconds. A later bonus within that time finds it by its tag and replaces it.
  popup->runAction(engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.0f), engine::Blink::create(0.6f, 2),
                                            engine::DelayTime::create(0.5f), engine::RemoveSelf::create()));
  addChild(popup, kPopupZOrder, kBonusPopupTag);
}

void StageUiLayer::onHighLightPets(const std::vector<int>& petIds) {
  // The mask draws its own copies of these above the dimming.
  for (int petId : petIds) {
    // Ids without a node on this layer are ignored. The others are only hidden, and
    // onToNormalState brings them back.
    const auto found = petNodes.find(petId);
    if (found != petNodes.end()) found->second->setVisible(false);
  }
}

void StageUiLayer::onToNormalState() {
  // Shows all pets without tracking which were hidden, so it can be called after any highlight or
  // none.
  for (const auto& [petId, node] : petNodes) node->setVisible(true);
}

void StageUiLayer::onScoreBouble() {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  engine::Sprite* picture = engine::Sprite::create(kDoubleScorePicture);
  picture->setPosition(convertToNodeSpace(engine::Vec2(window.width / 2, window.height / 2)));
  // Starts transparent for the fade in; fade, pause and fade out take 2.1 seconds before the
  // picture removes itself.
  picture->setOpacity(0);
  picture->runAction(engine::Sequence::create(engine::FadeIn::create(0.5f), engine::DelayTime::create(1.0f),
                                              engine::FadeOut::create(0.6f), engine::RemoveSelf::create()));
  addChild(picture, kPopupZOrder);
}

// ---- touch blocking ----

void StageUiLayer::onTouchEnable(bool enable) { noTouchLayer->setCanTouch(enable, kBlockGame); }

void StageUiLayer::onEraseStarsStart() {
  // A release still pending from the erase before must not free this one.
  unschedule(kEraseUnblockKey);
  // The erase has its own reason, so its release does not name the blocks set for the game or the
  // red package.
  noTouchLayer->setCanTouch(false, kBlockErase);
}

void StageUiLayer::onEraseStarsEnd() {
  NoTouchLayer* blocker = noTouchLayer;
  // The block outlasts the erase by kEraseUnblockDelay. If the next erase starts within that time,
  // onEraseStarsStart cancels this release by its key and the board stays blocked in between.
  scheduleOnce([blocker](float) { blocker->setCanTouch(true, kBlockErase); }, kEraseUnblockKey, kEraseUnblockDelay);
}

// ---- flights asked by the stage operator ----

void StageUiLayer::showPetSpreadStarsAction(int petId, const StarAttr& attr, const std::function<void()>& done) {
  const auto found = petNodes.find(petId);
  if (found == petNodes.end()) return;
  // A piece made only to learn its picture; it never joins the board.
  std::string image;
  if (StarNode* piece = StarNode::createNodeFatory(attr)) {
    image = piece->getResPath();
    piece->release();
  }
  engine::Sprite* sprite = engine::Sprite::create(image);
  sprite->setPosition(layerPosOf(found->second));
  addChild(sprite, kPopupZOrder);
  // The end point is worked out once at the start, so the sprite does not follow a piece that
  // moves during the flight.
  sprite->runAction(engine::Sequence::create(
      engine::EaseExponentialInOut::create(engine::MoveTo::create(kSpreadFlightTime, pieceLayerPos(attr.grid))),
      engine::CallFunc::create([sprite, done] {
        // Removing the sprite can drop its last reference, and with it the running action that
        // owns this callback and its copy of done. The extra reference keeps them alive until done
        // has returned.
        engine::RefPtr<engine::Sprite> keep(sprite);
        sprite->removeFromParent();
        if (done) done();
      })));
}

void StageUiLayer::gameOverSpreadStars(const GoodsData& goods, const LogicGrid& cell, const std::function<void()>& done) {
  engine::Sprite* sprite = engine::Sprite::create(kSpreadStarPicture);
  engine::Node* steps = topLayout->getChildById(kStepsLabel);
  // The star leaves from the step counter; without that label it starts at the cell's recorded
  // position.
  sprite->setPosition(steps != nullptr ? layerPosOf(steps) : getStarPos(cell));
  addChild(sprite, kPopupZOrder);
  // Computed once and used twice, so the bonus appears exactly where the star lands.
  const engine::Vec2 to = pieceLayerPos(cell);
  sprite->runAction(engine::Sequence::create(
      engine::EaseExponentialInOut::create(engine::MoveTo::create(kSpreadFlightTime, to)),
      engine::CallFunc::create([this, sprite, goods, to, done] {
        // Holds the sprite, and so this callback's captured values, until done has run.
        engine::RefPtr<engine::Sprite> keep(sprite);
        if (StageBonusView* bonus = StageBonusView::create(goods)) {
          bonus->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
          bonus->setPosition(to);
          bonus->scaleAndFadeOut();
          addChild(bonus, kPopupZOrder);
        }
        sprite->removeFromParent();
        if (done) done();
      })));
}

// ---- end of the stage ----

void StageUiLayer::onGameWin() {
  for (const auto& [petId, node] : petNodes) node->playHappyAction(true);
  // Blocks input for the whole win sequence. Within this class only onTouchEnable(true) lifts this
  // reason again.
  noTouchLayer->setCanTouch(false, kBlockGame);
  const engine::Size& size = getContentSize();
  engine::Sprite* logo = engine::Sprite::create(kWinLogoPicture);
  logo->setPosition(size.width / 2, size.height / 2);
  logo->setScale(0.8f);
  // The steps add up to 6 seconds (2 + 1 + 0.5 + 2 + 0.5) before the rewards begin.
  logo->runAction(engine::Sequence::create(
      engine::ScaleTo::create(2.0f, 1.6f), engine::ScaleTo::create(1.0f, 1.0f), engine::DelayTime::create(0.5f),
      engine::FadeOut::create(2.0f), engine::DelayTime::create(0.5f), engine::CallFunc::create([logo] {
        // Keeps the logo and its action alive while the operator is called from inside that
        // action.
        engine::RefPtr<engine::Sprite> keep(logo);
        logo->removeFromParent();
        // The steps left turn into rewards; that flow ends the stage as won.
        StageOperator::theOperator()->gameOverRandomReplace();
      })));
  addChild(logo, kPopupZOrder);
}

void StageUiLayer::onRunOutSteps() {
  PackageDialog* offer = PackageDialog::create(kMoreStepsPackage);
  if (offer == nullptr) return;
  // Declining the offer ends the stage as lost. The callback captures nothing, so it does not
  // depend on this layer.
  offer->setCancelCallback([] { StarsController::theModel()->gameOver(false); });
  showDialog(offer);
}

void StageUiLayer::onShowGameResult(int won) {
  if (won == 0) {
    showPanel(kPanelLostResult);
    return;
  }
  // The progress has moved past the stage just won, except after the last stage: then the win panel
  // is told which stage it was.
  const int wonStage = StageDataMgr::theMgr()->curStage == playedStage ? playedStage : 0;
  // With the business flag set, a package offer comes before the win panel; otherwise the panel
  // opens at once.
  if (!GameBackEndState::theModel()->isForBusiness) {
    showPanel(kPanelWonResult, wonStage);
    return;
  }
  PackageDialog* offer = PackageDialog::create(kGiftPackage);
  if (offer == nullptr) {
    showPanel(kPanelWonResult, wonStage);
    return;
  }
  // Buying and declining both lead to the same win panel. The callbacks hold only the stage
  // number, so they work after this layer is gone.
  offer->setBuyCallback([wonStage] { showPanel(kPanelWonResult, wonStage); });
  offer->setCancelCallback([wonStage] { showPanel(kPanelWonResult, wonStage); });
  showDialog(offer);
}

// ---- red package ----

void StageUiLayer::refreshRedPackage() {
  engine::Node* icon = bottomLayout != nullptr ? bottomLayout->getChildById(kRedPackageIcon) : nullptr;
  // A visible icon means a package is already on its way or waiting, so a score change does not
  // restart the arrival. isShowUp is asked only while the icon is hidden.
  if (icon == nullptr || icon->isVisible() || !redPackage.isShowUp()) return;
  showRedPackageArrival(icon);
}

void StageUiLayer::showRedPackageArrival(engine::Node* icon) {
  // The init's first score update comes before the blocker exists; no package can be due then.
  if (noTouchLayer != nullptr) noTouchLayer->setCanTouch(false, kBlockRedPackage);
  // Read before the icon is moved to the centre; the flight below ends at this place.
  const engine::Vec2 home = icon->getPosition();
  const engine::Size& size = getContentSize();
  // The layer's centre goes through world space into the bottom layout, because the icon's
  // position is relative to that layout.
  icon->setPosition(bottomLayout->convertToNodeSpace(convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2))));
  icon->setVisible(true);
  icon->setOpacity(0);
  NoTouchLayer* blocker = noTouchLayer;
  // Fading in and growing take 1 second, the flight home 0.4 and the return to normal size 0.3.
  // Input is released after these 1.7 seconds, and then a pulse of 1.5 seconds repeats until the
  // package is opened.
  icon->runAction(engine::Sequence::create(
      engine::Spawn::create(engine::FadeIn::create(1.0f), engine::ScaleTo::create(1.0f, 1.5f)),
      engine::EaseExponentialInOut::create(engine::MoveTo::create(0.4f, home)), engine::ScaleTo::create(0.3f, 1.0f),
      engine::CallFunc::create([icon, blocker] {
        if (blocker != nullptr) blocker->setCanTouch(true, kBlockRedPackage);
        icon->runAction(engine::RepeatForever::create(scaleBeat(1.5f, 0.5f, 0.8f, 0.6f, 0.4f)));
      })));
}

void StageUiLayer::openRedPackage(engine::Node* icon) {
  SoundMgr::theMgr()->playEffect(0);
  if (auto* picture = dynamic_cast<engine::Sprite*>(icon)) picture->initWithFile(kRedPackageOpenPicture);
  // Ends the endless pulse. It has to come before the next line, as it would otherwise stop the
  // new sequence too.
  icon->stopAllActions();
  // The opened picture stays for half a second. Once the icon is hidden, refreshRedPackage can
  // bring in another package.
  icon->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::Hide::create()));
  switch (redPackage.openRedPackage()) {
    case RedPackageChoice::RewardDialog:
      showDialog(RedPackageDialog::create());
      break;
    case RedPackageChoice::DiamondPackage:
      showDialog(PackageDialog::create(kDiamondPackage));
      break;
    case RedPackageChoice::None:
      break;
  }
}

// ---- idle hint and guides ----

void StageUiLayer::onOneRoundBegan() { idleClock.resetTickCount(); }

void StageUiLayer::onTick(float) {
  const int ticks = idleClock.getTickCount();
  if (ticks < kIdleHintFirstTick) return;
  // Each tick moves on by one prop and wraps around: tick 3 beats the first slot, tick 4 the
  // second, and after kPropKinds ticks the first has its turn again. A new round resets the count,
  // so the hint starts over.
  const int slot = kFirstPropSlot + (ticks - kIdleHintFirstTick) % PropManager::kPropKinds;
  if (engine::Node* prop = bottomLayout->getChildById(slot)) prop->runAction(scaleBeat(1.2f, 0.2f, 0.9f, 0.4f, 0.2f));
}

void StageUiLayer::onGuideViewRemoved() {
  // Opens the props guide's range of steps; the finish callback in showPropsGuide closes it with
  // kGuidePropsEnd.
  GuideMgr::theMgr()->startGuide(kGuidePropsStart, [this] { showPropsGuide(); });
}

void StageUiLayer::showPropsGuide() {
  PropsGuideView* guide = PropsGuideView::create();
  if (guide == nullptr) return;
  for (PropItemView* item : propItems) {
    if (item == nullptr) continue;
    item->setInfiniteProps(true);
    item->showNum(false);
    // The guide gets the places of the numbers just hidden. Missing items are skipped, so the list
    // can be shorter than the number of prop kinds.
    guide->items.push_back(item->getNumPos());
  }
  // Props stay free for the rest of this stage.
  PropManager::propMgr()->freeUse = true;
  // The guide is this layer's child: it cannot outlive the buttons.
  guide->onFinish = [this] {
    // Only the numbers come back; the infinite setting of the items and the free use are left on.
    for (PropItemView* item : propItems) {
      if (item != nullptr) item->showNum(true);
    }
    GuideMgr::theMgr()->endGuide(kGuidePropsEnd, 0);
  };
  addChild(guide, kPopupZOrder);
}

// ---- screen registration ----

void StageUiLayer::onEnter() {
  engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
  engine::Node::onEnter();
  // From here on the stage's events reach this layer. Each registration has its counterpart in
  // onExit, so add or remove them in pairs.
  StageDataMgr::theMgr()->addView(this);
  StarsController::theModel()->addView(this);
  StageLayersMgr::theMgr()->addLayer(this);
  StageOperator::theOperator()->setUiFlights(this);
}

void StageUiLayer::onExit() {
  engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
  StageDataMgr::theMgr()->removeView(this);
  StarsController::theModel()->removeView(this);
  StageLayersMgr::theMgr()->removeLayer(this);
  StageOperator::theOperator()->removeUiFlights(this);
  // Drops a pending release of the erase block, so its callback does not run after the layer has
  // left the screen.
  unschedule(kEraseUnblockKey);
  engine::Node::onExit();
}

void StageUiLayer::showDialog(engine::Node* dialog) {
  // Accepts null so that callers can pass the result of a create call directly.
  if (dialog == nullptr) return;
  MainScene* scene = MainScene::existingScene();
  if (scene == nullptr) {
    ZS_LOG_WARN("StageUiLayer: no main scene to show a dialog on");
    return;
  }
  scene->showDialog(dialog);
}

void StageUiLayer::showPanel(int kind, int arg) {
  // Does nothing without a main scene. It uses no member of the layer, which lets the result
  // callbacks call it without holding one.
  if (MainScene* scene = MainScene::existingScene()) scene->showPanel(kind, arg, true);
}
