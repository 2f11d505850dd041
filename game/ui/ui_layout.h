// A screen, dialog or list cell built from a layout file; its widgets are found again by integer id.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/node.h"
#include "ui/layout_document.h"

namespace engine {
class Menu;
class MenuItemSprite;
}  // namespace engine

class UiLayout : public engine::Node {
 public:
  // Buttons sit in one menu above every other widget.
  static constexpr int kWidgetZOrder = 0;
  static constexpr int kMenuZOrder = 1;
  static constexpr const char* kLabelFont = "Arial";
  static constexpr float kLabelFontSize = 24.f;

  explicit UiLayout(std::string path);
  // `path` is relative to the resources, e.g. "layout/package_pause.xml". A file that is missing,
  // unreadable or malformed is logged and gives an empty layout of size (0, 0), never a failure.
  static UiLayout* create(const char* path);
  bool init() override;

  // The button with that id, else the widget (a direct child) whose tag is that id, else nullptr.
  engine::Node* getChildById(int id) const;
  // Digit labels and plain labels both take a text; any other widget, or none, is left alone.
  static void setWidgetText(engine::Node* widget, const std::string& text);
  // Lower numbers receive touches first; dialogs and panels put their buttons ahead of the layers beneath.
  void setMenuTouchPriority(int priority);

  const std::string& getPath() const { return path; }
  engine::Menu* getMenu() const { return menu; }

 private:
  void createWidget(const LayoutWidget& w);
  void addWidget(engine::Node* node, const LayoutWidget& w);
  void addButton(const LayoutWidget& w);
  void addImageNum(const LayoutWidget& w);
  void addAnimation(const LayoutWidget& w);

  std::string path;
  engine::Menu* menu = nullptr;
  // Buttons by id; they are the menu's children, not this node's. A repeated id keeps the later one.
  std::unordered_map<int, engine::MenuItemSprite*> buttons;
};
