// Title bars: profile numbers with a bump, strength countdown, buy and home buttons, and the thief tap.
#include "economy/title_panel.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/main_scene.h"
#include "app/panel_registry.h"
#include "app/sound_mgr.h"
#include "economy/thief_model.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "ui/ui_layout.h"

namespace {

// These reach PackageDialog::create through the dialog registry as its index.
constexpr int kStrengthPackage = 0;
constexpr int kDiamondPackage = 1;
// Pale gold: reads on the dark bar and sits apart from the white captions.
constexpr engine::Color3B kCountdownColor(255, 236, 150);

engine::TouchDispatcher* touches() { return engine::Director::getInstance()->getTouchDispatcher(); }

// The bump lasts half a second: up to 1.5, down to 0.8, then back to 1.0, so the label ends at its
// normal size.
engine::Action* getScaleAction() {
  return engine::Sequence::create(engine::ScaleTo::create(0.15f, 1.5f), engine::ScaleTo::create(0.25f, 0.8f),
                                  engine::ScaleTo::create(0.1f, 1.0f));
}

// An id that is missing from the layout, or that is not a menu item, is skipped without a message.
void bindButton(UiLayout* layout, int id, std::function<void()> handler) {
  if (auto* item = dynamic_cast<engine::MenuItem*>(layout->getChildById(id))) {
    item->setCallback([handler = std::move(handler)](engine::Ref*) { handler(); });
  }
}

// The scene is checked before the dialog is created, so no dialog is built when there is nothing
// to show it.
void showDialogNamed(const char* name, int arg) {
  MainScene* scene = MainScene::existingScene();
  if (!scene) return;
  if (engine::Node* dialog = PanelRegistry::createDialog(name, arg)) scene->showDialog(dialog);
}

}  // namespace

TitlePanel* TitlePanel::create(int priority) { return engine::createAndInit<TitlePanel>(priority); }

TitlePanel::~TitlePanel() {
  // Normally undone by onExit; a bar destroyed without leaving the screen must not stay registered.
  touches()->removeDelegate(this);
  UserInfo::theInfo()->removeView(this);
  MsgNotifier::theModel()->removeView(this);
}

// Both thieves start hidden; setTopThief or setBottomThief later picks the bar that may show one.
// Registration with the models and the touch dispatcher waits for onEnter.
bool TitlePanel::init(int priority) {
  if (!engine::Node::init()) return false;
  touchPriority = priority;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  setContentSize(win);

  topLayout = UiLayout::create(kTopLayoutFile);
  topLayout->setMenuTouchPriority(touchPriority);
  // Anchored by its top-left corner at the window's height, the bar hangs from the top edge
  // whatever the screen height.
  topLayout->setAnchorPoint({0.f, 1.f});
  topLayout->setPosition(0.f, win.height);
  addChild(topLayout);

  bottomLayout = UiLayout::create(kBottomLayoutFile);
  bottomLayout->setMenuTouchPriority(touchPriority);
  bottomLayout->setAnchorPoint({0.f, 0.f});
  bottomLayout->setPosition(0.f, 0.f);
  addChild(bottomLayout);

  bindButton(topLayout, kBuyStrengthId, [this] { toBuyStrength(); });
  bindButton(topLayout, kBuyDiamondId, [this] { toBuyDiamond(); });
  UserInfo* info = UserInfo::theInfo();
  // The first values appear without the bump, which is kept for changes.
  showNumber(kStrengthLabelId, info->getStrength(), false);
  showNumber(kFoodLabelId, info->getFood(), false);
  showNumber(kDiamondLabelId, info->getDiamond(), false);
  if (engine::Node* thief = topLayout->getChildById(kTopThiefId)) thief->setVisible(false);
  if (engine::Node* countdown = topLayout->getChildById(kCountdownId)) {
    // Stays hidden until a tick reports at least one second of waiting.
    countdown->setVisible(false);
    if (auto* label = dynamic_cast<engine::LabelTTF*>(countdown)) label->setColor(kCountdownColor);
  }

  bindButton(bottomLayout, kBackButtonId, [this] { toMainMenu(); });
  if (engine::Node* thief = bottomLayout->getChildById(kBottomThiefId)) thief->setVisible(false);
  return true;
}

void TitlePanel::onEnter() {
  engine::Node::onEnter();
  UserInfo::theInfo()->addView(this);
  MsgNotifier::theModel()->addView(this);
  touches()->addTargetedDelegate(this, touchPriority, true);
}

// Undoes onEnter in reverse, before the base class leaves the scene, so a bar that is off screen
// gets no notices or touches.
void TitlePanel::onExit() {
  touches()->removeDelegate(this);
  MsgNotifier::theModel()->removeView(this);
  UserInfo::theInfo()->removeView(this);
  engine::Node::onExit();
}

void TitlePanel::showNumber(int labelId, int value, bool bump) {
  engine::Node* label = topLayout->getChildById(labelId);
  if (!label) return;
  UiLayout::setWidgetText(label, std::to_string(value));
  if (bump) {
    // A change that arrives during a bump would otherwise start from a half-scaled label, with two
    // actions competing for its scale.
    label->stopAllActions();
    label->setScale(1.0f);
    label->runAction(getScaleAction());
  }
}

// UserInfo stores the value before it notifies, so the getter already returns the new amount. It
// notifies for an equal value too, so the label may bump without a visible change.
void TitlePanel::onDiamondChanged() { showNumber(kDiamondLabelId, UserInfo::theInfo()->getDiamond(), true); }

void TitlePanel::onFoodChanged() { showNumber(kFoodLabelId, UserInfo::theInfo()->getFood(), true); }

void TitlePanel::onStrengthChanged() { showNumber(kStrengthLabelId, UserInfo::theInfo()->getStrength(), true); }

void TitlePanel::onStrengthLeftTimeChanged(int seconds) {
  engine::Node* countdown = topLayout->getChildById(kCountdownId);
  if (!countdown) return;
  if (seconds < 1) {
    countdown->setVisible(false);
    return;
  }
  char text[32];
  // Minutes are not split into hours: 125 seconds give "02 : 05" and 3725 give "62 : 05".
  std::snprintf(text, sizeof text, "%02d : %02d", seconds / 60, seconds % 60);
  UiLayout::setWidgetText(countdown, text);
  countdown->setVisible(true);
}

// Showing is tried at once, because a panel opened while the thief is already out would otherwise
// wait for a notice that has already been sent.
void TitlePanel::setTopThief(int place) {
  thiefNode = topLayout->getChildById(kTopThiefId);
  thiefPlace = place;
  onThiefShowUp();
}

void TitlePanel::setBottomThief(int place) {
  thiefNode = bottomLayout->getChildById(kBottomThiefId);
  thiefPlace = place;
  onThiefShowUp();
}

// The notice goes to the registered bars whatever their panel, so the place check decides which
// one reacts. Opacity drops to 0 first so that the one-second fade starts from nothing; the thief
// can be tapped while it fades in.
void TitlePanel::onThiefShowUp() {
  if (!thiefNode || !ThiefModel::theModel()->isThisPanel(thiefPlace)) return;
  thiefNode->setVisible(true);
  thiefNode->setOpacity(0);
  thiefNode->runAction(engine::FadeIn::create(1.0f));
}

void TitlePanel::onThiefDisappear() {
  if (thiefNode) thiefNode->setVisible(false);
}

void TitlePanel::setUiVisible(int group, bool visible) {
  UiLayout* layout = topLayout;
  std::vector<int> ids;
  switch (group) {
    // Id 9 here and id 6 in the diamond group are the buy buttons, so they hide and show with
    // their group.
    case kGroupStrength: ids = {7, 8, 9, 10}; break;
    case kGroupFood: ids = {1, 2, 12}; break;
    case kGroupDiamond: ids = {4, 5, 6, 11}; break;
    case kGroupBack: layout = bottomLayout; ids = {kBackButtonId}; break;
    default: return;
  }
  for (int id : ids) {
    if (engine::Node* node = layout->getChildById(id)) node->setVisible(visible);
  }
}

engine::Vec2 TitlePanel::getWidgetPos(int which) const {
  engine::Node* node = nullptr;
  switch (which) {
    case kGroupStrength: node = topLayout->getChildById(8); break;
    case kGroupFood: node = topLayout->getChildById(2); break;
    case kGroupDiamond: node = topLayout->getChildById(5); break;
    case kGroupBack: node = bottomLayout->getChildById(kBackButtonId); break;
    default: break;
  }
  // A missing widget gives (0, 0) as well, so callers can't tell it from a widget at the origin.
  if (!node || !node->getParent()) return engine::Vec2();
  return node->getParent()->convertToWorldSpace(node->getPosition());
}

bool TitlePanel::onTouchBegan(engine::Touch* touch, engine::Event*) {
  engine::Node* candidates[] = {topLayout->getChildById(kTopThiefId), bottomLayout->getChildById(kBottomThiefId)};
  for (engine::Node* thief : candidates) {
    if (!thief || !thief->isVisible() || !thief->getParent()) continue;
    // The bounding box is in the parent's coordinates, so the touch is converted to the parent's
    // space, not to the thief's own.
    const engine::Vec2 local = thief->getParent()->convertToNodeSpace(touch->getLocation());
    if (!thief->getBoundingBox().containsPoint(local)) continue;
    SoundMgr::theMgr()->playEffect(0);
    if (auto* sprite = dynamic_cast<engine::Sprite*>(thief)) sprite->initWithFile(kThiefCaughtPicture);
    // The tap itself pays nothing: the reward comes from ThiefModel::triggerThief once the dialog
    // is confirmed.
    showDialogNamed(kThiefDialog, 0);
    return true;
  }
  return false;
}

void TitlePanel::toBuyStrength() {
  SoundMgr::theMgr()->playEffect(0);
  showDialogNamed(kPackageDialog, kStrengthPackage);
}

void TitlePanel::toBuyDiamond() {
  SoundMgr::theMgr()->playEffect(0);
  showDialogNamed(kPackageDialog, kDiamondPackage);
}

void TitlePanel::toMainMenu() {
  SoundMgr::theMgr()->playEffect(0);
  if (MainScene* scene = MainScene::existingScene()) scene->showPanel(kPanelMainMenu, 0, true);
}
