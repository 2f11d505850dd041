// Placeholder panel: says the screen is not here yet and offers the way back to the main menu.
#include "app/coming_soon_panel.h"

#include <string>

#include "app/main_scene.h"
#include "app/panel_registry.h"
#include "app/sound_mgr.h"
#include "engine/core/director.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"

namespace {

// Builds a full-window screen with a title and a Back button from code alone, without a layout
// file. The button and the back-key hook share onBackKeyTouched, which plays a sound and asks the
// main scene for the main menu. The kind given to create is stored but does not change what is
// drawn.
engine::Node* buttonFace(uint8_t shade) {
  engine::LayerColor* face = engine::LayerColor::create(engine::Color4B(shade, shade / 2, 40, 255), 200, 64);
  engine::LabelTTF* text = engine::LabelTTF::create("Back", "Arial", 28);
  text->setPosition(100, 32);
  face->addChild(text);
  return face;
}

}  // namespace

ComingSoonPanel* ComingSoonPanel::create(int kind) { return engine::createAndInit<ComingSoonPanel>(kind); }

bool ComingSoonPanel::init(int panelKind) {
  if (!BasePanel::init()) return false;
  kind = panelKind;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  setContentSize(win);

  addChild(engine::LayerColor::create(engine::Color4B(20, 24, 48, 230), win.width, win.height));
  engine::LabelTTF* title = engine::LabelTTF::create("Coming soon", "Arial", 40);
  title->setPosition(win.width / 2, win.height * 0.6f);
  addChild(title);

  // Two separate faces are built because a node can have only one parent; the darker one is for
  // the pressed state.
  auto* back = engine::MenuItemSprite::create(buttonFace(200), buttonFace(140),
                                              [this](engine::Ref*) { onBackKeyTouched(); });
  back->setTag(kBackButtonTag);
  back->setAnchorPoint({0.5f, 0.5f});
  back->setPosition(win.width / 2, win.height * 0.4f);
  engine::Menu* menu = engine::Menu::create();
  // At the panel's priority of -10 the button gets touches after any dialog at -50.
  menu->setTouchPriority(touchPriority);
  menu->addItem(back);
  addChild(menu);
  return true;
}

void ComingSoonPanel::onBackKeyTouched() {
  SoundMgr::theMgr()->playEffect(0);
  // With no main scene in existence the press only plays its sound.
  if (MainScene* scene = MainScene::existingScene()) scene->showPanel(kPanelMainMenu, 0, true);
}
