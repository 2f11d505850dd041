// The help dialog opened from the settings fan.
#pragma once

#include "ui/scale_dialog.h"

// Shows the about layout as a dialog whose confirm button plays a sound and takes the dialog off
// its parent.
class UiLayout;

class HelpPanel : public ScaleDialog {
 public:
  static constexpr const char* kLayoutFile = "layout/about.xml";
  static constexpr int kConfirmId = 3;

  static HelpPanel* create();
  bool init() override;

  UiLayout* getLayout() const { return layout; }

 protected:
  HelpPanel() = default;

 private:
  void onConfirm();

  UiLayout* layout = nullptr;
};
