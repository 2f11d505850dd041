// Desktop sandbox store: purchases wait for the player's answer, analytics go to analytics.log.
#include "platform/desktop_pay_api.h"

#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "storage/time_util.h"

// Plays the platform store inside the game's own process. Purchase parks an id and tells the
// listener, answerPurchase later sends the result back through the global onPurchase, and toasts
// queue up until a screen takes them. Item and stage calls become log records, tied together by
// stageInPlay_, which startStage sets and endStage clears.
DesktopPayApi* DesktopPayApi::theApi() {
  static DesktopPayApi* instance = new DesktopPayApi();
  return instance;
}

void DesktopPayApi::Purchase(int purchaseId) {
  // A new purchase replaces an unanswered one, as a platform store dialog would.
  pending_ = purchaseId;
  ZS_LOG("DesktopPayApi: purchase %d waits for the player's answer", purchaseId);
  // Told after pending_ is set, so a listener may answer from inside this call.
  if (purchaseListener_) purchaseListener_(purchaseId);
}

void DesktopPayApi::answerPurchase(bool yes) {
  if (!pending_) return;
  // Cleared before the result goes out, so a purchase begun while the result is handled is not
  // wiped.
  pending_.reset();
  onPurchase(yes ? 0 : 1);
}

void DesktopPayApi::setPurchaseListener(std::function<void(int)> listener) {
  purchaseListener_ = std::move(listener);
}

void DesktopPayApi::showToast(int toastId) { toasts_.push_back(toastId); }

std::optional<int> DesktopPayApi::takeToast() {
  if (toasts_.empty()) return std::nullopt;
  const int id = toasts_.front();
  toasts_.pop_front();
  return id;
}

void DesktopPayApi::buyItemByDiamond(const std::string& itemName, int diamonds) {
  appendAnalytics("buyItemByDiamond", itemName, diamonds, stageInPlay_);
}

void DesktopPayApi::useItem(const std::string& propName) {
  appendAnalytics("useItem", propName, 1, stageInPlay_);
}

void DesktopPayApi::startStage(int stageId) {
  stageInPlay_ = stageId;
  appendAnalytics("startStage", "", 0, stageId);
}

void DesktopPayApi::endStage(int stageId, bool won) {
  // The record below takes its number from stageId, so clearing first loses nothing.
  stageInPlay_ = 0;
  appendAnalytics("endStage", "", 0, stageId, won);
}

void DesktopPayApi::exitGame() {
  if (exitHandler_) {
    exitHandler_();
  } else {
    ZS_LOG_WARN("DesktopPayApi: leaving the game was asked for, but no host listens");
  }
}

void DesktopPayApi::setExitHandler(std::function<void()> handler) { exitHandler_ = std::move(handler); }

std::string DesktopPayApi::analyticsLogPath() {
  return engine::FileUtils::instance().getWritablePath() + "analytics.log";
}

void DesktopPayApi::appendAnalytics(const std::string& event, const std::string& item, int amount,
                                    int stage, std::optional<bool> won) {
  nlohmann::json line = {
      {"event", event}, {"item", item}, {"amount", amount}, {"stage", stage},
      {"time", time_util::getCurTime()},
  };
  // Presence decides, not the value: a lost stage writes false, while other events carry no won
  // field.
  if (won) line["won"] = *won;
  // Opened anew in append mode for this record and closed on return, so records do not wait in an
  // open stream.
  std::ofstream out(analyticsLogPath(), std::ios::app);
  if (!out) {
    ZS_LOG_ERROR("DesktopPayApi: cannot append to %s", analyticsLogPath().c_str());
    return;
  }
  // dump() escapes quotes and control characters, so every record stays on its own line.
  out << line.dump() << '\n';
}
