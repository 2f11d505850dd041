// The installed platform bridge and the single entry for payment results.
#include "platform/pay_android_api.h"

#include "economy/my_purchase.h"
#include "platform/desktop_pay_api.h"

namespace {
PayAndroidApi* g_installed = nullptr;
}

PayAndroidApi* PayAndroidApi::current() {
  return g_installed != nullptr ? g_installed : DesktopPayApi::theApi();
}

void PayAndroidApi::install(PayAndroidApi* api) { g_installed = api; }

void onPurchase(int result) { MyPurchase::sharedPurchase()->onPayResult(result); }
