// The red package's reward dialog: shows the reward amount and grants it on confirmation.
#pragma once

#include "ui/scale_dialog.h"

class UiLayout;

class RedPackageDialog : public ScaleDialog {
 public:
  // Widget ids of "layout/red_package_dialog.xml".
  static constexpr int kConfirmButtonId = 7;
  static constexpr int kAmountLabelId = 8;

  static RedPackageDialog* create();
  bool init() override;

  UiLayout* getLayout() const { return layout; }
  void onConfirmClicked();

 protected:
  RedPackageDialog() = default;

 private:
  UiLayout* layout = nullptr;
  bool granted = false;  // a second tap in the same frame must not pay twice
};
