// Real-money purchases through the platform bridge: the pending success callback and toasts.
#pragma once

#include <functional>

class ActionRunner;

class MyPurchase final {
 public:
  static MyPurchase* sharedPurchase();

  // True for 1 … number of purchase rows.
  bool checkBuyType(int id) const;
  // An invalid id is dropped without asking the platform. Otherwise `onSuccess` replaces any
  // callback still pending and the platform is asked to buy `id`.
  void buyItem(int id, std::function<void()> onSuccess);
  // 0: the pending callback is taken and runs 0.5 s later in a frame update; a repeated report
  // finds nothing pending and does nothing. Any other result drops the pending callback.
  void onPayResult(int result);
  void showToast(int id);

  bool hasPendingPurchase() const { return static_cast<bool>(s_callback); }

 private:
  MyPurchase();
  ~MyPurchase();

  static std::function<void()> s_callback;
  static ActionRunner* s_runner;
};
