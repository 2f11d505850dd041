// Registers the shop's panel kinds (shop, pet package) and the package and thief dialogs with the main scene.
#include "app/panel_registry.h"
#include "economy/package_dialog.h"
#include "economy/package_scene.h"
#include "economy/shop_scene.h"
#include "economy/thief_dialog.h"

void registerShopPanels() {
  PanelRegistry::add(kPanelShop, [](int) -> BasePanel* { return ShopScene::create(); });
  PanelRegistry::add(kPanelPetPackage, [](int) -> BasePanel* { return PackageScene::create(); });
  PanelRegistry::addDialog(kPackageDialog, [](int index) -> engine::Node* { return PackageDialog::create(index); });
  PanelRegistry::addDialog(kThiefDialog, [](int) -> engine::Node* { return ThiefDialog::create(); });
}
