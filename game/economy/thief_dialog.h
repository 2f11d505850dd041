// The dialog that opens when the player taps the thief: confirming catches it and pays the reward.
#pragma once

#include "economy/confirm_once_dialog.h"

// Built from "layout/thief_dialog.xml"; its confirm button is kConfirmButtonId.
class ThiefDialog : public ConfirmOnceDialog {
 public:
  static ThiefDialog* create();
  bool init() override;

 protected:
  ThiefDialog() = default;
  void onConfirmed() override;
};
