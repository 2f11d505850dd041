// Base of every modal dialog: swallows all touches behind it and pops in with a scale animation.
#pragma once

#include "engine/core/node.h"
#include "engine/core/touch.h"

class UiLayout;

class ScaleDialog : public engine::Node, public engine::TouchDelegate {
 public:
  static constexpr int kTouchPriority = -49;
  static constexpr int kMenuPriority = -50;
  static constexpr uint8_t kMaskOpacity = 175;

  ~ScaleDialog() override;

  // Scale 0.2 at once, then up to 1.3 over 0.15 s and back to 1.0 over 0.1 s.
  void runScale();
  // A black, partly transparent window-sized layer centred behind the dialog's content; call it
  // from a subclass's init once the content size is set.
  void addMaskLayer();

  int getMenuPriority() const { return menuPriority; }

  void onEnter() override;
  void onExit() override;
  // Claims every touch, so nothing behind an open dialog receives any; the dialog's own menus sit at
  // a lower priority number and are asked first.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

 protected:
  ScaleDialog() = default;

  // Builds the dialog's content from a layout file: placed at the dialog's origin with its buttons
  // at the dialog's menu priority, the dialog sized to it and the mask behind. Answers the layout.
  UiLayout* addLayoutContent(const char* file);

  int menuPriority = kMenuPriority;  // for the subclass's own menus
  bool scaleOnEnter = true;
};
