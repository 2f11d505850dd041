// Keypad dispatcher: delivery over a list that tolerates changes made by the handlers.
#include "engine/core/keypad.h"

#include <algorithm>

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
  if (!delegate || hasDelegate(delegate)) return;
  entries_.push_back({delegate, false});
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
  for (Entry& e : entries_) {
    if (e.delegate == delegate) e.removed = true;
  }
  if (dispatchDepth_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

bool KeypadDispatcher::hasDelegate(KeypadDelegate* delegate) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [delegate](const Entry& e) { return e.delegate == delegate && !e.removed; });
}

bool KeypadDispatcher::dispatchKeypad(KeypadKey key) {
  ++dispatchDepth_;
  // Entries added during the walk sit past `count` and hear the next key.
  const std::size_t count = entries_.size();
  bool heard = false;
  for (std::size_t i = 0; i < count; ++i) {
    if (entries_[i].removed) continue;
    KeypadDelegate* d = entries_[i].delegate;
    heard = true;
    if (key == KeypadKey::Back) {
      d->keyBackClicked();
    } else {
      d->keyMenuClicked();
    }
  }
  if (--dispatchDepth_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
  return heard;
}

}  // namespace engine
