// Desktop store overlays: the purchase question with yes and no, and toasts that fade after a moment.
#include "app/desktop_overlays.h"

#include <cstdio>

#include "app/sound_mgr.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/core/director.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"
#include "platform/desktop_pay_api.h"
#include "storage/data_manager.h"
#include "storage/economy_configs.h"
#include "ui/action_runner.h"

namespace {

// Turns the state of the desktop store into nodes on the screen. DesktopOverlays polls
// DesktopPayApi every frame: a pending purchase becomes a PurchaseConfirmLayer, and waiting toasts
// are taken one at a time. A yes or no removes the layer and goes back to the store, and a later
// frame sees that the layer has lost its parent and lets go of it. The wording comes from the shop
// and package tables, with a numbered text for ids that match nothing.
constexpr int kPackageCount = 7;
// The position in this array is the index passed to getPackageConfig, so the names must stay in
// the order of the package table.
constexpr const char* kPackageNames[kPackageCount] = {
    "the strength package", "the diamond package", "the extra steps package", "the pet package",
    "the food package",     "the props package",   "the keep-going offer"};
constexpr int kOpenAllBoxesPurchase = 9;

engine::Node* buttonFace(const char* caption, engine::Color4B colour) {
  engine::LayerColor* face = engine::LayerColor::create(colour, 150, 60);
  engine::LabelTTF* text = engine::LabelTTF::create(caption, "Arial", 28);
  text->setPosition(75, 30);
  face->addChild(text);
  return face;
}

engine::MenuItemSprite* makeButton(const char* caption, engine::Color4B colour, engine::Color4B pressed,
                                   std::function<void()> onPress) {
  auto* item = engine::MenuItemSprite::create(buttonFace(caption, colour), buttonFace(caption, pressed),
                                              [onPress = std::move(onPress)](engine::Ref*) { onPress(); });
  item->setAnchorPoint({0.5f, 0.5f});
  return item;
}

}  // namespace

// The first match wins: shop rows, then packages, then the open-all-boxes id. An id found nowhere
// still gets a text, such as "item 42".
std::string describePurchase(int purchaseId) {
  const DataManager* data = DataManager::GetSelf();
  for (const ShopConfig& shop : data->getShopConfigs()) {
    if (shop.shopId == purchaseId) return std::to_string(shop.diamondAmount) + " diamonds";
  }
  for (int index = 0; index < kPackageCount; ++index) {
    const PackageConfig& package = data->getPackageConfig(index);
    // The second payment value is compared only when the first is non-zero, so a payment of {0, 5}
    // does not match purchase 5. The size check comes first because shorter lists would be read
    // past their end.
    if (package.payment.size() >= 2 && package.payment[0] != 0 && package.payment[1] == purchaseId) {
      return kPackageNames[index];
    }
  }
  if (purchaseId == kOpenAllBoxesPurchase) return "opening every box";
  return "item " + std::to_string(purchaseId);
}

std::string toastText(int toastId) {
  switch (toastId) {
    case 0: return "Not enough diamonds";
    case 2: return "Not enough strength";
    default: return "Notice " + std::to_string(toastId);
  }
}

// ---- the confirmation ----

PurchaseConfirmLayer* PurchaseConfirmLayer::create(int id) { return engine::createAndInit<PurchaseConfirmLayer>(id); }

bool PurchaseConfirmLayer::init(int id) {
  if (!engine::Layer::init()) return false;
  purchaseId = id;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  setContentSize(win);
  // Modal: every touch stops here; the yes and no buttons sit one step ahead.
  setTouchPriority(kTouchPriority);
  setSwallowsTouches(true);
  setTouchEnabled(true);

  addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 190), win.width, win.height));
  engine::LayerColor* card = engine::LayerColor::create(engine::Color4B(250, 250, 255, 255), 420, 260);
  // The card spans x from 30 to 450, centred on 240, the middle of the 480-point design width.
  // Horizontal positions here are fixed numbers, while vertical ones follow the window height.
  card->setPosition(30, win.height / 2 - 130);
  addChild(card);

  const PurchaseConfig& row = DataManager::GetSelf()->getPurchaseConfig(id);
  char text[160];
  // snprintf cuts the question at 159 characters, so a long description is shortened and cannot
  // overrun the buffer. A price of 1.5 reads as 1.50.
  std::snprintf(text, sizeof text, "Buy %s for %.2f?", describePurchase(id).c_str(), row.price);
  question = text;
  engine::LabelTTF* label =
      engine::LabelTTF::create(question, "Arial", 28, engine::Size(380, 120), engine::TextHAlignment::Center);
  label->setColor(engine::Color3B(40, 44, 70));
  label->setPosition(240, win.height / 2 + 50);
  addChild(label);
  engine::LabelTTF* note = engine::LabelTTF::create("Sandbox store: no money changes hands", "Arial", 16);
  note->setColor(engine::Color3B(110, 116, 140));
  note->setPosition(240, win.height / 2 - 10);
  addChild(note);

  engine::MenuItemSprite* yes = makeButton("Yes", {60, 170, 80, 255}, {40, 120, 60, 255}, [this] { answer(true); });
  yes->setTag(kYesTag);
  yes->setPosition(150, win.height / 2 - 75);
  engine::MenuItemSprite* no = makeButton("No", {200, 80, 80, 255}, {150, 50, 50, 255}, [this] { answer(false); });
  no->setTag(kNoTag);
  no->setPosition(330, win.height / 2 - 75);
  engine::Menu* menu = engine::Menu::create();
  menu->setTouchPriority(kMenuPriority);
  menu->addItem(yes);
  menu->addItem(no);
  addChild(menu, 1);
  // A plain pointer is enough, since the menu is a child of this layer; getButton searches it by
  // tag.
  buttons = menu;
  return true;
}

bool PurchaseConfirmLayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

engine::Node* PurchaseConfirmLayer::getButton(int tag) const { return buttons->getChildByTag(tag); }

void PurchaseConfirmLayer::answer(bool yes) {
  SoundMgr::theMgr()->playEffect(0);
  // Removal could otherwise free this layer while answer is still running, if the parent held the
  // last reference.
  engine::RefPtr<PurchaseConfirmLayer> keep(this);  // we are inside our own button's callback
  removeFromParent();
  // The answer may open dialogs or grant goods; the question is off the screen by then.
  DesktopPayApi::theApi()->answerPurchase(yes);
}

// ---- the watcher ----

DesktopOverlays* DesktopOverlays::create() { return engine::createAndInit<DesktopOverlays>(); }

bool DesktopOverlays::init() {
  if (!engine::Node::init()) return false;
  setContentSize(engine::Director::getInstance()->getWinSize());
  scheduleUpdate();
  return true;
}

void DesktopOverlays::update(float) {
  syncConfirm();
  // A toast is taken from the store only when the screen is free of one, so the others wait there
  // for their turn.
  if (!toast) showNextToast();
}

// The order of the steps lets a replacement appear in the same frame: with purchase 3 on the
// screen and 5 now pending, the old question is removed and the new one is created at once.
void DesktopOverlays::syncConfirm() {
  const std::optional<int> pending = DesktopPayApi::theApi()->pendingPurchase();
  // A detached layer has to be dropped before the ids are compared. If the same item were bought
  // again, its id would match and the new question would never be shown.
  if (confirm && confirm->getParent() != this) confirm.reset();  // answered: it took itself away
  if (confirm && (!pending || *pending != confirm->getPurchaseId())) {
    // Answered elsewhere, or replaced by a newer purchase.
    confirm->removeFromParent();
    confirm.reset();
  }
  if (pending && !confirm) {
    confirm.reset(PurchaseConfirmLayer::create(*pending));
    addChild(confirm.get(), 1);
  }
}

void DesktopOverlays::showNextToast() {
  const std::optional<int> id = DesktopPayApi::theApi()->takeToast();
  if (!id) return;
  toastShown = toastText(*id);
  const engine::Size win = getContentSize();
  engine::LabelTTF* label = engine::LabelTTF::create(toastShown, "Arial", 24);
  const engine::Size text = label->getContentSize();
  engine::LayerColor* box =
      engine::LayerColor::create(engine::Color4B(20, 20, 30, 210), text.width + 40, text.height + 20);
  // With the anchor point respected, the position names the middle of the box, which keeps texts
  // of different widths centred.
  box->ignoreAnchorPointForPosition(false);
  box->setAnchorPoint({0.5f, 0.5f});
  box->setPosition(win.width / 2, win.height * 0.22f);
  label->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
  box->addChild(label);
  addChild(box, 2);
  toast = box;
  // A toast occupies the screen for 2.3 seconds, the fade included, before the next one can be
  // taken.
  box->runAction(engine::Sequence::create(engine::DelayTime::create(kToastSeconds),
                                          engine::FadeOut::create(kToastFadeSeconds), FunctionAction::create([this] {
                                            // The pointer is copied and the members are cleared
                                            // first, so nothing in this object is needed after the
                                            // removal, which also ends the action that is running
                                            // this function.
                                            engine::Node* done = toast;
                                            toast = nullptr;
                                            toastShown.clear();
                                            if (done) done->removeFromParent();
                                          })));
}
