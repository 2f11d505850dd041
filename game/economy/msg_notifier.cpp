// Broadcast channel for events that concern several screens: the thief and the pet package.
#include "economy/msg_notifier.h"

#include <algorithm>

MsgNotifier* MsgNotifier::theModel() {
  static MsgNotifier* instance = new MsgNotifier();
  return instance;
}

void MsgNotifier::addView(IMsgWatcherView* view) {
  if (view == nullptr || std::find(views_.begin(), views_.end(), view) != views_.end()) return;
  views_.push_back(view);
}

void MsgNotifier::removeView(IMsgWatcherView* view) {
  auto it = std::find(views_.begin(), views_.end(), view);
  if (it != views_.end()) views_.erase(it);
}

template <typename Fn>
void MsgNotifier::notifyAll(Fn fn) {
  // A watcher may leave the screen (and unregister) while it is told; walk a snapshot and skip
  // anyone who left meanwhile.
  const std::vector<IMsgWatcherView*> snapshot = views_;
  for (IMsgWatcherView* view : snapshot) {
    if (std::find(views_.begin(), views_.end(), view) == views_.end()) continue;
    fn(view);
  }
}

void MsgNotifier::notifyThiefShowUp() {
  notifyAll([](IMsgWatcherView* v) { v->onThiefShowUp(); });
}

void MsgNotifier::notifyThiefDisappear() {
  notifyAll([](IMsgWatcherView* v) { v->onThiefDisappear(); });
}

void MsgNotifier::notifyPetPackageBuy() {
  notifyAll([](IMsgWatcherView* v) { v->onPetPackageBuy(); });
}
