// Keypad keys (back, menu) and their dispatcher.
#pragma once

#include <vector>

namespace engine {

enum class KeypadKey { Back, Menu };

class KeypadDelegate {
 public:
  virtual ~KeypadDelegate() = default;
  virtual void keyBackClicked() {}
  virtual void keyMenuClicked() {}
};

// Every registered delegate hears every key, in registration order. Adding or removing delegates
// from inside a key handler is safe: a removed delegate is not called again, an added one hears the
// next key. The dispatcher never owns delegates.
class KeypadDispatcher final {
 public:
  // Registering a delegate twice keeps one entry.
  void addDelegate(KeypadDelegate* delegate);
  void removeDelegate(KeypadDelegate* delegate);
  bool hasDelegate(KeypadDelegate* delegate) const;
  // Answers whether any delegate heard the key.
  bool dispatchKeypad(KeypadKey key);

 private:
  struct Entry {
    KeypadDelegate* delegate;
    bool removed;
  };
  std::vector<Entry> entries_;
  int dispatchDepth_ = 0;
};

}  // namespace engine
