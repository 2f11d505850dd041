// The home panel: the way into the stages and every meta-game panel, the settings fan and the badges.
#pragma once

#include <vector>

#include "app/base_panel.h"
#include "app/setting_btns_helper.h"
#include "economy/msg_notifier.h"

class UiLayout;

class MenuScene : public BasePanel, public IMsgWatcherView {
 public:
  static constexpr const char* kMainLayoutFile = "layout/main_menu.xml";
  static constexpr const char* kBottomLayoutFile = "layout/main_menu_bottom.xml";
  static constexpr int kFirstGuide = 10;

  // Main layout ids.
  static constexpr int kPetPackageId = 5;
  static constexpr int kPlayId = 6;
  static constexpr int kFirstPictureHolderId = 8;  // holders 8…11 for the four drifting pictures
  // Bottom layout ids.
  static constexpr int kSettingId = 1;
  static constexpr int kMuteId = 2;
  static constexpr int kHelpId = 3;
  static constexpr int kRankId = 4;
  static constexpr int kShopId = 6;
  static constexpr int kSoundId = 7;
  static constexpr int kLotteryId = 8;
  static constexpr int kPetId = 9;
  static constexpr int kPetBadgeId = 10;

  static MenuScene* create();
  bool init() override;
  void onEnter() override;
  void onExit() override;
  // Leaves the game.
  void onBackKeyTouched() override;

  void refreshPetTips();
  void refreshPackage();
  void onPetPackageBuy() override;
  // Only the play button stays: the first tutorial step points at it.
  void justShowNormalGameBtn();

  void toNormalGame();
  void toPackagePanel();
  void toShopPanel();
  void drawLottery();
  void toPetPanel();
  void toRankPanel();
  void toHelpPanel();
  void toSetting();
  void toMute();
  void toSound();

  // The signed offsets of one drift leg: n - 1 draws in ±x with a running integer sum, then minus that sum.
  static std::vector<float> getRandomList(float x, int n);

  UiLayout* getMainLayout() const { return mainLayout; }
  UiLayout* getBottomLayout() const { return bottomLayout; }
  const SettingBtnsHelper& getSettingHelper() const { return settingHelper; }

 protected:
  MenuScene() = default;

 private:
  void bindButtons();
  void initSettingFan();
  void runBkAction();
  void showPanel(int kind, bool replace);
  // The sound buttons trade places: `hideId` leaves the settings pop-up, `showId` takes its place.
  void swapSoundButton(int hideId, int showId);

  UiLayout* mainLayout = nullptr;
  UiLayout* bottomLayout = nullptr;
  SettingBtnsHelper settingHelper;
};

// Registers the main menu's panel kind.
void registerMenuPanels();
