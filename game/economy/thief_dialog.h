// The dialog that opens when the player taps the thief: confirming catches it and pays the reward.
#pragma once

#include "ui/scale_dialog.h"

class UiLayout;

class ThiefDialog : public ScaleDialog {
 public:
  // Widget id of "layout/thief_dialog.xml".
  static constexpr int kConfirmButtonId = 7;

  static ThiefDialog* create();
  bool init() override;

  UiLayout* getLayout() const { return layout; }
  void onConfirmClicked();

 protected:
  ThiefDialog() = default;

 private:
  UiLayout* layout = nullptr;
  bool confirmed = false;  // a second tap in the same frame must not pay twice
};
