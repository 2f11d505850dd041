// A node tree built from a layout file (see ui_layout.h).
#include "ui/ui_layout.h"

#include <optional>
#include <utility>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/nodes/armature.h"
#include "engine/nodes/armature_data_manager.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/menu.h"
#include "engine/nodes/menu_item.h"
#include "engine/nodes/sprite.h"
#include "ui/empty_box.h"

namespace {

// Turns a layout file into a tree of nodes. init creates the menu, reads and parses the file, and
// passes each described widget to createWidget, which picks a builder by kind. Buttons go into the
// menu and the id map, while other widgets become direct children tagged with their id, so
// getChildById has to look in both places.
constexpr float kPressedScale = 1.1f;
// Keeps the enlarged pressed copy almost centred over the normal look.
constexpr engine::Vec2 kPressedAnchor(0.05f, 0.05f);

}  // namespace

UiLayout::UiLayout(std::string file) : path(std::move(file)) { buttons.reserve(10); }

UiLayout* UiLayout::create(const char* file) {
  // A null file becomes an empty path, because a std::string cannot be built from a null pointer.
  auto* layout = new UiLayout(file ? file : "");
  if (!layout->init()) {
    delete layout;
    return nullptr;
  }
  layout->autorelease();
  return layout;
}

bool UiLayout::init() {
  if (!engine::Node::init()) return false;
  buttons.max_load_factor(1.0f);
  // The menu is made before the file is read, so that setMenuTouchPriority also works on a layout
  // whose file failed to load.
  menu = engine::Menu::create();
  menu->setPosition(0, 0);
  addChild(menu, kMenuZOrder);

  const engine::FileUtils& files = engine::FileUtils::instance();
  const std::string fullPath = files.fullPathForFilename(path);
  std::optional<std::string> bytes = files.readFile(fullPath);
  if (!bytes) {
    ZS_LOG_ERROR("UiLayout: layout \"%s\": cannot open file %s", path.c_str(), fullPath.c_str());
    return true;
  }
  LayoutParseResult parsed = parseLayoutDocument(*bytes);
  if (!parsed.ok) {
    ZS_LOG_ERROR("UiLayout: layout \"%s\": %s", path.c_str(), parsed.error.c_str());
    return true;
  }

  setContentSize(engine::Size(parsed.document.width, parsed.document.height));
  for (const LayoutWidget& w : parsed.document.widgets) createWidget(w);
  return true;
}

void UiLayout::setWidgetText(engine::Node* widget, const std::string& text) {
  // A dynamic_cast of null gives null, so the result of getChildById can be passed in without a
  // check.
  if (auto* digits = dynamic_cast<engine::LabelAtlas*>(widget)) {
    digits->setString(text);
  } else if (auto* label = dynamic_cast<engine::LabelTTF*>(widget)) {
    label->setString(text);
  }
}

engine::Node* UiLayout::getChildById(int id) const {
  auto it = buttons.find(id);
  if (it != buttons.end()) return it->second;
  engine::Node* child = getChildByTag(id);
  // The menu is a direct child too and is given no id here, so a lookup that happens to match its
  // tag must not return it as a widget.
  return child == menu ? nullptr : child;
}

void UiLayout::setMenuTouchPriority(int priority) { menu->setTouchPriority(priority); }

void UiLayout::createWidget(const LayoutWidget& w) {
  switch (w.kind) {
    case LayoutWidgetKind::Label:
      addWidget(engine::LabelTTF::create(w.text, kLabelFont, kLabelFontSize), w);
      break;
    case LayoutWidgetKind::Image:
      addWidget(engine::Sprite::create(w.path), w);
      break;
    case LayoutWidgetKind::EmptyBox:
      addWidget(EmptyBox::create(), w);
      break;
    case LayoutWidgetKind::Button:
      addButton(w);
      break;
    case LayoutWidgetKind::ImageNum:
      addImageNum(w);
      break;
    case LayoutWidgetKind::Animation:
      addAnimation(w);
      break;
  }
}

void UiLayout::addWidget(engine::Node* node, const LayoutWidget& w) {
  if (!node) {
    ZS_LOG_ERROR("UiLayout: layout \"%s\": widget %d could not be created", path.c_str(), w.id);
    return;
  }
  addChild(node, kWidgetZOrder, w.id);
  node->setAnchorPoint(engine::Vec2(w.anchorPtX, w.anchorPtY));
  node->setPosition(w.x, w.y);
  node->setScale(w.scale);
}

void UiLayout::addButton(const LayoutWidget& w) {
  engine::Sprite* normal = engine::Sprite::create(w.normal);
  engine::Sprite* pressed = engine::Sprite::create(w.normal);
  // About the anchor (0.05, 0.05), a picture 100 wide grows to 110 and spans -5.5 to 104.5, nearly
  // even on both sides.
  pressed->setScale(kPressedScale);
  pressed->setAnchorPoint(kPressedAnchor);
  engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, pressed);
  if (!item) {
    ZS_LOG_ERROR("UiLayout: layout \"%s\": button %d could not be created", path.c_str(), w.id);
    return;
  }
  menu->addItem(item);
  buttons[w.id] = item;
  item->setAnchorPoint(engine::Vec2(w.anchorPtX, w.anchorPtY));
  item->setPosition(w.x, w.y);
  item->setScale(w.scale);
}

void UiLayout::addImageNum(const LayoutWidget& w) {
  // The picture holds the glyphs '0', '1', … side by side in one row.
  engine::Sprite* probe = engine::Sprite::create(w.path);
  // The probe is only measured and never added to the tree; without a picture the size is the
  // default one.
  const engine::Size size = probe ? probe->getContentSize() : engine::Size();
  unsigned glyphWidth = 0;
  if (w.amount > 0) {
    // The fraction is cut off: a strip 125 wide with 10 glyphs gives a glyph width of 12. The
    // check above keeps a count of 0 from dividing.
    glyphWidth = static_cast<unsigned>(size.width / static_cast<float>(w.amount));
  } else {
    // No glyph count: the digit label falls back to the whole picture (and says so).
    ZS_LOG_ERROR("UiLayout: layout \"%s\": digit strip %d has glyph count %d", path.c_str(), w.id, w.amount);
  }
  addWidget(engine::LabelAtlas::create(w.num, w.path, glyphWidth, static_cast<unsigned>(size.height), '0'), w);
}

void UiLayout::addAnimation(const LayoutWidget& w) {
  // The armature data must be registered before Armature::create looks it up by name.
  engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(w.path);
  engine::Armature* armature = engine::Armature::create(layoutArmatureName(w.path));
  if (!armature) {
    ZS_LOG_ERROR("UiLayout: layout \"%s\": animation %d could not be created", path.c_str(), w.id);
    return;
  }
  // The text "0" selects the first movement by index; any other text is taken as a movement's
  // name.
  if (w.movement == "0") {
    armature->getAnimation()->playWithIndex(0);
  } else {
    armature->getAnimation()->play(w.movement);
  }
  addChild(armature, kWidgetZOrder, w.id);
  // The scale is set before the bounding box is measured, so the offset below is in scaled units.
  armature->setScale(w.scale);
  // The armature's origin is its centre, so the anchor given in the file is applied by moving it.
  const engine::Size box = armature->getBoundingBox().size;
  // With anchor (0, 0), position (100, 50) and a box of 80 by 40, the centre goes to (140, 70),
  // which puts the lower left corner at (100, 50).
  armature->setPosition(w.x + (0.5f - w.anchorPtX) * box.width, w.y + (0.5f - w.anchorPtY) * box.height);
}
