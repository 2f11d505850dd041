// The gift-package offer dialog: picture, buy and cancel buttons, for any package of the package table.
#pragma once

#include <functional>
#include <memory>

#include "ui/scale_dialog.h"

class UiLayout;

class PackageDialog : public ScaleDialog {
 public:
  // Widget ids of "layout/package_common.xml".
  static constexpr int kPictureId = 2;
  static constexpr int kArrowId = 3;
  static constexpr int kArrowTargetId = 4;
  static constexpr int kBuyButtonId = 9;
  static constexpr int kCancelButtonId = 10;

  // Builds the dialog for the package at that index (counted from 0). Callers set the callbacks
  // afterwards and show it with MainScene::showDialog.
  static PackageDialog* create(int packageIndex);
  ~PackageDialog() override;
  bool init(int index);

  // Run after a successful purchase, before the dialog closes.
  void setBuyCallback(std::function<void()> cb) { buyCallback = std::move(cb); }
  // Run when the player closes the dialog without buying.
  void setCancelCallback(std::function<void()> cb) { cancelCallback = std::move(cb); }

  int getPackageIndex() const { return packageIndex; }
  UiLayout* getLayout() const { return layout; }

  void onBuyClicked();
  void onCancelClicked();

 protected:
  PackageDialog() = default;

 private:
  // Takes the dialog off the screen (the main scene's dialog slot, or whatever parent holds it).
  void close();

  int packageIndex = 0;
  UiLayout* layout = nullptr;
  std::function<void()> buyCallback;
  std::function<void()> cancelCallback;
  // Expires with the dialog; a purchase completion holds only a weak reference to it.
  std::shared_ptr<int> lifeToken = std::make_shared<int>(0);
};
