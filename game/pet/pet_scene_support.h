// Small pieces the pet, pre-stage and lottery screens share: wiring layout buttons, swapping pictures, offers.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "app/main_scene.h"
#include "app/panel_registry.h"
#include "app/sound_mgr.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "ui/ui_layout.h"

namespace pet_screens {

// Gives the layout's button `id` its handler; a layout without that button is left alone.
inline engine::MenuItem* bindButton(UiLayout* layout, int id, std::function<void()> handler) {
  auto* item = layout ? dynamic_cast<engine::MenuItem*>(layout->getChildById(id)) : nullptr;
  if (item) item->setCallback([handler = std::move(handler)](engine::Ref*) { handler(); });
  return item;
}

// The owner's whole content: the layout at its origin, the owner sized to it. Answers the layout.
inline UiLayout* addSizedLayout(engine::Node* owner, const char* file) {
  UiLayout* layout = UiLayout::create(file);
  owner->addChild(layout);
  owner->setContentSize(layout->getContentSize());
  return layout;
}

inline engine::Node* widget(UiLayout* layout, int id) { return layout ? layout->getChildById(id) : nullptr; }

inline void setWidgetVisible(UiLayout* layout, int id, bool visible) {
  if (engine::Node* node = widget(layout, id)) node->setVisible(visible);
}

// Re-initialises the sprite with another picture; an empty path or a widget that is no sprite changes nothing.
inline void setPicture(engine::Node* node, const std::string& path) {
  auto* sprite = dynamic_cast<engine::Sprite*>(node);
  if (sprite && !path.empty()) sprite->initWithFile(path);
}

inline void playClick() { SoundMgr::theMgr()->playEffect(0); }

// The offer of the package at that index (0 strength, 1 diamonds, ...) over whatever is shown.
inline void showPackageDialog(int packageIndex) {
  MainScene* scene = MainScene::existingScene();
  if (!scene) return;
  if (engine::Node* dialog = PanelRegistry::createDialog(kPackageDialog, packageIndex)) scene->showDialog(dialog);
}

inline void showPanel(int kind, int arg) {
  if (MainScene* scene = MainScene::existingScene()) scene->showPanel(kind, arg, true);
}

}  // namespace pet_screens
