// The hint shown before a stage the player has just lost for the first time; closing it starts the stage.
#pragma once

#include <functional>

#include "ui/scale_dialog.h"

class UiLayout;

class FailHitDialog : public ScaleDialog {
 public:
  static constexpr const char* kLayoutFile = "layout/fail_hint.xml";
  static constexpr int kCloseButton = 4;

  // Shown with MainScene::showDialog.
  static FailHitDialog* create();
  bool init() override;

  void onClose();

  // Run when the player closes the hint (empty: nothing).
  std::function<void()> onClosed;

  UiLayout* getLayout() const { return layout; }

 protected:
  FailHitDialog() = default;

 private:
  UiLayout* layout = nullptr;
};
