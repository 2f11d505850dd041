// Base of every full-screen panel the main scene shows: its touch priority and its back-key hook.
#pragma once

#include "engine/core/node.h"

class ListSlideView;
class UiLayout;

class BasePanel : public engine::Node {
 public:
  // Panel menus and title bars sit here: after dialogs (ScaleDialog's -50/-49), before plain nodes.
  static constexpr int kTouchPriority = -10;

  ~BasePanel() override = default;
  bool init() override;

  // What the back key does while this panel is the current one; nothing by default.
  virtual void onBackKeyTouched() {}

  int getTouchPriority() const { return touchPriority; }

 protected:
  BasePanel() = default;

  // A layout centred on the window with its buttons at the panel's touch priority; the add form
  // also adds it to the panel.
  UiLayout* makeCentredLayout(const char* file) const;
  UiLayout* addCentredLayout(const char* file);
  // A slide list whose top-left corner sits on the layout's marker widget (centred on the window when
  // the layout has no such marker), added to the panel.
  ListSlideView* addListAtMarker(const UiLayout* layout, int markerId, const engine::Size& viewSize, float spacing);

  int touchPriority = kTouchPriority;
};
