// Real-money purchases through the platform bridge: the pending success callback and toasts.
#include "economy/my_purchase.h"

#include <utility>

#include "engine/core/log.h"
#include "platform/pay_android_api.h"
#include "storage/data_manager.h"
#include "ui/action_runner.h"

namespace {
constexpr float kGrantDelaySeconds = 0.5f;
}

std::function<void()> MyPurchase::s_callback;
ActionRunner* MyPurchase::s_runner = nullptr;

MyPurchase* MyPurchase::sharedPurchase() {
  static MyPurchase* instance = new MyPurchase();
  return instance;
}

MyPurchase::MyPurchase() {
  s_runner = ActionRunner::create();
  s_runner->retain();
}

MyPurchase::~MyPurchase() {
  if (s_runner != nullptr) {
    s_runner->clear();
    s_runner->release();
    s_runner = nullptr;
  }
}

bool MyPurchase::checkBuyType(int id) const {
  const int rows = static_cast<int>(DataManager::GetSelf()->getPurchaseConfigs().size());
  return id >= 1 && id <= rows;
}

void MyPurchase::buyItem(int id, std::function<void()> onSuccess) {
  if (!checkBuyType(id)) {
    ZS_LOG_WARN("MyPurchase: purchase id %d is not in the purchase table", id);
    return;
  }
  s_callback = std::move(onSuccess);  // a purchase still pending loses its callback
  PayAndroidApi::current()->Purchase(id);
}

void MyPurchase::onPayResult(int result) {
  ZS_LOG("payResult:   %d", result);
  if (result != 0) {
    s_callback = nullptr;
    return;
  }
  if (!s_callback) return;
  // Taken now, so a repeated success report for the same purchase finds nothing left to grant.
  std::function<void()> grant = std::move(s_callback);
  s_callback = nullptr;
  s_runner->queueAction(DelayAction::withDelay(kGrantDelaySeconds));
  s_runner->queueAction(CallFuncAction::withFunctor([grant]() { grant(); }));
}

void MyPurchase::showToast(int id) { PayAndroidApi::current()->showToast(id); }
