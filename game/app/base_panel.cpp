// Base panel: plain node defaults and the layout and list placement the panels share.
#include "app/base_panel.h"

#include "engine/core/director.h"
#include "ui/list_slide_view.h"
#include "ui/ui_layout.h"

// Helpers with which panels build their screens: a layout is loaded, given the panel's touch
// priority and centred, and a list can then be hung from a widget in it. The layout has to exist
// first, because the list reads its corner from it.
bool BasePanel::init() { return engine::Node::init(); }

UiLayout* BasePanel::makeCentredLayout(const char* file) const {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  UiLayout* layout = UiLayout::create(file);
  layout->setMenuTouchPriority(touchPriority);
  layout->setAnchorPoint({0.5f, 0.5f});
  layout->setPosition(win.width / 2, win.height / 2);
  return layout;
}

UiLayout* BasePanel::addCentredLayout(const char* file) {
  UiLayout* layout = makeCentredLayout(file);
  addChild(layout);
  return layout;
}

ListSlideView* BasePanel::addListAtMarker(const UiLayout* layout, int markerId, const engine::Size& viewSize,
                                          float spacing) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  ListSlideView* list = ListSlideView::create(viewSize);
  list->setAnchorPoint({0.f, 1.f});
  // Without a marker, a 400 by 600 view in a 480 by 800 window gets the corner (40, 700).
  engine::Vec2 corner(win.width / 2 - viewSize.width / 2, win.height / 2 + viewSize.height / 2);
  if (engine::Node* marker = layout->getChildById(markerId)) {
    // The list becomes a child of the panel, so the marker's position is converted from layout to
    // parent coordinates.
    corner = layout->nodeToParentTransform().apply(marker->getPosition());
  }
  list->setPosition(corner);
  list->spacing = spacing;
  addChild(list);
  return list;
}
