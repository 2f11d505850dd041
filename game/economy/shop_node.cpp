// One diamond offer of the shop list: picture, diamonds, price, and the buy button that asks the store.
#include "economy/shop_node.h"

#include <string>

#include "app/sound_mgr.h"
#include "economy/shop_model.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "storage/data_manager.h"
#include "ui/ui_layout.h"

namespace {

constexpr const char* kLayoutFile = "layout/shop_node.xml";

}  // namespace

ShopNode* ShopNode::create(const ShopConfig& config, int menuPriority) {
  return engine::createAndInit<ShopNode>(config, menuPriority);
}

// The layout must exist before the widget lookups that fill in the picture, the labels and the
// button.
bool ShopNode::init(const ShopConfig& shopConfig, int menuPriority) {
  if (!engine::Node::init()) return false;
  // The node keeps its own copy because clicks read it long after init has returned.
  config = shopConfig;
  layout = UiLayout::create(kLayoutFile);
  layout->setMenuTouchPriority(menuPriority);
  // Anchor and position at zero line the layout up with the node's origin, and the node takes the
  // layout's size below, so both cover the same area.
  layout->setAnchorPoint({0.f, 0.f});
  layout->setPosition(0.f, 0.f);
  addChild(layout);
  setContentSize(layout->getContentSize());

  if (auto* buy = dynamic_cast<engine::MenuItem*>(layout->getChildById(kBuyButtonId))) {
    buy->setCallback([this](engine::Ref*) { onBtnClicked(); });
  }
  if (auto* picture = dynamic_cast<engine::Sprite*>(layout->getChildById(kPictureId))) {
    picture->initWithFile(config.image);
  }
  UiLayout::setWidgetText(layout->getChildById(kDiamondLabelId), std::to_string(config.diamondAmount));
  // Prices are shown as their integer part.
  const float price = DataManager::GetSelf()->getPurchaseConfig(config.purchaseId).price;
  // The cast cuts the fraction off without rounding: 12.99 shows as "12".
  UiLayout::setWidgetText(layout->getChildById(kPriceLabelId), std::to_string(static_cast<int>(price)));
  return true;
}

// Only starts the purchase; the diamonds are added later by ShopModel when the payment succeeds.
void ShopNode::onBtnClicked() {
  SoundMgr::theMgr()->playEffect(0);
  ShopModel::theModel()->purchase(config.shopId);
}

void ShopNode::setBuyEnabled(bool enabled) {
  if (auto* buy = dynamic_cast<engine::MenuItem*>(layout->getChildById(kBuyButtonId))) buy->setEnabled(enabled);
}

// A layout without the button answers false.
bool ShopNode::isBuyEnabled() const {
  auto* buy = dynamic_cast<engine::MenuItem*>(layout->getChildById(kBuyButtonId));
  return buy && buy->isEnabled();
}

// A bounding box is expressed in the parent's space, so the parent's transform is applied; the
// button's own would count its position twice. Without a button or parent the rectangle is a
// default one.
engine::Rect ShopNode::getBuyButtonWorldRect() const {
  engine::Node* buy = layout->getChildById(kBuyButtonId);
  if (!buy || !buy->getParent()) return engine::Rect();
  return buy->getParent()->nodeToWorldTransform().apply(buy->getBoundingBox());
}
