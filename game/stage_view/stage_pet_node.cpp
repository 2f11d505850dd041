// A pet in the stage's top bar or on the mask (see stage_pet_node.h).
#include "stage_view/stage_pet_node.h"

#include <string>

#include "engine/core/director.h"
#include "engine/nodes/armature.h"
#include "engine/nodes/armature_data_manager.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/sprite.h"
#include "pet/pet_entity.h"
#include "pet/pet_manager.h"
#include "stage_view/stage_pet_skill_icon_progress.h"
#include "stage_view/view_factory.h"
#include "storage/data_manager.h"
#include "ui/empty_box.h"
#include "ui/layout_document.h"
#include "ui/ui_layout.h"

namespace {

// Builds one pet's view from two layouts and connects it to the touch dispatcher and the stars
// controller. The constructor looks the pet up once; init then fills the layout with the figure,
// the skill icon and a state display that starts hidden. While the node is on stage, a tap runs
// the click callback and, if the energy is still full afterwards, one jump, and a change of the
// designated star colour updates the state display. An unknown pet id leaves pet null, and the
// methods that use the pet test for that.
constexpr const char* kLayoutFile = "layout/stage_pet_node.xml";
constexpr const char* kStateLayoutFile = "layout/stage_pet_node_state.xml";
constexpr const char* kStandMovement = "standby";
constexpr const char* kHappyMovement = "move";
constexpr int kLoopForever = 1;

engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }

// Walks up to the root, because isVisible reports a node's own flag: a pet inside a hidden parent
// still has its own flag set.
bool shownOnScreen(const engine::Node* node) {
  for (; node != nullptr; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

}  // namespace

StagePetNode::StagePetNode(int id, int priority)
    : petId(id), touchPriority(priority), pet(PetManager::petMgr()->getPetById(id)) {}

StagePetNode::~StagePetNode() {
  // Repeats the removals of onExit, so that neither list keeps a raw pointer to a destroyed node.
  touches()->removeDelegate(this);
  StarsController::theModel()->removeView(this);
}

StagePetNode* StagePetNode::create(int petId, int touchPriority) {
  return stage_view::initAndAutorelease(new StagePetNode(petId, touchPriority));
}

bool StagePetNode::init() {
  if (!engine::Node::init()) return false;
  layout = UiLayout::create(kLayoutFile);
  addChild(layout);
  initLayout();
  setContentSize(layout->getContentSize());
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  return true;
}

void StagePetNode::initLayout() {
  stateLayout = UiLayout::create(kStateLayoutFile);
  // A layout without this box still gets the state display, hung on its root instead; the skill
  // icon below follows the same pattern.
  if (auto* box = dynamic_cast<EmptyBox*>(layout->getChildById(kStateBoxWidget))) {
    box->setNode(stateLayout);
  } else {
    layout->addChild(stateLayout);
  }
  stateLayout->setVisible(false);

  armature = dynamic_cast<engine::Armature*>(layout->getChildById(kArmatureWidget));
  if (armature != nullptr && pet != nullptr) {
    const std::string& file = pet->getPetData().animationFile;
    // The file is registered before init, which finds the armature by the name derived from that
    // file.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
    armature->init(layoutArmatureName(file));
    armature->getAnimation()->play(kStandMovement);
  }

  if (pet == nullptr) return;
  skillIcon = StagePetSkillIconProgress::create(petId);
  if (auto* box = dynamic_cast<EmptyBox*>(layout->getChildById(kSkillIconWidget))) {
    box->setNode(skillIcon);
  } else {
    layout->addChild(skillIcon);
  }
}

bool StagePetNode::isInside(const engine::Vec2& worldPoint) const {
  // Node space takes the position and scale of the node and its parents into account, and there
  // the box starts at (0, 0) whatever the anchor point.
  const engine::Vec2 local = convertToNodeSpace(worldPoint);
  const engine::Size& size = getContentSize();
  return engine::Rect(0.f, 0.f, size.width, size.height).containsPoint(local);
}

void StagePetNode::playHappyAction(bool repeat) {
  if (armature == nullptr) return;
  engine::ArmatureAnimation* animation = armature->getAnimation();
  if (repeat) {
    // An earlier single jump may have left its handler set, and that would end the loop at the
    // next movement event.
    animation->setMovementEventCallFunc(nullptr);
    animation->play(kHappyMovement, -1, -1, kLoopForever);
    return;
  }
  animation->play(kHappyMovement);
  // One jump, then back to standing.
  animation->setMovementEventCallFunc([](engine::Armature* a, engine::MovementEventType, const std::string&) {
    // Cleared before standby starts, so that events of the standing movement do not run this
    // handler again.
    a->getAnimation()->setMovementEventCallFunc(nullptr);
    a->getAnimation()->play(kStandMovement);
  });
}

int StagePetNode::getColor() const { return pet == nullptr ? 0 : pet->getPetData().color; }

void StagePetNode::onDesignatedStarChanged(int, int color, int rounds) {
  if (pet == nullptr || pet->getPetData().kind != kDesignatingPetKind) return;
  // With 3 rounds left the display is shown and its label reads ";3"; at 0 it is hidden again.
  if (rounds < 1) {
    stateLayout->setVisible(false);
    return;
  }
  stateLayout->setVisible(true);
  if (auto* star = dynamic_cast<engine::Sprite*>(stateLayout->getChildById(kStateStarWidget)))
    star->initWithFile(DataManager::GetSelf()->getStarsColorConfig(color).starImage);
  if (auto* turns = dynamic_cast<engine::LabelAtlas*>(stateLayout->getChildById(kStateTurnsWidget)))
    turns->setString(";" + std::to_string(rounds));
}

void StagePetNode::onEnter() {
  engine::Node::onEnter();
  StarsController::theModel()->addView(this);
  touches()->addTargetedDelegate(this, touchPriority, true);
}

void StagePetNode::onExit() {
  touches()->removeDelegate(this);
  StarsController::theModel()->removeView(this);
  engine::Node::onExit();
}

bool StagePetNode::onTouchBegan(engine::Touch* touch, engine::Event*) {
  // A hidden pet (its copy is up on the mask) cannot be tapped.
  if (!shownOnScreen(this) || !isInside(touch->getLocation())) return false;
  // The callback may end the mask this copy lives on.
  const engine::RefPtr<StagePetNode> keepAlive(this);
  if (clickCallback) clickCallback(petId);
  // A skill used by the callback has emptied the energy: no jump then.
  if (pet != nullptr && pet->isEnergyFull()) playHappyAction(false);
  // Claimed even when the pet is not charged; as onEnter registers with swallowing on, the tap
  // does not reach delegates behind the pet.
  return true;
}
