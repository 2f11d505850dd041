// The game's face of the platform side: payment, analytics, toasts, business switch and leaving the game.
#pragma once

#include <string>

// One operation per method of the platform's payment class, with the same names and argument types.
// The game calls only the installed instance (`PayAndroidApi::current()`); a desktop sandbox store is
// installed by default, a platform build installs its own bridge at start-up.
class PayAndroidApi {
 public:
  virtual ~PayAndroidApi() = default;

  virtual void Purchase(int purchaseId) = 0;
  virtual void showToast(int toastId) = 0;
  virtual void buyItemByDiamond(const std::string& itemName, int diamonds) = 0;
  virtual void useItem(const std::string& propName) = 0;
  virtual void startStage(int stageId) = 0;
  virtual void endStage(int stageId, bool won) = 0;
  virtual bool isForBusiness() = 0;
  virtual void exitGame() = 0;

  // The bridge every game call goes to; never null.
  static PayAndroidApi* current();
  // Replaces the bridge (not owned; the caller keeps it alive while installed). Null restores the
  // built-in desktop store.
  static void install(PayAndroidApi* api);
};

// The single entry for a payment result: 0 succeeded, anything else failed or was cancelled.
// The platform (or the desktop confirmation screen) calls it on the engine's main thread.
void onPurchase(int result);
