// A prop button of the stage (see prop_item_view.h).
#include "stage_view/prop_item_view.h"

#include <string>

#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/sprite.h"
#include "stage_view/view_factory.h"
#include "storage/data_manager.h"
#include "ui/ui_layout.h"

namespace {

// ';' is the digit atlas's twelfth glyph, drawn as a times sign before the count.
constexpr const char* kCountPrefix = ";";

}  // namespace

PropItemView* PropItemView::create(int propIndex, int touchPriority) {
  return stage_view::initAndAutorelease(new PropItemView(propIndex, touchPriority));
}

// onEnter hands the manager a bare pointer to this view, so it has to be withdrawn before the
// object is gone, even if onExit has not run.
PropItemView::~PropItemView() { PropManager::propMgr()->removeView(this); }

bool PropItemView::init() {
  if (!TouchNode::init()) return false;
  layout = UiLayout::create(kLayoutFile);
  addChild(layout);
  // Gives the button the size of its layout; getNumPos relies on it when the count widget is
  // missing.
  setContentSize(layout->getContentSize());
  if (auto* icon = dynamic_cast<engine::Sprite*>(layout->getChildById(kIconWidget))) {
    const std::string& image = DataManager::GetSelf()->getPropsConfig(propIndex).iconImage;
    // Without a configured image the icon keeps the picture from the layout.
    if (!image.empty()) icon->initWithFile(image);
  }
  refreshItemNum();
  return true;
}

void PropItemView::refreshItemNum() {
  engine::Node* count = layout->getChildById(kCountWidget);
  if (count != nullptr) {
    // Count and unlimited mark exclude each other, and numVisible false hides both. With 3 left
    // and no unlimited flag the label reads ";3" and the mark is hidden.
    count->setVisible(numVisible && !infiniteProps);
    // The digits are left stale while the prop is unlimited; setInfiniteProps(false) comes through
    // here again and rewrites them before they show.
    if (!infiniteProps) {
      if (auto* digits = dynamic_cast<engine::LabelAtlas*>(count)) {
        digits->setString(kCountPrefix + std::to_string(PropManager::propMgr()->getPropItemAmount(propIndex)));
      }
    }
  }
  if (engine::Node* infinite = layout->getChildById(kInfiniteWidget)) infinite->setVisible(numVisible && infiniteProps);
}

void PropItemView::setInfiniteProps(bool infinite) {
  infiniteProps = infinite;
  refreshItemNum();
}

void PropItemView::showNum(bool visible) {
  numVisible = visible;
  refreshItemNum();
}

engine::Vec2 PropItemView::getNumPos() const {
  engine::Node* count = layout->getChildById(kCountWidget);
  // The fallback is the middle of the button, given in the button's own coordinates and therefore
  // converted by the button itself.
  if (count == nullptr) return convertToWorldSpace(engine::Vec2(getContentSize().width / 2, getContentSize().height / 2));
  // A node's position is relative to its parent, so converting through the layout relies on the
  // count sitting directly in it.
  return layout->convertToWorldSpace(count->getPosition());
}

void PropItemView::runScale() {
  // A second tap restarts the bounce instead of fighting the first one.
  stopAllActions();
  // Takes 0.4 s in all. The targets are absolute scales, so a bounce cut off at 1.2, say, still
  // ends at 1.0 after the restart.
  runAction(engine::Sequence::create(engine::ScaleTo::create(0.15f, 1.3f), engine::ScaleTo::create(0.15f, 0.8f),
                                     engine::ScaleTo::create(0.1f, 1.0f)));
}

bool PropItemView::onTouchBegan(const engine::Vec2&, bool inside) {
  // The button acts on touch down, not on release; a touch outside is turned down.
  if (!inside) return false;
  runScale();
  if (clickCallback) clickCallback(propIndex);
  return true;
}

void PropItemView::onEnter() {
  TouchNode::onEnter();
  PropManager::propMgr()->addView(this);
  // The count may have changed while the button was off screen.
  refreshItemNum();
}

void PropItemView::onExit() {
  // Undoes onEnter in reverse order: the view stops getting count changes before the base class
  // takes it off the screen.
  PropManager::propMgr()->removeView(this);
  TouchNode::onExit();
}
