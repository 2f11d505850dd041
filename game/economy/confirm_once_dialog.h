// A dialog built from one layout whose confirm button grants something once, clicks and closes the dialog.
#pragma once

#include "ui/scale_dialog.h"

class ConfirmOnceDialog : public ScaleDialog {
 public:
  // The confirm button's widget id in the layouts of these dialogs.
  static constexpr int kConfirmButtonId = 7;

  UiLayout* getLayout() const { return layout; }
  void onConfirmClicked();

 protected:
  ConfirmOnceDialog() = default;

  // Call from the subclass's init: builds the content and wires the confirm button.
  bool initWithLayout(const char* file);
  // What confirming grants; runs at most once per dialog.
  virtual void onConfirmed() = 0;

 private:
  UiLayout* layout = nullptr;
  bool confirmed = false;  // a second tap in the same frame must not pay twice
};
