// Keyboard text for the one edit box that has the focus: the host feeds typed text and editing keys here.
#pragma once

#include <functional>
#include <string>

namespace engine {

// What an edit box implements to receive the keyboard.
class TextInputClient {
 public:
  virtual ~TextInputClient() = default;
  virtual void insertText(const std::string& utf8) = 0;
  virtual void deleteBackward() = 0;
  // Enter.
  virtual void returnPressed() = 0;
  // The focus was taken away (another box, Escape, the box leaving the screen): stop editing.
  virtual void focusLost() = 0;
};

// Exactly one client (or none) has the focus. While one has it, the host sends typed text, Backspace,
// Enter and Escape here instead of treating Backspace and Escape as the back key.
class TextInput final {
 public:
  static TextInput& instance();

  // Gives `client` the focus; the client that had it hears focusLost first.
  void attach(TextInputClient* client);
  // Takes the focus from `client` if it has it (no focusLost: the client asked).
  void detach(TextInputClient* client);
  TextInputClient* current() const { return client_; }
  bool isActive() const { return client_ != nullptr; }

  // The host's hook to switch the platform's text entry (SDL text input events) on and off.
  void setPlatformHook(std::function<void(bool active)> hook) { hook_ = std::move(hook); }

  // Host input. Each answers whether a client took it.
  bool insertText(const std::string& utf8);
  bool deleteBackward();
  bool returnPressed();
  // Escape: the client loses the focus.
  bool cancel();

 private:
  TextInput() = default;
  void setClient(TextInputClient* client);
  TextInputClient* client_ = nullptr;
  std::function<void(bool)> hook_;
};

}  // namespace engine
