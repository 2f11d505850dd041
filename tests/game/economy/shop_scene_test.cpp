// Shop panel: offers sorted by diamonds with their prices, buying through the store, hidden offers, title bar and thief.
#include "economy/shop_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/menu_scene.h"
#include "app/panel_registry.h"
#include "economy/shop_node.h"
#include "economy/thief_model.h"
#include "economy/title_panel.h"
#include "economy/user_info.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/sprite.h"
#include "game/economy/screens_fixture.h"
#include "ui/list_slide_view.h"

namespace {

// Drives the shop panel in the launched game and compares it with the offer rows and the desktop
// store. Changes to config.db come before launch(); openShop() then shows the panel, and the tests
// read its ShopNode list and tap the buy buttons. A tap only leaves a pending purchase in the
// store, and the diamonds arrive after answerPurchase() reports success and steps past the payment
// delay.
class ShopSceneTest : public screens_fixture::ScreenTest {
 protected:
  ShopScene* openShop() {
    showPanel(kPanelShop);
    return currentPanel<ShopScene>();
  }
  // A missing widget, or one that is no LabelAtlas, gives a marker text, so a layout mismatch
  // fails as a readable comparison instead of a null access.
  static std::string textOf(const ShopNode* node, int id) {
    auto* digits = dynamic_cast<engine::LabelAtlas*>(node->getLayout()->getChildById(id));
    return digits ? digits->getString() : "<no digit label>";
  }
  void tapBuy(const ShopNode* node) { tap(button(node->getLayout(), ShopNode::kBuyButtonId)); }
};

TEST_F(ShopSceneTest, ListsOffersLargestFirstWithTheirDiamondsAndWholePrice) {
  // Offer 3 is pointed at purchase 4, priced 49.9, to show that the label cuts the price to 49 and
  // does not round it to 50. Removing offer 4 leaves exactly three rows with known amounts.
  screens_fixture::execOn("config.db",
                          "delete from shop where shop_id = 4;"
                          "update shop set diamond_amount = 600 where shop_id = 1;"
                          "update shop set diamond_amount = 60 where shop_id = 2;"
                          "update shop set diamond_amount = 300, purchase_id = 4 where shop_id = 3;"
                          "update purchase set price = 49.9 where purchase_id = 4;");
  launch();
  ShopScene* shop = openShop();
  ASSERT_NE(shop, nullptr);
  const std::vector<ShopNode*>& nodes = shop->getShopNodes();
  ASSERT_EQ(nodes.size(), 3u);
  ASSERT_EQ(shop->getList()->getItemCount(), 3);

  struct Row {
    int shopId;
    const char* diamonds;
    const char* price;
  };
  // Sorted by diamonds the ids run 1, 3, 2, so a list left in id order would fail here.
  const Row expected[] = {{1, "600", "6"}, {3, "300", "49"}, {2, "60", "28"}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const ShopNode* node = nodes[static_cast<std::size_t>(i)];
    // The list and getShopNodes() must share one order, as an index found in the one is used to
    // scroll the other.
    EXPECT_EQ(shop->getList()->getNode(i), node);
    EXPECT_EQ(node->getConfig().shopId, expected[i].shopId);
    EXPECT_EQ(textOf(node, ShopNode::kDiamondLabelId), expected[i].diamonds);
    EXPECT_EQ(textOf(node, ShopNode::kPriceLabelId), expected[i].price);
    auto* picture = dynamic_cast<engine::Sprite*>(node->getLayout()->getChildById(ShopNode::kPictureId));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getFile(), node->getConfig().image);
    EXPECT_EQ(node->getContentSize(), node->getLayout()->getContentSize());
  }
  // Each later offer lies above the one before it.
  EXPECT_LT(nodes[0]->getPositionY(), nodes[1]->getPositionY());
  EXPECT_LT(nodes[1]->getPositionY(), nodes[2]->getPositionY());
}

TEST_F(ShopSceneTest, ListHangsFromItsLayoutCornerUnderTheTitleBarWithTheThiefBelow) {
  launch();
  ShopScene* shop = openShop();
  ASSERT_NE(shop, nullptr);
  ListSlideView* list = shop->getList();
  EXPECT_EQ(list->getViewSize(), engine::Size(350, 500));
  EXPECT_EQ(list->getAnchorPoint(), engine::Vec2(0, 1));
  EXPECT_FLOAT_EQ(list->spacing, 10.f);
  engine::Node* corner = shop->getLayout()->getChildById(ShopScene::kListCornerId);
  ASSERT_NE(corner, nullptr);
  // The two nodes may hang under different parents, so their positions can be compared only in
  // world space.
  EXPECT_EQ(list->getParent()->convertToWorldSpace(list->getPosition()),
            corner->getParent()->convertToWorldSpace(corner->getPosition()));

  TitlePanel* title = shop->getTitlePanel();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getThiefPlace(), 5);
  EXPECT_EQ(title->getThiefNode(), title->getBottomLayout()->getChildById(TitlePanel::kBottomThiefId));
}

TEST_F(ShopSceneTest, BuyAsksTheStoreForTheOfferAndTheDiamondsComeWithItsSuccess) {
  launch();
  ShopScene* shop = openShop();
  ASSERT_NE(shop, nullptr);
  const int diamonds = UserInfo::theInfo()->getDiamond();
  // Offers are sorted largest first, so the last node is the smallest one.
  const ShopNode* smallest = shop->getShopNodes().back();
  const std::size_t effects = effectCount();

  tapBuy(smallest);
  EXPECT_EQ(effectCount(), effects + 1);
  EXPECT_TRUE(lastEffectIsZero());
  // The store holds the shop id of the offer, and the balance must stay as it was until the store
  // answers.
  ASSERT_EQ(store()->pendingPurchase(), smallest->getConfig().shopId);
  EXPECT_EQ(UserInfo::theInfo()->getDiamond(), diamonds);

  answerPurchase(true);
  EXPECT_EQ(UserInfo::theInfo()->getDiamond(), diamonds + smallest->getConfig().diamondAmount);
}

TEST_F(ShopSceneTest, OfferScrolledOutOfTheListTakesNoTapUntilScrolledBackIn) {
  // Four more offers make the list taller than its window, so that some buy buttons end up outside
  // it.
  screens_fixture::execOn("config.db",
                          "insert into shop values (5, 1, 10, 'shop/diamond_60.png'), (6, 1, 20, 'shop/diamond_60.png'),"
                          " (7, 1, 30, 'shop/diamond_60.png'), (8, 1, 40, 'shop/diamond_60.png');");
  launch();
  ShopScene* shop = openShop();
  ASSERT_NE(shop, nullptr);
  const engine::Rect window = shop->getList()->getWorldBoundingBox();

  // The first offer below the list's window whose button is still on the screen.
  const ShopNode* hidden = nullptr;
  for (const ShopNode* node : shop->getShopNodes()) {
    const engine::Rect button = node->getBuyButtonWorldRect();
    // Later offers lie higher, so without a break the last match is the one nearest below the
    // window. The test against 0 keeps its button on the screen: a tap that does nothing then
    // shows that the list's window blocks it, not that it missed the screen.
    if (button.getMidY() < window.getMinY() && button.getMidY() > 0.f) hidden = node;
  }
  ASSERT_NE(hidden, nullptr) << "the list should overflow its window";
  EXPECT_FALSE(hidden->isBuyEnabled());
  tapBuy(hidden);
  EXPECT_FALSE(store()->pendingPurchase().has_value());

  const auto& nodes = shop->getShopNodes();
  // Turns the node into its list index, which is what toNode() takes.
  const int index = static_cast<int>(std::find(nodes.begin(), nodes.end(), hidden) - nodes.begin());
  shop->getList()->toNode(index, false);
  stepFrames(1);
  EXPECT_TRUE(hidden->isBuyEnabled());
  tapBuy(hidden);
  EXPECT_EQ(store()->pendingPurchase(), hidden->getConfig().shopId);
}

TEST_F(ShopSceneTest, ThiefShowsInTheBottomBarWhenItPicksTheShop) {
  // The weights have to be in the table before the launch loads it, while letThiefOut() below
  // counts from the launch and so comes after.
  thiefOnlyAt(ShopScene::kThiefPlace);
  launch();
  ShopScene* shop = openShop();
  ASSERT_NE(shop, nullptr);
  engine::Node* thief = shop->getTitlePanel()->getThiefNode();
  ASSERT_NE(thief, nullptr);
  EXPECT_FALSE(thief->isVisible());

  letThiefOut();
  // Checks the draw first, so a failure on the next line points at the title bar and not at the
  // model.
  ASSERT_TRUE(ThiefModel::theModel()->isThisPanel(ShopScene::kThiefPlace));
  EXPECT_TRUE(thief->isVisible());
}

TEST_F(ShopSceneTest, BackKeyReturnsToTheMainMenu) {
  launch();
  ASSERT_NE(openShop(), nullptr);
  host->backKey();
  stepFrames(1);
  EXPECT_NE(currentPanel<MenuScene>(), nullptr);
}

}  // namespace
