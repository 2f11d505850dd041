// Broadcast channel for events that concern several screens: the thief and the pet package.
#pragma once

#include <vector>

#include "engine/core/view_list.h"

class IMsgWatcherView {
 public:
  virtual ~IMsgWatcherView() = default;
  virtual void onThiefShowUp() {}
  virtual void onThiefDisappear() {}
  virtual void onPetPackageBuy() {}
};

class MsgNotifier final {
 public:
  static MsgNotifier* theModel();

  // No duplicates; the rest keep their registration order.
  void addView(IMsgWatcherView* view);
  void removeView(IMsgWatcherView* view);

  // Senders call these; every watcher hears it once, in registration order.
  void notifyThiefShowUp();
  void notifyThiefDisappear();
  void notifyPetPackageBuy();

  const std::vector<IMsgWatcherView*>& views() const { return views_.all(); }

 private:
  MsgNotifier() = default;
  engine::ViewList<IMsgWatcherView> views_;
};
