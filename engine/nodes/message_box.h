// The message box: a title and a message shown over the running scene until tapped, and written to the log.
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/core/touch.h"

namespace engine {

// Shown above everything (z kZOrder in the running scene) with a touch priority below every other
// delegate, so while it is up it takes every touch; a tap (press and release) anywhere closes it.
// Without a running scene it is only logged.
class MessageBox : public Node, public TouchDelegate {
 public:
  static constexpr int kTouchPriority = -10000;
  static constexpr int kZOrder = 100000;

  MessageBox() = default;
  ~MessageBox() override;
  // Logs "message box: <title>: <message>" and shows the box; answers it (nullptr without a scene).
  static MessageBox* show(const std::string& message, const std::string& title);
  bool init(const std::string& message, const std::string& title);

  const std::string& getTitle() const { return title_; }
  const std::string& getMessage() const { return message_; }
  void close();

  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;

 private:
  std::string title_;
  std::string message_;
  bool registered_ = false;
};

}  // namespace engine
