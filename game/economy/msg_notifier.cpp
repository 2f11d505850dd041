// Broadcast channel for events that concern several screens: the thief and the pet package.
#include "economy/msg_notifier.h"

MsgNotifier* MsgNotifier::theModel() {
  static MsgNotifier* instance = new MsgNotifier();
  return instance;
}

void MsgNotifier::addView(IMsgWatcherView* view) { views_.add(view); }

void MsgNotifier::removeView(IMsgWatcherView* view) { views_.remove(view); }

void MsgNotifier::notifyThiefShowUp() {
  views_.notify([](IMsgWatcherView* v) { v->onThiefShowUp(); });
}

void MsgNotifier::notifyThiefDisappear() {
  views_.notify([](IMsgWatcherView* v) { v->onThiefDisappear(); });
}

void MsgNotifier::notifyPetPackageBuy() {
  views_.notify([](IMsgWatcherView* v) { v->onPetPackageBuy(); });
}
