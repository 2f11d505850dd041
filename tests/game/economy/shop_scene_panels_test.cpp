// The shop module's panels and dialogs as the rest of the game reaches them: by kind, by name and from the title bar.
#include <gtest/gtest.h>

#include "app/panel_registry.h"
#include "economy/package_dialog.h"
#include "economy/package_scene.h"
#include "economy/shop_scene.h"
#include "economy/thief_dialog.h"
#include "economy/title_panel.h"
#include "game/economy/screens_fixture.h"

namespace {

// Reaches the shop module's screens through the launched game: panels by their kind, dialogs by
// name from PanelRegistry, and package offers by tapping the title bar. The typed accessors of
// ScreenTest use dynamic_cast and give null when another screen is open, so a null check here also
// checks the type.
class ShopScenePanelsTest : public screens_fixture::ScreenTest {};

TEST_F(ShopScenePanelsTest, KindsAndDialogNamesMakeTheShopScreens) {
  launch();
  showPanel(kPanelShop);
  EXPECT_NE(currentPanel<ShopScene>(), nullptr);
  showPanel(kPanelPetPackage);
  EXPECT_NE(currentPanel<PackageScene>(), nullptr);

  for (int index : {0, 1, 5}) {
    auto* dialog = dynamic_cast<PackageDialog*>(PanelRegistry::createDialog(kPackageDialog, index));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getPackageIndex(), index);
  }
  EXPECT_NE(dynamic_cast<ThiefDialog*>(PanelRegistry::createDialog(kThiefDialog, 0)), nullptr);
}

TEST_F(ShopScenePanelsTest, LaunchGreetsWithTheDiamondPackage) {
  // Launches by hand, because the fixture's launch() closes the greeting dialog this test looks
  // at.
  host = std::make_unique<engine::HeadlessHost>();
  ASSERT_TRUE(host->launch(app));
  scene = MainScene::existingScene();
  auto* greeting = currentDialog<PackageDialog>();
  ASSERT_NE(greeting, nullptr);
  EXPECT_EQ(greeting->getPackageIndex(), 1);
}

TEST_F(ShopScenePanelsTest, TitleBarButtonsOfferTheStrengthAndDiamondPackages) {
  launch();
  showPanel(kPanelShop);
  TitlePanel* title = currentPanel<ShopScene>()->getTitlePanel();
  struct Case {
    int buttonId;
    int package;
  };
  for (const Case& c : {Case{TitlePanel::kBuyStrengthId, 0}, Case{TitlePanel::kBuyDiamondId, 1}}) {
    SCOPED_TRACE(c.package);
    // Clears the offer of the previous pass, so the dialog found after the tap can only come from
    // this button.
    scene->closeDialog();
    stepFrames(1);
    tap(button(title->getTopLayout(), c.buttonId));
    auto* offer = currentDialog<PackageDialog>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getPackageIndex(), c.package);
  }
}

}  // namespace
