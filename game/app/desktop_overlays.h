// Top-most overlays for the desktop sandbox store: the purchase confirmation and short-lived toasts.
#pragma once

#include <string>

#include "engine/core/layer.h"
#include "engine/core/node.h"

class PurchaseConfirmLayer;
namespace engine {
class LabelTTF;
}

// What the player is asked to confirm and what a toast says (the platform side owns these texts on a phone).
std::string describePurchase(int purchaseId);
std::string toastText(int toastId);

// Modal "Buy … for …?" with yes and no; answers the desktop store, then goes.
class PurchaseConfirmLayer : public engine::Layer {
 public:
  // Ahead of every other touch handler of the game, menus included.
  static constexpr int kTouchPriority = -256;
  static constexpr int kMenuPriority = -257;
  static constexpr int kYesTag = 1;
  static constexpr int kNoTag = 2;

  static PurchaseConfirmLayer* create(int purchaseId);
  bool init(int purchaseId);

  int getPurchaseId() const { return purchaseId; }
  const std::string& getQuestion() const { return question; }
  engine::Node* getButton(int tag) const;
  void answer(bool yes);
  // Claims every touch that reaches it.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

 protected:
  PurchaseConfirmLayer() = default;

 private:
  int purchaseId = 0;
  std::string question;
  engine::Node* buttons = nullptr;
};

// Watches the desktop store every frame: shows the confirmation while a purchase is pending and
// shows each toast for a moment, one at a time.
class DesktopOverlays : public engine::Node {
 public:
  static constexpr float kToastSeconds = 2.0f;
  static constexpr float kToastFadeSeconds = 0.3f;

  static DesktopOverlays* create();
  bool init() override;
  void update(float dt) override;

  PurchaseConfirmLayer* getConfirm() const { return confirm.get(); }
  // The toast on the screen, or null.
  engine::Node* getToast() const { return toast; }
  const std::string& getToastText() const { return toastShown; }

 protected:
  DesktopOverlays() = default;

 private:
  void syncConfirm();
  void showNextToast();

  // Held, because an answer takes the question off the screen by itself.
  engine::RefPtr<PurchaseConfirmLayer> confirm;
  engine::Node* toast = nullptr;            // our child while shown
  std::string toastShown;
};
