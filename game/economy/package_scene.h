// The pet package panel: the pet package offer full screen, with a thief that may hide on it.
#pragma once

#include "app/base_panel.h"
#include "economy/msg_notifier.h"
#include "economy/package_dialog.h"
#include "engine/core/ref.h"
#include "engine/core/touch.h"
#include "engine/nodes/sprite.h"

class PackageScene : public BasePanel, public IMsgWatcherView, public engine::TouchDelegate {
 public:
  static constexpr int kPetPackage = 3;
  // Where the thief shows: this panel.
  static constexpr int kThiefPlace = 6;
  // Asked before the offer's own buttons and its touch-swallowing mask.
  static constexpr int kThiefTouchPriority = -51;
  static constexpr const char* kThiefPicture = "thief/youxijiemian_sentou1.png";
  static constexpr const char* kThiefCaughtPicture = "thief/youxijiemian_sentou2.png";

  static PackageScene* create();
  ~PackageScene() override;
  bool init() override;
  // Back to the main menu.
  void onBackKeyTouched() override;

  void onEnter() override;
  void onExit() override;

  void onThiefShowUp() override;
  void onThiefDisappear() override;

  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  PackageDialog* getDialog() const { return dialog.get(); }
  engine::Sprite* getThief() const { return thief.get(); }

 protected:
  PackageScene() = default;

 private:
  // Held as well as parented: the dialog leaves the panel when bought or cancelled.
  engine::RefPtr<PackageDialog> dialog;
  engine::RefPtr<engine::Sprite> thief;  // a child of the dialog
};
