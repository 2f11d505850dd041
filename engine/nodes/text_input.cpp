// The text input focus.
#include "engine/nodes/text_input.h"

namespace engine {

// Keeps one process-wide pointer to the focused client and forwards the host's keys to it. Focus
// changes go through setClient, which calls the platform hook only when focus appears or
// disappears, not when it passes between clients.
TextInput& TextInput::instance() {
  static TextInput input;
  return input;
}

void TextInput::setClient(TextInputClient* client) {
  bool wasActive = client_ != nullptr;
  client_ = client;
  if (hook_ && wasActive != (client_ != nullptr)) hook_(client_ != nullptr);
}

void TextInput::attach(TextInputClient* client) {
  if (client == client_) return;
  TextInputClient* previous = client_;
  setClient(client);
  // By now client_ is already the new one, so a detach call from the previous client inside
  // focusLost changes nothing.
  if (previous) previous->focusLost();
}

void TextInput::detach(TextInputClient* client) {
  if (client != nullptr && client == client_) setClient(nullptr);
}

bool TextInput::insertText(const std::string& utf8) {
  if (!client_) return false;
  client_->insertText(utf8);
  return true;
}

bool TextInput::deleteBackward() {
  if (!client_) return false;
  client_->deleteBackward();
  return true;
}

bool TextInput::returnPressed() {
  if (!client_) return false;
  client_->returnPressed();
  return true;
}

bool TextInput::cancel() {
  if (!client_) return false;
  // Kept in a local because setClient clears client_ before the client is told.
  TextInputClient* client = client_;
  setClient(nullptr);
  client->focusLost();
  return true;
}

}  // namespace engine
