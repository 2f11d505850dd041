// The shop panel: layout, title bar with the thief's bottom place, and the offer list sorted by diamonds.
#include "economy/shop_scene.h"

#include <algorithm>

#include "app/main_scene.h"
#include "app/panel_registry.h"
#include "economy/shop_node.h"
#include "economy/title_panel.h"
#include "engine/core/director.h"
#include "storage/data_manager.h"
#include "ui/list_slide_view.h"
#include "ui/ui_layout.h"

namespace {
constexpr const char* kLayoutFile = "layout/shop_panel.xml";
}

ShopScene* ShopScene::create() { return engine::createAndInit<ShopScene>(); }

bool ShopScene::init() {
  if (!BasePanel::init()) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  setContentSize(win);

  layout = addCentredLayout(kLayoutFile);

  titlePanel = TitlePanel::create(touchPriority);
  addChild(titlePanel);
  titlePanel->setBottomThief(kThiefPlace);

  list = addListAtMarker(layout, kListCornerId, engine::Size(kListWidth, kListHeight), kListSpacing);

  addShopNodes();
  refreshBuyButtons();
  scheduleUpdate();
  return true;
}

void ShopScene::addShopNodes() {
  std::vector<ShopConfig> offers = DataManager::GetSelf()->getShopConfigs();
  // Equal amounts keep their table order.
  std::stable_sort(offers.begin(), offers.end(),
                   [](const ShopConfig& a, const ShopConfig& b) { return a.diamondAmount > b.diamondAmount; });
  // The list stacks each new item above the ones before: the largest offer ends at the bottom and
  // the smallest, the cheapest, greets the player at the top.
  for (const ShopConfig& offer : offers) {
    ShopNode* node = ShopNode::create(offer, touchPriority);
    if (!node) continue;
    list->addNode(node);
    shopNodes.push_back(node);
  }
}

void ShopScene::update(float /*dt*/) { refreshBuyButtons(); }

void ShopScene::refreshBuyButtons() {
  const engine::Rect window = list->getWorldBoundingBox();
  for (ShopNode* node : shopNodes) {
    const engine::Rect button = node->getBuyButtonWorldRect();
    node->setBuyEnabled(window.containsPoint(engine::Vec2(button.getMidX(), button.getMidY())));
  }
}

void ShopScene::onBackKeyTouched() {
  if (MainScene* scene = MainScene::existingScene()) scene->showPanel(kPanelMainMenu, 0, true);
}
