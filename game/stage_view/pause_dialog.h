// The stage's pause dialog: resume, sound on and off, back to the main menu, or the gift package offer.
#pragma once

#include <memory>

#include "ui/scale_dialog.h"

class UiLayout;

class PauseDialog : public ScaleDialog {
 public:
  static constexpr const char* kLayoutFile = "layout/package_pause.xml";
  static constexpr int kResumeButton = 3;
  static constexpr int kMuteButton = 4;
  static constexpr int kHomeButton = 5;
  static constexpr int kBuyButton = 6;
  static constexpr int kSoundOnButton = 8;
  static constexpr int kGiftPackage = 6;

  // Shown with MainScene::showDialog.
  static PauseDialog* create();
  bool init() override;

  // Mutes or unmutes the game; only the button that does the opposite shows.
  void setMute(bool mute);

  void onResume();
  void onBackHome();
  void onBuy();

  UiLayout* getLayout() const { return layout; }

 protected:
  PauseDialog() = default;

 private:
  void bindButton(int id, void (PauseDialog::*handler)());
  void close();

  UiLayout* layout = nullptr;
  // Expires with the dialog; a late purchase result holds only a weak reference to it.
  std::shared_ptr<int> lifeToken = std::make_shared<int>(0);
};
