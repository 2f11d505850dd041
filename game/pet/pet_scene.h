// The pet screen: every pet one colour page at a time, with its level, skill and price, buying and upgrading.
#pragma once

#include <unordered_map>
#include <vector>

#include "app/base_panel.h"
#include "pet/i_pet_view.h"
#include "pet/pet_scene_move_helper.h"

class TitlePanel;
class UiLayout;

// How a pet is offered on the pet screen.
enum PetSaleState {
  kPetNotForSale = 0,
  kPetForDiamonds = 1,
  kPetOwned = 2,
  kPetInPackage = 3,
};

// Owned first, then not for sale, then the package pet; any other pet sells for diamonds.
int parsePetType(int petId);

class PetScene : public BasePanel, public IPetView {
 public:
  static constexpr int kPanelKind = 2;
  static constexpr const char* kMainLayoutFile = "layout/pet_ui.xml";
  static constexpr const char* kEmptyLayoutFile = "layout/pet_ui_empty.xml";
  static constexpr const char* kBottomLayoutFile = "layout/pet_ui_bottom.xml";
  static constexpr const char* kRedDotImage = "pet/tips.png";
  // Where the screen was opened from.
  enum From { kFromMenu = 0, kFromLottery = 1, kFromFailDialog = 2 };
  // Main layout ids.
  static constexpr int kPrevId = 6;
  static constexpr int kNextId = 5;
  static constexpr int kLeftPosId = 19;
  static constexpr int kCenterPosId = 10;
  static constexpr int kRightPosId = 20;
  static constexpr int kUpgradeId = 8;
  static constexpr int kDiamondIconId = 9;
  static constexpr int kFoodIconId = 18;
  static constexpr int kPriceLabelId = 17;
  static constexpr int kBuyId = 25;
  static constexpr int kPackageMarkId = 27;
  static constexpr int kPackageBuyId = 28;
  static constexpr int kColorImageId = 13;
  static constexpr int kPortraitId = 14;
  static constexpr int kLevelLabelId = 16;
  static constexpr int kSkillDescId = 22;
  static constexpr int kSkillPowerId = 23;
  static constexpr int kSkillIconBoxId = 24;
  // Bottom layout ids.
  static constexpr int kBackId = 1;
  // Colour buttons of the bottom layout, by colour 1…5 (red, yellow, blue, green, purple).
  static constexpr int kColorButtonIds[6] = {0, 5, 4, 3, 2, 6};
  static constexpr int kColorCount = 5;
  // Guide events of this screen.
  static constexpr int kGuideOpen = 80;
  static constexpr int kGuidePage = 81;
  static constexpr int kGuideUpgrade = 82;
  static constexpr int kPetPackage = 3;
  static constexpr int kDiamondPackage = 1;
  static constexpr int kNoDiamondToast = 0;
  static constexpr float kUpgradeCoolDown = 0.7f;

  static PetScene* create(int from);
  ~PetScene() override;
  bool init(int fromWhere);

  void onEnter() override;
  void onExit() override;
  void onNewPetAdd() override;

  // Button handlers.
  void onColorButton(int color);
  void onPrev();
  void onNext();
  void onUpgrade();
  void onBuy();
  void onBack();
  void onBackKeyTouched() override;
  // The guide's way to the red page.
  void toGuidePage();

  // The colour page shown on the next visit too; 0 until the screen is first shown.
  static int getCurColor() { return curColor; }
  int getFrom() const { return from; }
  int getIndex() const { return index; }
  // The pet shown, or 0 on an empty page.
  int getShownPetId() const;
  const std::vector<int>& getPetsOfColor(int color) const;
  UiLayout* getMainLayout() const { return mainLayout; }
  UiLayout* getEmptyLayout() const { return emptyLayout; }
  UiLayout* getBottomLayout() const { return bottomLayout; }
  TitlePanel* getTitlePanel() const { return titlePanel; }
  engine::Node* getRedDots() const { return redDots; }
  const PetSceneMoveHelper& getMoveHelper() const { return mover; }

 protected:
  PetScene() = default;

 private:
  void buildPetsByColor();
  void followColourRow();
  void selectColor(int color);
  void addPetView(int petId, bool slideFromRight);
  void refresh();
  void refreshPetInfo(int petId);
  void refreshPrice(int petId);
  void refreshRedDots();
  void addRedDot(engine::Node* button);
  engine::Vec2 toScreen(UiLayout* layout, int id) const;

  static int curColor;

  int from = kFromMenu;
  int index = 0;
  std::unordered_map<int, std::vector<int>> petsByColor = std::unordered_map<int, std::vector<int>>(10);
  UiLayout* mainLayout = nullptr;
  UiLayout* emptyLayout = nullptr;
  UiLayout* bottomLayout = nullptr;
  TitlePanel* titlePanel = nullptr;
  engine::Node* redDots = nullptr;
  PetSceneMoveHelper mover;
};
