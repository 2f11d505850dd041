// After a lost stage, when some pet can be upgraded: offers the way to the pet screen or on to the lottery.
#pragma once

#include "ui/scale_dialog.h"

class UiLayout;

class FailToUpgradePetDialog : public ScaleDialog {
 public:
  static constexpr const char* kLayoutFile = "layout/fail_to_upgrade_pet.xml";
  static constexpr int kCancelButtonId = 4;
  static constexpr int kToPetsButtonId = 5;

  // Shown with MainScene::showDialog.
  static FailToUpgradePetDialog* create();
  bool init() override;

  // Cancel: on to the lottery (as after a stage).
  void onCancel();
  // To the pet screen, which leads back to the pre-stage panel.
  void onToPets();

  UiLayout* getLayout() const { return layout; }

 protected:
  FailToUpgradePetDialog() = default;

 private:
  void close();

  UiLayout* layout = nullptr;
};
