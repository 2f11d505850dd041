// The pet screen (see pet_scene.h).
#include "pet/pet_scene.h"

#include <algorithm>
#include <span>
#include <string>

#include "app/panel_registry.h"
#include "economy/game_data_analysis.h"
#include "economy/my_purchase.h"
#include "economy/package_model.h"
#include "economy/title_panel.h"
#include "economy/user_info.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/sprite.h"
#include "engine/render/texture_cache.h"
#include "guide/guide_mgr.h"
#include "pet/pet_manager.h"
#include "pet/pet_scene_support.h"
#include "pet/pet_skill_icon.h"
#include "pet/pet_view.h"
#include "pet/pre_stage_scene.h"
#include "storage/data_manager.h"
#include "ui/empty_box.h"
#include "ui/ui_layout.h"

namespace {

// Shows one colour page of pets at a time, with one pet of that page in the middle. init loads
// three layouts, binds their buttons and opens the page held in the static curColor; from then on
// curColor and index together name the shown pet. Colour buttons and arrows change these two
// first, hand a fresh PetView to the mover and then call refresh, which redraws the info, price
// and red dots. Buying and upgrading keep the page and position and redraw through the same
// refresh. The screen is added to PetManager's views in onEnter and removed in onExit, and
// onNewPetAdd rebuilds the pages.
constexpr int kPetViewZ = -1;
constexpr int kRedDotZ = 10;
constexpr float kRedDotScale = 0.7f;
constexpr float kChosenColorScale = 1.2f;
constexpr int kRed = 1;
// The level digits lie in one row of ten glyphs, so a picture 300 wide gives cells of 30.
constexpr int kLevelGlyphs = 10;
constexpr const char* kUpgradeCoolDownKey = "upgrade_cool_down";
// Main-layout widgets without a use of their own: the frame around the colour row and the row's captions.
constexpr int kInfoFrameId = 1;
constexpr int kLevelCaptionId = 30;
constexpr int kSkillCaptionId = 31;
// Main-layout widgets drawn with the colour row: its frame and the pet's info row under it.
constexpr int kWithColourRowIds[] = {kInfoFrameId,    PetScene::kColorImageId, PetScene::kPortraitId,
                                     kLevelCaptionId, PetScene::kLevelLabelId, kSkillCaptionId,
                                     PetScene::kSkillIconBoxId, PetScene::kSkillPowerId};
// The pet's places and the arrows beside it, between the info row and the price area.
constexpr int kBetweenIds[] = {PetScene::kLeftPosId, PetScene::kCenterPosId, PetScene::kRightPosId, PetScene::kPrevId,
                               PetScene::kNextId};

// The shift is relative to where the widgets stand, so a second call with the same ids would move
// them again. Ids the layout lacks are skipped.
void moveWidgets(UiLayout* layout, std::span<const int> ids, float dy) {
  for (int id : ids) {
    if (engine::Node* node = layout->getChildById(id)) node->setPositionY(node->getPositionY() + dy);
  }
}

// One round takes 0.5 + 0.6 + 0.4 = 1.5 seconds and ends at scale 1.0, so the next round starts
// without a jump. It runs until the node's actions are stopped.
engine::Action* upgradePulse() {
  return engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(0.5f, 1.06f), engine::ScaleTo::create(0.6f, 0.93f), engine::ScaleTo::create(0.4f, 1.0f)));
}

// An id without a pet counts as not upgradable, so callers need no check of their own. The same
// function serves as the predicate for whole colour pages.
bool canUpgrade(int petId) {
  const PetEntity* pet = PetManager::petMgr()->getPetById(petId);
  return pet && pet->canUpgrade();
}

void offerDiamonds() {
  pet_screens::showPackageDialog(PetScene::kDiamondPackage);
  MyPurchase::sharedPurchase()->showToast(PetScene::kNoDiamondToast);
}

}  // namespace

int PetScene::curColor = 0;

// Ownership is tested first, so a pet that is owned gets the upgrade button even if it is also the
// package pet or on the not-for-sale list. A package pet on that list counts as not for sale.
int parsePetType(int petId) {
  if (PetManager::petMgr()->ownedThisPet(petId)) return kPetOwned;
  const PetPurchaseConfig& sale = DataManager::GetSelf()->getPetPurchaseConfig();
  if (std::find(sale.notForSalePetIds.begin(), sale.notForSalePetIds.end(), petId) != sale.notForSalePetIds.end()) {
    return kPetNotForSale;
  }
  if (petId == sale.packagePetId) return kPetInPackage;
  return kPetForDiamonds;
}

void registerPetPanels() {
  // The panel's argument becomes the screen's `from` value, which later decides where going back
  // leads; the pre-stage screen ignores its argument.
  PanelRegistry::add(kPanelPets, [](int from) -> BasePanel* { return PetScene::create(from); });
  PanelRegistry::add(kPanelPreStage, [](int) -> BasePanel* { return PreStageScene::create(); });
}

PetScene* PetScene::create(int fromWhere) { return engine::createAndInit<PetScene>(fromWhere); }

// Repeats the removal done in onExit, so a screen destroyed without leaving first does not stay
// behind as a dangling view in the manager.
PetScene::~PetScene() { PetManager::petMgr()->removeView(this); }

bool PetScene::init(int fromWhere) {
  if (!BasePanel::init()) return false;
  from = fromWhere;
  // The pages must be filled before selectColor below, which takes the first pet from them.
  buildPetsByColor();
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  setContentSize(win);

  titlePanel = TitlePanel::create(touchPriority);
  titlePanel->setUiVisible(TitlePanel::kGroupBack, false);
  titlePanel->setTopThief(2);
  addChild(titlePanel);

  mainLayout = addCentredLayout(kMainLayoutFile);
  emptyLayout = UiLayout::create(kEmptyLayoutFile);
  emptyLayout->setAnchorPoint({0.5f, 0.5f});
  emptyLayout->setPosition(win.width / 2, win.height / 2);
  addChild(emptyLayout);
  bottomLayout = UiLayout::create(kBottomLayoutFile);
  bottomLayout->setMenuTouchPriority(touchPriority);
  bottomLayout->setAnchorPoint({0.f, 0.f});
  const engine::Vec2 visibleOrigin = engine::Director::getInstance()->getVisibleOrigin();
  // Placed at the visible origin rather than at 0, 0, so the row stays on the visible lower left
  // corner when the view crops the design area.
  bottomLayout->setPosition(visibleOrigin.x, visibleOrigin.y);
  addChild(bottomLayout);
  // Needs both layouts in their final places, because it compares their lower edges, and must come
  // before mover.init, which copies the shifted positions of the pet's places.
  followColourRow();

  pet_screens::bindButton(mainLayout, kPrevId, [this] { onPrev(); });
  pet_screens::bindButton(mainLayout, kNextId, [this] { onNext(); });
  pet_screens::bindButton(mainLayout, kUpgradeId, [this] { onUpgrade(); });
  pet_screens::bindButton(mainLayout, kBuyId, [this] { onBuy(); });
  pet_screens::bindButton(mainLayout, kPackageBuyId, [this] { onBuy(); });
  pet_screens::bindButton(bottomLayout, kBackId, [this] { onBack(); });
  // Colours count from 1 and entry 0 of the id table is only a filler. The colour is captured by
  // value, so each handler keeps its own: colour 1 is bound to button id 5, colour 5 to id 6.
  for (int color = 1; color <= kColorCount; ++color) {
    pet_screens::bindButton(bottomLayout, kColorButtonIds[color], [this, color] { onColorButton(color); });
  }
  // The pet views are children of this screen, not of the main layout, so the three places are
  // converted into the screen's space.
  mover.init(toScreen(mainLayout, kLeftPosId), toScreen(mainLayout, kCenterPosId), toScreen(mainLayout, kRightPosId));

  // Without a remembered page the screen opens on the colour of the first owned pet, or on red
  // when nothing is owned or that id has no pet.
  if (curColor == 0) {
    const std::vector<int> owned = PetManager::petMgr()->getOwnedPetIds();
    const PetEntity* first = owned.empty() ? nullptr : PetManager::petMgr()->getPetById(owned.front());
    curColor = first ? first->getPetData().color : kRed;
  }
  // Must exist before selectColor, whose refresh empties and refills it. A node of its own lets
  // the dots be cleared together and lie above the layouts.
  redDots = engine::Node::create();
  addChild(redDots, kRedDotZ);
  selectColor(curColor);
  GuideMgr::theMgr()->startGuide(kGuideOpen, [this] { toGuidePage(); });
  return true;
}

void PetScene::onEnter() {
  BasePanel::onEnter();
  PetManager::petMgr()->addView(this);
}

void PetScene::onExit() {
  PetManager::petMgr()->removeView(this);
  BasePanel::onExit();
}

// Starts from an empty map because onNewPetAdd calls it again; without the clear each pet would be
// listed twice. Within a colour the pets keep the order of the opening ids, and ids without a pet
// are dropped. Opening ids 1, 4, 2 with 1 and 2 red give the red page 1, 2.
void PetScene::buildPetsByColor() {
  petsByColor.clear();
  for (int id : DataManager::GetSelf()->getOpeningPetIds()) {
    const PetEntity* pet = PetManager::petMgr()->getPetById(id);
    if (pet) petsByColor[pet->getPetData().color].push_back(id);
  }
}

// Returns a reference, so a colour without pets gets a static empty list that outlives the call.
// Don't hold the reference across buildPetsByColor, which clears the map.
const std::vector<int>& PetScene::getPetsOfColor(int color) const {
  static const std::vector<int> none;
  auto it = petsByColor.find(color);
  return it == petsByColor.end() ? none : it->second;
}

// The range check also covers an empty page, where index is 0 and the size is 0. Callers take 0 to
// mean no pet.
int PetScene::getShownPetId() const {
  const std::vector<int>& pets = getPetsOfColor(curColor);
  return index >= 0 && index < static_cast<int>(pets.size()) ? pets[index] : 0;
}

void PetScene::followColourRow() {
  // The colour row keeps its height above the bottom edge (the tutorial points there), while the main layout
  // is centred, so on a taller or shorter screen than 480 x 800 the two drift apart by half the difference
  // and the info row runs into the colour buttons. The frame and info row drawn with the colour row follow
  // it; the pet and its arrows go half as far, staying midway between them and the centred price area, which
  // keeps the upgrade button where its tutorial step points. 480 x 800 stays exactly as drawn.
  const float drift = mainLayout->getBoundingBox().getMinY() - bottomLayout->getBoundingBox().getMinY();
  // With the main layout's lower edge at 50 and the bottom layout's at 0, drift is 50: the info
  // row goes down by 50, the pet and its arrows by 25. A negative drift moves them up.
  moveWidgets(mainLayout, kWithColourRowIds, -drift);
  moveWidgets(mainLayout, kBetweenIds, -drift / 2);
}

// A widget's position is relative to its own parent, so it goes through world space into this
// screen's space. A missing layout or widget gives the middle of the screen.
engine::Vec2 PetScene::toScreen(UiLayout* layout, int id) const {
  engine::Node* node = layout ? layout->getChildById(id) : nullptr;
  if (!node || !node->getParent()) return engine::Vec2(getContentSize().width / 2, getContentSize().height / 2);
  return convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
}

void PetScene::onColorButton(int color) {
  pet_screens::playClick();
  selectColor(color);
}

void PetScene::toGuidePage() { selectColor(kRed); }

// Choosing the colour already shown also goes back to its first pet.
void PetScene::selectColor(int color) {
  for (int c = 1; c <= kColorCount; ++c) {
    if (engine::Node* button = bottomLayout->getChildById(kColorButtonIds[c])) {
      button->setScale(c == color ? kChosenColorScale : 1.0f);
    }
  }
  // Both values must be set before refresh, which finds the shown pet through them.
  index = 0;
  curColor = color;
  // The old figure goes at once, without a slide, and also when the new page is empty and nothing
  // takes its place.
  mover.clearNodes();
  const std::vector<int>& pets = getPetsOfColor(color);
  if (!pets.empty()) {
    PetView* view = PetView::create(pets.front());
    // The negative z order draws the figure behind the layouts.
    addChild(view, kPetViewZ);
    mover.setCenterNode(view);
  }
  refresh();
  GuideMgr::theMgr()->endGuide(kGuidePage, 0);
  GuideMgr::theMgr()->startGuide(kGuidePage);
}

void PetScene::onPrev() {
  pet_screens::playClick();
  // refresh hides this arrow on the first pet; the check keeps index from reaching -1 however the
  // handler is called.
  if (index <= 0) return;
  // index moves first because getShownPetId reads it for the new view.
  --index;
  PetView* view = PetView::create(getShownPetId());
  addChild(view, kPetViewZ);
  mover.moveLeft(view);
  refresh();
}

void PetScene::onNext() {
  pet_screens::playClick();
  // The size is cast to int before 1 is taken off: an empty page gives -1 and returns here, where
  // an unsigned size would wrap to a huge number.
  if (index >= static_cast<int>(getPetsOfColor(curColor).size()) - 1) return;
  ++index;
  PetView* view = PetView::create(getShownPetId());
  addChild(view, kPetViewZ);
  mover.moveRight(view);
  refresh();
}

void PetScene::refresh() {
  const int count = static_cast<int>(getPetsOfColor(curColor).size());
  mainLayout->setVisible(count > 0);
  emptyLayout->setVisible(count == 0);
  const int petId = getShownPetId();
  // On an empty page the old info stays in the hidden main layout, while the steps below still run
  // and clear the arrows, prices and dots.
  if (petId != 0) refreshPetInfo(petId);
  pet_screens::setWidgetVisible(mainLayout, kPrevId, index >= 1);
  pet_screens::setWidgetVisible(mainLayout, kNextId, index < count - 1);
  refreshPrice(petId);
  refreshRedDots();
}

void PetScene::refreshPetInfo(int petId) {
  const PetEntity* pet = PetManager::petMgr()->getPetById(petId);
  if (!pet) return;
  const PetData& data = pet->getPetData();
  const PetColorConfig& color = DataManager::GetSelf()->getPetColorConfig(data.color);
  pet_screens::setPicture(mainLayout->getChildById(kColorImageId), color.colorImage);
  pet_screens::setPicture(mainLayout->getChildById(kPortraitId), data.portraitImage);

  // The level digits take the colour's own digit picture, so the label is made anew.
  if (engine::Node* old = mainLayout->getChildById(kLevelLabelId); old && old->getParent() == mainLayout) {
    const auto digits = engine::TextureCache::instance().addImage(color.levelDigits);
    engine::LabelAtlas* level =
        engine::LabelAtlas::create(std::to_string(data.level), color.levelDigits,
                                   static_cast<unsigned>(digits->width() / kLevelGlyphs),
                                   static_cast<unsigned>(digits->height()), '0');
    // If the label can't be made, the old one stays in place with its old digits.
    if (level) {
      level->setAnchorPoint(old->getAnchorPoint());
      level->setPosition(old->getPosition());
      level->setScale(old->getScale());
      level->setVisible(old->isVisible());
      const int z = old->getZOrder();
      mainLayout->removeChild(old);
      // The new label takes over the id and z order, so the next refresh finds it as the old one.
      // Everything needed from the old label is read before its removal, which may free it.
      mainLayout->addChild(level, z, kLevelLabelId);
    }
  }
  pet_screens::setPicture(mainLayout->getChildById(kSkillDescId), data.skillDescImage);
  UiLayout::setWidgetText(mainLayout->getChildById(kSkillPowerId), std::to_string(data.skillPower));
  if (auto* box = dynamic_cast<EmptyBox*>(mainLayout->getChildById(kSkillIconBoxId))) {
    box->setNode(PetSkillIcon::create(petId));
  }
}

void PetScene::refreshPrice(int petId) {
  // Everything is hidden first, so each case below only turns on its own widgets and an early
  // return leaves no price or button from the pet shown before.
  for (int id : {kUpgradeId, kDiamondIconId, kPriceLabelId, kFoodIconId, kBuyId, kPackageMarkId, kPackageBuyId}) {
    pet_screens::setWidgetVisible(mainLayout, id, false);
  }
  const PetEntity* pet = petId ? PetManager::petMgr()->getPetById(petId) : nullptr;
  if (!pet) return;
  const PetData& data = pet->getPetData();
  switch (parsePetType(petId)) {
    case kPetOwned: {
      if (pet->isMaxLevel()) return;
      int cost = data.upgradeCost;
      if (UserInfo::theInfo()->getFood() >= cost) {
        pet_screens::setWidgetVisible(mainLayout, kFoodIconId, true);
      } else {
        // A table without an exchange rate cannot be paid in diamonds (the pet says so too).
        const int foodPerDiamond = DataManager::GetSelf()->getSystemConfig().foodPerDiamond;
        // The whole cost is turned into diamonds, not just the missing food. The division rounds
        // down: a cost of 510 at 20 food per diamond shows 25.
        cost = foodPerDiamond > 0 ? data.upgradeCost / foodPerDiamond : 0;
        pet_screens::setWidgetVisible(mainLayout, kDiamondIconId, true);
      }
      UiLayout::setWidgetText(mainLayout->getChildById(kPriceLabelId), std::to_string(cost));
      pet_screens::setWidgetVisible(mainLayout, kPriceLabelId, true);
      if (engine::Node* upgrade = mainLayout->getChildById(kUpgradeId)) {
        upgrade->setVisible(true);
        // refresh can run while the button is pulsing. Without the stop a second pulse would run
        // beside the first, and the scale is reset because the stop may fall in the middle of a
        // swing.
        upgrade->stopAllActions();
        upgrade->setScale(1.0f);
        upgrade->runAction(upgradePulse());
      }
      return;
    }
    case kPetInPackage:
      // When the package can't be bought, the pet is shown without any price or button.
      if (PackageModel::theModel()->canBuyPetPackage()) {
        pet_screens::setWidgetVisible(mainLayout, kPackageMarkId, true);
        pet_screens::setWidgetVisible(mainLayout, kPackageBuyId, true);
      }
      return;
    case kPetForDiamonds:
      pet_screens::setWidgetVisible(mainLayout, kDiamondIconId, true);
      UiLayout::setWidgetText(mainLayout->getChildById(kPriceLabelId), std::to_string(data.price));
      pet_screens::setWidgetVisible(mainLayout, kPriceLabelId, true);
      pet_screens::setWidgetVisible(mainLayout, kBuyId, true);
      return;
    default:
      return;
  }
}

void PetScene::refreshRedDots() {
  redDots->removeAllChildren();
  for (int color = 1; color <= kColorCount; ++color) {
    const std::vector<int>& pets = getPetsOfColor(color);
    // The open page marks its arrows and upgrade button instead of its colour button. With index
    // 2, an upgradable pet at position 0 puts a dot on the previous arrow; the shown pet counts
    // only for the upgrade button.
    if (color == curColor) {
      const int count = static_cast<int>(pets.size());
      bool before = false;
      bool after = false;
      for (int i = 0; i < count; ++i) {
        if (i < index) before = before || canUpgrade(pets[i]);
        if (i > index) after = after || canUpgrade(pets[i]);
      }
      if (before) addRedDot(mainLayout->getChildById(kPrevId));
      if (after) addRedDot(mainLayout->getChildById(kNextId));
      if (canUpgrade(getShownPetId())) addRedDot(mainLayout->getChildById(kUpgradeId));
    } else if (std::any_of(pets.begin(), pets.end(), canUpgrade)) {
      addRedDot(bottomLayout->getChildById(kColorButtonIds[color]));
    }
  }
}

void PetScene::addRedDot(engine::Node* button) {
  if (!button || !button->getParent()) return;
  engine::Sprite* dot = engine::Sprite::create(kRedDotImage);
  dot->setScale(kRedDotScale);
  // The dot belongs to redDots, not to the button, so the button's position is converted through
  // world space.
  const engine::Vec2 at = redDots->convertToNodeSpace(button->getParent()->convertToWorldSpace(button->getPosition()));
  const engine::Size& size = button->getContentSize();
  // Offset by 0.4 of the size, which is near the upper right corner of a button anchored at its
  // centre: 100 x 50 gives 40 right and 20 up.
  dot->setPosition(at.x + 0.4f * size.width, at.y + 0.4f * size.height);
  redDots->addChild(dot);
}

void PetScene::onUpgrade() {
  GuideMgr::theMgr()->endGuide(kGuideUpgrade, 0);
  GuideMgr::theMgr()->startGuide(kGuideUpgrade);
  pet_screens::playClick();
  PetEntity* pet = PetManager::petMgr()->getPetById(getShownPetId());
  // A pet that can be upgraded is upgraded and redrawn; one below the top level that can't be gets
  // the diamond offer; one at the top level gets neither.
  if (pet && pet->canUpgrade()) {
    pet->upgrade();
    refresh();
  } else if (pet && !pet->isMaxLevel()) {
    offerDiamonds();
  }
  // Kept on the screen rather than the button: a refresh stops the button's own actions.
  if (auto* button = dynamic_cast<engine::MenuItem*>(mainLayout->getChildById(kUpgradeId))) {
    // Disabled for 0.7 seconds after each tap, whatever its outcome, so a quick double tap doesn't
    // pay for two levels.
    button->setEnabled(false);
    scheduleOnce([button](float) { button->setEnabled(true); }, kUpgradeCoolDownKey, kUpgradeCoolDown);
  }
}

void PetScene::onBuy() {
  const int petId = getShownPetId();
  const PetEntity* pet = PetManager::petMgr()->getPetById(petId);
  if (!pet) return;
  // The sale state is worked out again at the tap. An owned or not-for-sale pet buys nothing and
  // only gets the page redrawn.
  switch (parsePetType(petId)) {
    case kPetInPackage:
      pet_screens::playClick();
      // The pet comes with the package's goods, and onNewPetAdd redraws the page.
      PackageModel::theModel()->buyPackage(kPetPackage, {});
      break;
    case kPetForDiamonds: {
      pet_screens::playClick();
      const int price = pet->getPetData().price;
      // The diamonds are taken first; the pet is added and the purchase recorded only if that
      // succeeded.
      if (UserInfo::theInfo()->consumeDiamond(price)) {
        PetManager::petMgr()->addNewPet(petId);
        GameDataAnalysis::theModel()->consumeDiamond(GameDataAnalysis::kPetPurchase, petId, price);
      } else {
        offerDiamonds();
      }
      break;
    }
    default:
      break;
  }
  refresh();
}

// curColor and index stay as they are, so the player remains on the same page while its price area
// changes to the new state.
void PetScene::onNewPetAdd() {
  buildPetsByColor();
  refresh();
}

void PetScene::onBack() {
  pet_screens::playClick();
  if (from == kFromMenu) {
    pet_screens::showPanel(kPanelMainMenu, 0);
  } else {
    pet_screens::showPanel(kPanelLottery, 1);
  }
}

void PetScene::onBackKeyTouched() {
  switch (from) {
    case kFromLottery:
      pet_screens::showPanel(kPanelLottery, 0);
      break;
    case kFromFailDialog:
      pet_screens::showPanel(kPanelPreStage, 0);
      break;
    // Every other value leads to the main menu, so a `from` outside the enum still has a way out.
    default:
      pet_screens::showPanel(kPanelMainMenu, 0);
      break;
  }
}
