// Desktop sandbox store: purchases wait for the player's answer, analytics go to analytics.log.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/pay_android_api.h"

class DesktopPayApi final : public PayAndroidApi {
 public:
  // The store that `PayAndroidApi::current()` answers unless another bridge is installed.
  static DesktopPayApi* theApi();

  void Purchase(int purchaseId) override;
  void showToast(int toastId) override;
  void buyItemByDiamond(const std::string& itemName, int diamonds) override;
  void useItem(const std::string& propName) override;
  void startStage(int stageId) override;
  void endStage(int stageId, bool won) override;
  bool isForBusiness() override { return forBusiness_; }
  void exitGame() override;

  // The purchase waiting for the player's yes or no, if any.
  std::optional<int> pendingPurchase() const { return pending_; }
  // The player's answer to the pending purchase; reports 0 (yes) or 1 (no) through `onPurchase`.
  // Without a pending purchase it does nothing.
  void answerPurchase(bool yes);
  // Told of every new pending purchase, so a screen can ask the player.
  void setPurchaseListener(std::function<void(int purchaseId)> listener);

  // Toasts waiting to be shown, oldest first; the screen takes them one at a time.
  bool hasToast() const { return !toasts_.empty(); }
  std::optional<int> takeToast();

  void setForBusiness(bool on) { forBusiness_ = on; }
  // How leaving the game reaches the host (end the main loop).
  void setExitHandler(std::function<void()> handler);

  // "analytics.log" in the writable directory, one JSON object per line.
  static std::string analyticsLogPath();

 private:
  DesktopPayApi() = default;
  // One JSON object per line: event, item, amount, stage (the stage in play, 0 outside one), time;
  // stage ends add whether the stage was won.
  void appendAnalytics(const std::string& event, const std::string& item, int amount, int stage,
                       std::optional<bool> won = std::nullopt);

  std::optional<int> pending_;
  std::function<void(int)> purchaseListener_;
  std::deque<int> toasts_;
  bool forBusiness_ = false;
  std::function<void()> exitHandler_;
  int stageInPlay_ = 0;
};
