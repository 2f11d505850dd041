// The pre-stage panel (see pre_stage_scene.h).
#include "pet/pre_stage_scene.h"

#include <string>
#include <vector>

#include "app/panel_registry.h"
#include "economy/game_back_end_state.h"
#include "economy/my_purchase.h"
#include "economy/title_panel.h"
#include "economy/user_info.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/nodes/sprite.h"
#include "guide/guide_mgr.h"
#include "pet/pet_manager.h"
#include "pet/pet_scene_support.h"
#include "pet/pre_stage_model.h"
#include "pet/pre_stage_pet_slot.h"
#include "stage/stage_data_mgr.h"
#include "stage/stage_target.h"
#include "stage/stars_controller.h"
#include "stage_view/stage_target_view.h"
#include "storage/common_util.h"
#include "ui/action_runner.h"
#include "ui/empty_box.h"
#include "ui/no_touch_layer.h"
#include "ui/ui_layout.h"

namespace {

// Prepares a stage: shows its targets and steps, lets the player choose up to four pets and takes
// strength to start. init resets the selection and the stage data before fillMainLayout builds the
// slots and target views from them. A press on start runs a fixed chain, from onStartClicked
// through flyStrengthToStart to startStage, which hands the pets over and opens the stage panel.
// Touches are blocked once the strength is paid.
constexpr int kNoTouchZ = 100;
constexpr int kFlyingZ = 50;
constexpr int kNoTouchKey = 0;

}  // namespace

PreStageScene* PreStageScene::create() { return engine::createAndInit<PreStageScene>(); }

bool PreStageScene::init() {
  if (!BasePanel::init()) return false;
  // Must come before the slots exist, since their init claims pets in this selection and a later
  // reset would drop them.
  PreStageModel::theModel()->init();
  // Must precede fillMainLayout, which reads the targets from this controller.
  StarsController::theModel()->resetStage(0);
  setContentSize(engine::Director::getInstance()->getWinSize());

  mainLayout = addCentredLayout(kMainLayoutFile);
  fillMainLayout();

  titlePanel = TitlePanel::create(touchPriority);
  titlePanel->setBottomThief(1);
  addChild(titlePanel);

  bottomLayout = UiLayout::create(kBottomLayoutFile);
  bottomLayout->setMenuTouchPriority(touchPriority);
  addChild(bottomLayout);
  if (engine::MenuItem* start = pet_screens::bindButton(bottomLayout, kStartButtonId, [this] { onStartClicked(); })) {
    start->runAction(CommonUtil::getRepeatScaleAction(0.8f, 0.6f, 0.4f));
  }

  TitlePanel* title = titlePanel;
  GuideMgr::theMgr()->startGuide(kGuideStart, [title] { title->setUiVisible(TitlePanel::kGroupBack, false); });
  return true;
}

void PreStageScene::fillMainLayout() {
  // The pets of the previous stage fill the slots in order; the rest stay empty.
  const std::vector<int>& previous = PetManager::petMgr()->getCurPets();
  for (int i = 0; i < kSlotCount; ++i) {
    // With previous pets {3, 7} the slots get 3, 7, 0, 0; pets past the fourth are ignored.
    const int petId = i < static_cast<int>(previous.size()) ? previous[i] : 0;
    slots[i] = PreStagePetSlot::create(petId);
    if (auto* box = dynamic_cast<EmptyBox*>(mainLayout->getChildById(kFirstSlotBoxId + i))) {
      box->setNode(slots[i]);
    } else {
      // Kept on the layout all the same: the selection still needs all four slots.
      ZS_LOG_WARN("PreStageScene: %s has no slot box %d", kMainLayoutFile, kFirstSlotBoxId + i);
      mainLayout->addChild(slots[i]);
    }
  }

  const std::vector<EraseStarsData> targets = StarsController::theModel()->target.getEraseStarsLeft();
  // Targets beyond the three boxes are not shown, and with fewer the spare boxes are left as the
  // layout has them.
  for (int i = 0; i < kTargetBoxCount && i < static_cast<int>(targets.size()); ++i) {
    auto* box = dynamic_cast<EmptyBox*>(mainLayout->getChildById(kFirstTargetBoxId + i));
    engine::Node* view = StageTargetView::create(targets[i]);
    if (box && view) box->setNode(view);
  }

  UiLayout::setWidgetText(mainLayout->getChildById(kStepsLabelId), std::to_string(StageDataMgr::theMgr()->getLeftSteps()));
  UiLayout::setWidgetText(mainLayout->getChildById(kStageLabelId), std::to_string(StageDataMgr::theMgr()->curStage));
}

PreStagePetSlot* PreStageScene::getSlot(int index) const {
  return index >= 0 && index < kSlotCount ? slots[index] : nullptr;
}

void PreStageScene::onStartClicked() {
  pet_screens::playClick();
  // A refusal leaves the panel open and touchable, so start can be pressed again.
  if (!UserInfo::theInfo()->consumeStrength()) {
    ZS_LOG("not enough strength");
    MyPurchase::sharedPurchase()->showToast(kNoStrengthToast);
    pet_screens::showPackageDialog(kStrengthPackage);
    return;
  }
  if (!noTouchLayer) {
    noTouchLayer = NoTouchLayer::create();
    addChild(noTouchLayer, kNoTouchZ);
  }
  // Shut before the flight begins: a second tap on start would spend strength again and queue
  // another startStage.
  noTouchLayer->setCanTouch(false, kNoTouchKey);
  flyStrengthToStart();
}

void PreStageScene::flyStrengthToStart() {
  engine::Sprite* strength = engine::Sprite::create(kFlyingStrengthImage);
  strength->setPosition(convertToNodeSpace(titlePanel->getWidgetPos(TitlePanel::kGroupStrength)));
  addChild(strength, kFlyingZ);

  // Without a target widget the sprite stays where it is, but the move still lasts its full second
  // and the stage starts all the same.
  engine::Vec2 target = strength->getPosition();
  if (engine::Node* end = bottomLayout->getChildById(kStrengthTargetId)) {
    engine::Node* parent = end->getParent() ? end->getParent() : bottomLayout;
    // getPosition is relative to the widget's parent, so it goes through world space into this
    // panel's space, where the sprite lives.
    target = convertToNodeSpace(parent->convertToWorldSpace(end->getPosition()));
  }
  strength->runAction(engine::Sequence::create(
      engine::EaseExponentialInOut::create(engine::MoveTo::create(kStrengthFlyTime, target)),
      FunctionAction::create([this] { startStage(); })));
}

void PreStageScene::startStage() {
  // Opening the stage replaces this panel, and the sprite whose action called us goes with it.
  engine::RefPtr<PreStageScene> keep(this);
  // Done before the stage panel opens, so the stage finds the new pets in place.
  PreStageModel::theModel()->confirmCurPets();
  pet_screens::showPanel(kPanelStage, 0);
  GameBackEndState::theModel()->recordStageStart();
}

// confirmCurPets is not called on this way out, so the choice made here does not become the
// stage's pets.
void PreStageScene::onBackKeyTouched() { pet_screens::showPanel(kPanelMainMenu, 0); }
