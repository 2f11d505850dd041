// The red package's reward dialog: shows the reward amount and grants it on confirmation.
#pragma once

#include "economy/confirm_once_dialog.h"

class RedPackageDialog : public ConfirmOnceDialog {
 public:
  // Widget ids of "layout/red_package_dialog.xml" (the confirm button is kConfirmButtonId).
  static constexpr int kAmountLabelId = 8;

  static RedPackageDialog* create();
  bool init() override;

 protected:
  RedPackageDialog() = default;
  void onConfirmed() override;
};
