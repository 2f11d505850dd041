// The pet screen: colour pages, browsing with the slide, the price area by sale state, buying, upgrading, red dots, ways back.
#include "pet/pet_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/lottery_scene.h"
#include "economy/user_info.h"
#include "engine/core/director.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "game/economy/analytics_log.h"
#include "game/pet/pet_screens_fixture.h"
#include "pet/pet_manager.h"
#include "pet/pet_skill_icon.h"
#include "pet/pet_view.h"
#include "pet/pre_stage_scene.h"
#include "storage/data_manager.h"
#include "ui/empty_box.h"
#include "ui/ui_layout.h"

namespace {

using screens_fixture::execOn;

// These values are the color column of pets_res and also the index into PetScene::kColorButtonIds,
// so colourButton(kGreen) and "where color = 4" mean the same page.
constexpr int kRed = 1, kYellow = 2, kBlue = 3, kGreen = 4, kPurple = 5;

// Price-area widgets, for "which of them show".
const std::vector<int> kPriceWidgets = {PetScene::kUpgradeId, PetScene::kDiamondIconId, PetScene::kPriceLabelId,
                                        PetScene::kFoodIconId, PetScene::kBuyId, PetScene::kPackageMarkId,
                                        PetScene::kPackageBuyId};

// Drives the pet screen by taps and reads its state back from the widgets. own() and purse() edit
// the save file, so they come before openPets(), which launches the game; after that a test
// changes the running game through UserInfo or PetManager instead.
class PetSceneTest : public pet_screens_test::PetScreensTest {
 protected:
  // The player owns exactly these pets (level 1) before the launch.
  static void own(const std::vector<int>& ids) {
    // Every pet is cleared to level 0, which counts as not owned, before the listed ones are
    // raised to 1. An empty list therefore leaves the player with no pets at all.
    execOn("saving.db", "update save_pets set level = 0;");
    for (int id : ids) execOn("saving.db", "update save_pets set level = 1 where id = " + std::to_string(id) + ";");
  }
  // Sets both amounts in the save row, so like own() it has to run before the launch.
  static void purse(int diamonds, int food) {
    execOn("saving.db", "update save_user_info set diamond = " + std::to_string(diamonds) +
                            ", food = " + std::to_string(food) + " where id = 1;");
  }

  // The check is an EXPECT because the ASSERT macros return nothing and cannot be used in a
  // function that returns a value. Pass from to choose where the screen believes it was opened
  // from.
  PetScene* openPets(int from = PetScene::kFromMenu) {
    launchWithProbes();
    pets = open<PetScene>(kPanelPets, from);
    EXPECT_NE(pets, nullptr);
    return pets;
  }

  engine::Node* mainWidget(int id) const { return pets->getMainLayout()->getChildById(id); }
  // The colour itself is the index, counted from 1 up to and including kColorCount.
  engine::Node* colourButton(int colour) const {
    return pets->getBottomLayout()->getChildById(PetScene::kColorButtonIds[colour]);
  }
  // The result follows the order of kPriceWidgets, not the order on screen, so expected lists must
  // be written in that order: upgrade, diamond icon, price label, food icon, then the buying
  // widgets.
  std::vector<int> shownPriceWidgets() const {
    std::vector<int> shown;
    for (int id : kPriceWidgets) {
      if (mainWidget(id)->isVisible()) shown.push_back(id);
    }
    return shown;
  }
  std::string priceText() const {
    auto* label = dynamic_cast<engine::LabelTTF*>(mainWidget(PetScene::kPriceLabelId));
    return label ? label->getString() : "<no label>";
  }
  // Null when the move helper holds no centre node, as on a page without pets.
  PetView* centreView() const { return dynamic_cast<PetView*>(pets->getMoveHelper().getCenterNode()); }
  // The buttons carrying a red dot: a dot sits up and to the right of its button's centre.
  std::vector<engine::Node*> dottedButtons() const {
    std::vector<engine::Node*> candidates = {mainWidget(PetScene::kPrevId), mainWidget(PetScene::kNextId),
                                             mainWidget(PetScene::kUpgradeId)};
    // The order of this list fixes the order of the result: previous, next, upgrade, then the
    // colours from red to purple. Tests compare whole vectors and look at back(), so they depend
    // on it.
    for (int c = 1; c <= PetScene::kColorCount; ++c) candidates.push_back(colourButton(c));
    std::vector<engine::Node*> dotted;
    for (engine::Node* button : candidates) {
      // Buttons and dots hang under different parents, so both positions are brought to world
      // space before they are compared.
      const engine::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
      const engine::Size size = button->getContentSize();
      for (engine::Node* dot : pets->getRedDots()->getChildren()) {
        const engine::Vec2 d = pets->getRedDots()->convertToWorldSpace(dot->getPosition());
        // A dot belongs to a button when it lies 0.4 of the button's width and height from its
        // centre, within half a point. For a button 100 wide centred at x = 200 the dot is
        // expected at x = 240.
        if (std::abs(d.x - (at.x + 0.4f * size.width)) < 0.5f && std::abs(d.y - (at.y + 0.4f * size.height)) < 0.5f) {
          dotted.push_back(button);
        }
      }
    }
    return dotted;
  }

  // Points at the pet screen opened last and does not keep it alive. A test that looks at the
  // screen after leaving it has to hold a RefPtr.
  PetScene* pets = nullptr;
};

TEST_F(PetSceneTest, SaleStateGoesOwnedThenNotForSaleThenPackageElseDiamonds) {
  // Pet 8 is both owned and on the not-for-sale list, so it shows that owning wins. Pet 9 is named
  // only as the package pet, and 6 and 12 are in neither setting, so they fall through to
  // diamonds.
  execOn("config.db", "update pets_purchase set not_for_sale_pet_ids = '4,5,8,10', package_pet_id = 9;");
  own({1, 8});
  openPets();
  const std::vector<std::pair<int, int>> cases = {
      {1, kPetOwned}, {8, kPetOwned},  {4, kPetNotForSale}, {5, kPetNotForSale},
      {9, kPetInPackage}, {6, kPetForDiamonds}, {12, kPetForDiamonds}};
  for (const auto& [id, state] : cases) EXPECT_EQ(parsePetType(id), state) << "pet " << id;
}

TEST_F(PetSceneTest, PagesListTheOpeningPetsByColourAscending) {
  openPets();
  EXPECT_EQ(pets->getPetsOfColor(kRed), (std::vector<int>{1, 6, 11}));
  EXPECT_EQ(pets->getPetsOfColor(kYellow), (std::vector<int>{2, 7, 12}));
  EXPECT_EQ(pets->getPetsOfColor(kBlue), (std::vector<int>{3, 8}));
  EXPECT_EQ(pets->getPetsOfColor(kGreen), (std::vector<int>{4, 9}));
  EXPECT_EQ(pets->getPetsOfColor(kPurple), (std::vector<int>{5, 10}));
}

TEST_F(PetSceneTest, ColourWithoutPetsShowsTheEmptyPageInsteadOfTheMainLayout) {
  // Closes every green pet, so the page has nothing to list although its button still works.
  execOn("config.db", "update pets_res set opening = 0 where color = 4;");
  openPets();
  tap(colourButton(kGreen));
  EXPECT_TRUE(pets->getPetsOfColor(kGreen).empty());
  EXPECT_EQ(pets->getShownPetId(), 0);
  EXPECT_FALSE(pets->getMainLayout()->isVisible());
  EXPECT_TRUE(pets->getEmptyLayout()->isVisible());
  EXPECT_EQ(centreView(), nullptr);
  // The handlers are called directly because their buttons sit in the hidden layout. With no pet
  // to act on, each must return without moving the index.
  pets->onNext();
  pets->onBuy();
  pets->onUpgrade();
  EXPECT_EQ(pets->getIndex(), 0);

  tap(colourButton(kRed));
  EXPECT_TRUE(pets->getMainLayout()->isVisible());
  EXPECT_FALSE(pets->getEmptyLayout()->isVisible());
}

// With no owned pet to take a colour from, the screen falls back to red and its first pet.
TEST_F(PetSceneTest, FirstVisitWithNoPetOwnedShowsTheRedPage) {
  own({});
  openPets();
  EXPECT_EQ(PetScene::getCurColor(), kRed);
  EXPECT_EQ(pets->getShownPetId(), 1);
  EXPECT_FLOAT_EQ(colourButton(kRed)->getScale(), 1.2f);
  EXPECT_FLOAT_EQ(colourButton(kBlue)->getScale(), 1.0f);
}

TEST_F(PetSceneTest, FirstVisitOpensOnTheLowestOwnedPetsColourAndLaterVisitsKeepThePageLeft) {
  // The lowest id decides, so pet 3 gives blue although pet 9 is owned too. The green page then
  // starts at pet 4, its first pet, even though only 9 is owned there.
  own({3, 9});
  openPets();
  EXPECT_EQ(PetScene::getCurColor(), kBlue);
  tap(colourButton(kGreen));
  EXPECT_EQ(pets->getShownPetId(), 4);
  EXPECT_TRUE(lastEffectIsZero());

  // This is a new screen object, so the page it opens on has to come from state kept outside the
  // instance, which the static getCurColor() reads.
  pets = open<PetScene>(kPanelPets, PetScene::kFromMenu);
  ASSERT_NE(pets, nullptr);
  EXPECT_EQ(PetScene::getCurColor(), kGreen);
  EXPECT_EQ(pets->getShownPetId(), 4);
  EXPECT_FLOAT_EQ(colourButton(kGreen)->getScale(), 1.2f);
}

TEST_F(PetSceneTest, ShownPetFillsPicturesLevelInItsColoursDigitsAndSkill) {
  // Level 3 differs from the starting level 1, so the digits on the label show that the saved
  // level was read.
  execOn("saving.db", "update save_pets set level = 3 where id = 3;");
  openPets();
  tap(colourButton(kBlue));
  const PetData& tiger = PetManager::petMgr()->getPetById(3)->getPetData();
  const PetColorConfig& blue = DataManager::GetSelf()->getPetColorConfig(kBlue);
  EXPECT_EQ(dynamic_cast<engine::Sprite*>(mainWidget(PetScene::kColorImageId))->getFile(), blue.colorImage);
  EXPECT_EQ(dynamic_cast<engine::Sprite*>(mainWidget(PetScene::kPortraitId))->getFile(), tiger.portraitImage);
  EXPECT_EQ(dynamic_cast<engine::Sprite*>(mainWidget(PetScene::kSkillDescId))->getFile(), tiger.skillDescImage);

  auto* level = dynamic_cast<engine::LabelAtlas*>(mainWidget(PetScene::kLevelLabelId));
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->getString(), "3");
  auto* power = dynamic_cast<engine::LabelAtlas*>(mainWidget(PetScene::kSkillPowerId));
  ASSERT_NE(power, nullptr);
  EXPECT_EQ(power->getString(), std::to_string(tiger.skillPower));
  // The icon is not a direct child of the layout: it sits inside an EmptyBox and has to be taken
  // out with getNode().
  auto* icon = dynamic_cast<PetSkillIcon*>(
      dynamic_cast<EmptyBox*>(mainWidget(PetScene::kSkillIconBoxId))->getNode());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getPetId(), 3);
  ASSERT_NE(centreView(), nullptr);
  EXPECT_EQ(centreView()->getPetId(), 3);
}

// The red page holds pets 1, 6 and 11 at indices 0 to 2, so the previous arrow is hidden at 0 and
// the next arrow at 2, and both show only at 1.
TEST_F(PetSceneTest, ArrowsShowOnlyWhereThereIsAPetToGoToAndTheLastPetGoesNoFurther) {
  openPets();
  tap(colourButton(kRed));
  engine::Node* prev = mainWidget(PetScene::kPrevId);
  engine::Node* next = mainWidget(PetScene::kNextId);
  EXPECT_FALSE(prev->isVisible());
  EXPECT_TRUE(next->isVisible());

  tap(next);
  EXPECT_EQ(pets->getIndex(), 1);
  EXPECT_TRUE(prev->isVisible());
  EXPECT_TRUE(next->isVisible());
  tap(next);
  EXPECT_EQ(pets->getShownPetId(), 11);
  EXPECT_FALSE(next->isVisible());
  // The arrow is hidden here, so the handler is called directly to show that the index stops at
  // the last pet.
  pets->onNext();
  EXPECT_EQ(pets->getIndex(), 2);
  tap(prev);
  EXPECT_EQ(pets->getShownPetId(), 6);
}

TEST_F(PetSceneTest, NextSlidesTheNewPetInFromTheLeftAndTheOldOneLeavesRight) {
  openPets();
  tap(colourButton(kRed));
  PetView* first = centreView();
  ASSERT_NE(first, nullptr);
  const PetSceneMoveHelper& mover = pets->getMoveHelper();
  EXPECT_EQ(first->getPosition(), mover.getCenterPos());

  // Holds the old view past its removal from the screen. Without this reference the getParent()
  // check below could read a destroyed node.
  engine::RefPtr<PetView> watch(first);
  tap(mainWidget(PetScene::kNextId));
  PetView* second = centreView();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->getPetId(), 6);
  EXPECT_LT(second->getPositionX(), mover.getCenterPos().x);
  // After a quarter of a second the old view is already gone while the new one may still be
  // moving. The next step brings the total to 0.55 seconds, by which time it must rest at the
  // centre.
  stepSeconds(0.25f);
  EXPECT_EQ(first->getParent(), nullptr) << "the old view removes itself once it has left";
  stepSeconds(0.3f);
  EXPECT_NEAR(second->getPositionX(), mover.getCenterPos().x, 0.01f);
  EXPECT_EQ(second->getParent(), pets);
  EXPECT_EQ(second->getZOrder(), -1);
}

TEST_F(PetSceneTest, UpgradeCostReadsInFoodWhenThereIsEnoughElseInDiamonds) {
  own({4});
  openPets();
  tap(colourButton(kGreen));  // the rabbit: 250 food to level 2, 100 food per diamond
  struct Case {
    int food;
    std::string price;
    std::vector<int> shown;
  };
  const std::vector<int> inDiamonds = {PetScene::kUpgradeId, PetScene::kDiamondIconId, PetScene::kPriceLabelId};
  const std::vector<int> inFood = {PetScene::kUpgradeId, PetScene::kPriceLabelId, PetScene::kFoodIconId};
  // The whole cost is converted, not just the missing part: with 90 food, 250 / 100 gives 2
  // diamonds with the fraction dropped. Exactly 250 food counts as enough, so that case still
  // reads in food.
  for (const Case& c : {Case{90, "2", inDiamonds}, Case{300, "250", inFood}, Case{250, "250", inFood}}) {
    SCOPED_TRACE(c.food);
    UserInfo::theInfo()->setFood(c.food);
    // Choosing the same colour again refills the page, which is how the new amount of food reaches
    // the price area.
    tap(colourButton(kGreen));
    EXPECT_EQ(priceText(), c.price);
    EXPECT_EQ(shownPriceWidgets(), c.shown);
    // The page has been filled again for each case, so a pulse that was not stopped first would
    // raise this count.
    EXPECT_EQ(mainWidget(PetScene::kUpgradeId)->getNumberOfRunningActions(), 1u) << "one pulse, never stacked";
  }
}

TEST_F(PetSceneTest, PetAtItsHighestLevelShowsNoUpgradeCostOrIcons) {
  // Level 5 is the last one, so there is no next cost to show, and an owned pet has no buying
  // widgets either.
  execOn("saving.db", "update save_pets set level = 5 where id = 1;");
  openPets();
  tap(colourButton(kRed));
  EXPECT_TRUE(shownPriceWidgets().empty());
}

TEST_F(PetSceneTest, NotForSalePetThatIsNotOwnedShowsNoPriceAndNoButtons) {
  openPets();
  tap(colourButton(kGreen));
  ASSERT_EQ(pets->getShownPetId(), 4);
  EXPECT_TRUE(shownPriceWidgets().empty());
}

TEST_F(PetSceneTest, BuyingADiamondPetTurnsItsControlsIntoUpgradeControlsAtOnce) {
  // Pet 6 costs 100 diamonds, which leaves 50 of the 150. The 500 food covers its first upgrade,
  // so the price area reads in food after the purchase.
  purse(150, 500);
  openPets();
  tap(colourButton(kRed));
  tap(mainWidget(PetScene::kNextId));
  ASSERT_EQ(pets->getShownPetId(), 6);
  EXPECT_EQ(shownPriceWidgets(), (std::vector<int>{PetScene::kDiamondIconId, PetScene::kPriceLabelId, PetScene::kBuyId}));
  EXPECT_EQ(priceText(), "100");

  tap(mainWidget(PetScene::kBuyId));
  EXPECT_TRUE(PetManager::petMgr()->ownedThisPet(6));
  EXPECT_EQ(UserInfo::theInfo()->getDiamond(), 50);
  EXPECT_EQ(shownPriceWidgets(), (std::vector<int>{PetScene::kUpgradeId, PetScene::kPriceLabelId, PetScene::kFoodIconId}));
  // Buying changes neither the order of the page nor the pet shown, so the index still points at
  // the same pet.
  EXPECT_EQ(pets->getPetsOfColor(kRed), (std::vector<int>{1, 6, 11}));
  EXPECT_EQ(pets->getShownPetId(), 6);
  const auto lines = model_fixture::analyticsLines();
  // Must stop the test here, because back() on an empty vector is undefined.
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back()["amount"], 100);
}

TEST_F(PetSceneTest, BuyingWithTooFewDiamondsOffersTheDiamondPackageAndSpendsNothing) {
  // One diamond short of the price of 100, the closest amount that must still be refused.
  purse(99, 500);
  openPets();
  tap(colourButton(kRed));
  tap(mainWidget(PetScene::kNextId));
  tap(mainWidget(PetScene::kBuyId));
  EXPECT_FALSE(PetManager::petMgr()->ownedThisPet(6));
  EXPECT_EQ(UserInfo::theInfo()->getDiamond(), 99);
  EXPECT_EQ(packageOffers, (std::vector<int>{PetScene::kDiamondPackage}));
  EXPECT_EQ(shownToast(), toastText(PetScene::kNoDiamondToast));
}

TEST_F(PetSceneTest, PackagePetIsOfferedOnceThePackageCanBeBoughtAndArrivesWithIt) {
  // Takes pet 5 off the not-for-sale list, which would otherwise win over the package, as the
  // order in parsePetType() has it.
  execOn("config.db", "update pets_purchase set not_for_sale_pet_ids = '4,8,10';");
  // The package is offered only from a certain progress on. The next test uses the same config
  // without this line and sees no widgets at all.
  execOn("saving.db", "update save_cur_stage set top_stage = 5 where id = 1;");
  openPets();
  tap(colourButton(kPurple));
  ASSERT_EQ(parsePetType(5), kPetInPackage);
  EXPECT_EQ(shownPriceWidgets(), (std::vector<int>{PetScene::kPackageMarkId, PetScene::kPackageBuyId}));

  tap(mainWidget(PetScene::kPackageBuyId));
  // The tap only starts the purchase. The pet arrives once the store has answered, so the pending
  // request is checked before it is answered with success.
  ASSERT_TRUE(store()->pendingPurchase().has_value());
  answerPurchase(true);
  EXPECT_TRUE(PetManager::petMgr()->ownedThisPet(5));
  EXPECT_EQ(shownPriceWidgets(), (std::vector<int>{PetScene::kUpgradeId, PetScene::kPriceLabelId, PetScene::kFoodIconId}));
}

TEST_F(PetSceneTest, PackagePetBeforeThePackageStageShowsNothingToBuy) {
  execOn("config.db", "update pets_purchase set not_for_sale_pet_ids = '4,8,10';");
  openPets();
  tap(colourButton(kPurple));
  EXPECT_TRUE(shownPriceWidgets().empty());
}

TEST_F(PetSceneTest, UpgradePaysLevelsUpAndRestsTheButtonForSevenTenthsOfASecond) {
  // Level 2 costs 200 food, so 500 becomes 300. The next level costs 400, more than is left, and
  // the label turns to 400 / 100 = 4 diamonds.
  purse(0, 500);
  openPets();
  tap(colourButton(kRed));
  auto* upgrade = dynamic_cast<engine::MenuItem*>(mainWidget(PetScene::kUpgradeId));
  ASSERT_NE(upgrade, nullptr);
  tap(upgrade);
  EXPECT_EQ(PetManager::petMgr()->getPetById(1)->getPetData().level, 2);
  EXPECT_EQ(UserInfo::theInfo()->getFood(), 300);
  EXPECT_EQ(dynamic_cast<engine::LabelAtlas*>(mainWidget(PetScene::kLevelLabelId))->getString(), "2");
  EXPECT_EQ(priceText(), "4") << "400 food to level 3, paid as diamonds from 300 food";
  EXPECT_FALSE(upgrade->isEnabled());

  tap(upgrade);
  EXPECT_EQ(PetManager::petMgr()->getPetById(1)->getPetData().level, 2) << "resting";
  // The rest is counted in game time, so the test steps through it instead of waiting.
  stepSeconds(0.7f);
  EXPECT_TRUE(upgrade->isEnabled());
}

TEST_F(PetSceneTest, UpgradeWithoutFoodOrDiamondsOffersTheDiamondPackage) {
  // With food alone at zero the cost would be asked in diamonds, so both have to be empty for the
  // offer to appear.
  purse(0, 0);
  openPets();
  tap(colourButton(kRed));
  tap(mainWidget(PetScene::kUpgradeId));
  EXPECT_EQ(PetManager::petMgr()->getPetById(1)->getPetData().level, 1);
  EXPECT_EQ(packageOffers, (std::vector<int>{PetScene::kDiamondPackage}));
  EXPECT_EQ(shownToast(), toastText(PetScene::kNoDiamondToast));
}

// A dot on an arrow stands for pets further along the shown page, one on the upgrade button for
// the shown pet, and one on a colour for another page. The button of the open colour gets none, as
// the exact lists show.
TEST_F(PetSceneTest, RedDotsMarkTheWayToEveryPetThatCanBeUpgraded) {
  own({1, 3, 11});
  purse(0, 500);
  openPets();
  tap(colourButton(kRed));  // 1 shown, 11 further on this page, 3 on the blue page
  EXPECT_EQ(dottedButtons(), (std::vector<engine::Node*>{mainWidget(PetScene::kNextId), mainWidget(PetScene::kUpgradeId),
                                                         colourButton(kBlue)}));
  // The first tap stops at pet 6, which is not owned, and the second reaches 11. Pet 1 now lies
  // behind, so the dot moves from the next arrow to the previous one.
  tap(mainWidget(PetScene::kNextId));
  tap(mainWidget(PetScene::kNextId));
  EXPECT_EQ(dottedButtons(), (std::vector<engine::Node*>{mainWidget(PetScene::kPrevId), mainWidget(PetScene::kUpgradeId),
                                                         colourButton(kBlue)}));

  // A pet bought while the screen is open gets its dot at once.
  PetManager::petMgr()->addNewPet(9);
  EXPECT_EQ(dottedButtons().size(), 4u);
  // Green comes after blue in the candidate order, so the new dot is the last of the four.
  EXPECT_EQ(dottedButtons().back(), colourButton(kGreen));
}

TEST_F(PetSceneTest, BackButtonAndBackKeyLeadWhereTheScreenWasOpenedFrom) {
  struct Case {
    int from;
    bool key;
    int kind;
    int arg;
  };
  launchWithProbes();
  // The key and the button can lead to different places: from the fail dialog the button opens the
  // lottery and the key the pre-stage screen. For the lottery, arg is the expected getFromStage(),
  // 1 by the button and 0 by the key; the other cases do not compare it.
  for (const Case& c : {Case{PetScene::kFromMenu, false, kPanelMainMenu, 0}, Case{PetScene::kFromMenu, true, kPanelMainMenu, 0},
                        Case{PetScene::kFromLottery, false, kPanelLottery, 1}, Case{PetScene::kFromLottery, true, kPanelLottery, 0},
                        Case{PetScene::kFromFailDialog, false, kPanelLottery, 1},
                        Case{PetScene::kFromFailDialog, true, kPanelPreStage, 0}}) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << (c.key ? " by the key" : " by the button"));
    pets = open<PetScene>(kPanelPets, c.from);
    ASSERT_NE(pets, nullptr);
    if (c.key) {
      host->backKey();
      stepFrames(1);
    } else {
      tap(pets->getBottomLayout()->getChildById(PetScene::kBackId));
    }
    // The main menu is a probe here and is known by its recorded kind, while the lottery and
    // pre-stage panels are real and are known by their type.
    if (c.kind == kPanelMainMenu) {
      ASSERT_NE(currentProbe(), nullptr);
      EXPECT_EQ(currentProbe()->kind, c.kind);
    } else if (c.kind == kPanelLottery) {
      ASSERT_NE(currentPanel<LotteryScene>(), nullptr);
      EXPECT_EQ(currentPanel<LotteryScene>()->getFromStage(), c.arg);
    } else {
      EXPECT_NE(currentPanel<PreStageScene>(), nullptr);
    }
  }
}

TEST_F(PetSceneTest, ScreenHearsOfNewPetsOnlyWhileShown) {
  openPets();
  tap(colourButton(kRed));
  tap(mainWidget(PetScene::kNextId));
  // The pet is added behind the screen's back, without the buy button, so only a notification can
  // turn the price area over to the upgrade controls.
  PetManager::petMgr()->addNewPet(6);
  EXPECT_EQ(shownPriceWidgets().front(), PetScene::kUpgradeId);

  // Keeps the screen object alive after another panel has replaced it, so that isRunning() can
  // still be asked.
  engine::RefPtr<PetScene> kept(pets);
  open<PreStageScene>(kPanelPreStage);
  ASSERT_FALSE(kept->isRunning());
  PetManager::petMgr()->addNewPet(7);  // a screen off the stage is not touched (ASan would notice)
}

struct ScreenShape {
  int width, height;
};

// Runs the layout checks once for every ScreenShape. It starts the game at the given size through
// openOnShape() rather than openPets(), so no probe panels are registered.
class PetSceneOnScreen : public PetSceneTest, public ::testing::WithParamInterface<ScreenShape> {
 protected:
  void openOnShape() {
    // A fatal failure inside startGame() only leaves that function, so the macro is needed to stop
    // here too.
    ASSERT_NO_FATAL_FAILURE(startGame(GetParam().width, GetParam().height));
    scene->closeDialog();
    stepFrames(1);
    pets = open<PetScene>(kPanelPets, PetScene::kFromMenu);
    ASSERT_NE(pets, nullptr);
  }
  engine::Rect colourRow() const {
    // Grows one world rectangle over all the colour buttons, so a chosen button drawn at 1.2
    // pushes the row's lower edge down and tightens the checks made against it.
    engine::Rect row = colourButton(1)->getWorldBoundingBox();
    for (int c = 2; c <= PetScene::kColorCount; ++c) row = row.unionWithRect(colourButton(c)->getWorldBoundingBox());
    return row;
  }
  // Each named part must lie wholly under the colour row, within the screen.
  void expectUnderTheColourRow(const std::vector<std::pair<std::string, engine::Node*>>& parts) const {
    const engine::Rect row = colourRow();
    for (const auto& [name, node] : parts) {
      ASSERT_NE(node, nullptr) << name;
      const engine::Rect box = node->getWorldBoundingBox();
      // The y axis points up, so lying under the row means that the part's top edge is no higher
      // than the row's bottom edge.
      EXPECT_LE(box.getMaxY(), row.getMinY()) << name << " reaches " << box.getMaxY() << ", the colour row starts at "
                                              << row.getMinY();
      EXPECT_GE(box.getMinY(), 0.f) << name;
    }
  }
};

TEST_P(PetSceneOnScreen, TheColourRowKeepsItsHeightAboveTheBottomEdgeAndThePetPageStaysUnderIt) {
  openOnShape();
  tap(colourButton(kRed));  // the chosen button is drawn larger
  const engine::Rect row = colourRow();
  // The row is held at one height from the bottom on every shape, not at a distance from the top.
  EXPECT_FLOAT_EQ(row.getMidY(), 600.f) << "where the colour step of the tutorial points";
  EXPECT_LE(row.getMaxY(), engine::Director::getInstance()->getWinSize().height);
  auto* skillBox = dynamic_cast<EmptyBox*>(mainWidget(PetScene::kSkillIconBoxId));
  ASSERT_NE(skillBox, nullptr);
  expectUnderTheColourRow({{"colour picture", mainWidget(PetScene::kColorImageId)},
                           {"portrait", mainWidget(PetScene::kPortraitId)},
                           {"level caption", mainWidget(30)},
                           {"level", mainWidget(PetScene::kLevelLabelId)},
                           {"skill caption", mainWidget(31)},
                           {"skill icon", skillBox->getNode()},
                           {"skill power", mainWidget(PetScene::kSkillPowerId)},
                           {"previous arrow", mainWidget(PetScene::kPrevId)},
                           {"next arrow", mainWidget(PetScene::kNextId)},
                           {"pet", centreView()}});
  // The pet keeps to the middle between the info row and the price frame as on 480 x 800, where it sits 30
  // points nearer the frame, and the next one slides in to the same place.
  const float pet = centreView()->getWorldBoundingBox().getMidY();
  const float room = mainWidget(PetScene::kPortraitId)->getWorldBoundingBox().getMinY() - pet;
  // Both rooms are measured from the middle of the pet. If the gap between portrait and frame were
  // 400, they would be 215 above and 185 below, which gives the difference of 30.
  const float roomBelow = pet - mainWidget(2)->getWorldBoundingBox().getMaxY();
  EXPECT_NEAR(room - roomBelow, 30.f, 0.01f);
  EXPECT_GT(roomBelow, 0.f);
  const engine::Vec2 centre = centreView()->getPosition();
  tap(mainWidget(PetScene::kNextId));
  stepSeconds(0.6f);
  EXPECT_EQ(pets->getShownPetId(), 6);
  EXPECT_NEAR(centreView()->getPositionY(), centre.y, 0.01f);
}

TEST_P(PetSceneOnScreen, TheEmptyPageStaysUnderTheColourRow) {
  execOn("config.db", "update pets_res set opening = 0 where color = 4;");
  openOnShape();
  tap(colourButton(kGreen));
  ASSERT_TRUE(pets->getEmptyLayout()->isVisible());
  expectUnderTheColourRow({{"empty picture", pets->getEmptyLayout()->getChildById(1)},
                           {"empty caption", pets->getEmptyLayout()->getChildById(2)}});
}

INSTANTIATE_TEST_SUITE_P(Screens, PetSceneOnScreen,
                         ::testing::Values(ScreenShape{480, 800}, ScreenShape{480, 960}, ScreenShape{480, 720},
                                           ScreenShape{720, 1280}),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // sizes are joined by an x, as in 480x800.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
