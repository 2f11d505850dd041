// The brush's colour chooser (see change_star_color_panel.h).
#include "stage_view/change_star_color_panel.h"

#include "app/sound_mgr.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "stage_view/view_factory.h"
#include "storage/data_manager.h"
#include "ui/empty_box.h"
#include "ui/ui_layout.h"

namespace {

// Offers the colours a star could change to and reports the choice through a callback. The
// constructor fixes the list, init puts the matching pictures into the layout's boxes, and
// onTouchBegan finds the touched box by the same numbering: entry i belongs to child i + 1. One
// touch reports the result, then the panel removes itself.
constexpr const char* kLayoutFile = "layout/stage_change_star_color.xml";
constexpr int kFirstColor = 1;
constexpr int kLastColor = 5;
constexpr int kButtonSound = 0;

}  // namespace

ChangeStarColorPanel::ChangeStarColorPanel(int starColor, int touchPriority) : TouchNode(touchPriority) {
  // For starColor 3 the list is 1, 2, 4, 5, so child 3 shows colour 4. A starColor outside 1 to 5
  // excludes nothing and gives five choices.
  for (int color = kFirstColor; color <= kLastColor; ++color)
    if (color != starColor) colors.push_back(color);
}

ChangeStarColorPanel* ChangeStarColorPanel::create(int starColor, int touchPriority) {
  return stage_view::initAndAutorelease(new ChangeStarColorPanel(starColor, touchPriority));
}

bool ChangeStarColorPanel::init() {
  if (!TouchNode::init()) return false;
  layout = UiLayout::create(kLayoutFile);
  for (std::size_t i = 0; i < colors.size(); ++i) {
    auto* box = dynamic_cast<EmptyBox*>(layout->getChildById(static_cast<int>(i) + 1));
    if (box == nullptr) continue;
    box->setNode(engine::Sprite::create(DataManager::GetSelf()->getStarsColorConfig(colors[i]).starImage));
  }
  const engine::Size size = layout->getContentSize();
  addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimOpacity), size.width, size.height));
  addChild(layout);
  setContentSize(size);
  return true;
}

bool ChangeStarColorPanel::onTouchBegan(const engine::Vec2& worldLocation, bool) {
  // Removing itself below may free the panel; the callback runs first and nothing after it uses members.
  const engine::RefPtr<ChangeStarColorPanel> keepAlive(this);
  // The choices' bounding boxes are in the layout's space, so the touch must be converted to it
  // before the test.
  const engine::Vec2 point = layout->convertToNodeSpace(worldLocation);
  // Zero can mean no choice because the colours start at 1.
  int chosen = 0;
  for (std::size_t i = 0; i < colors.size(); ++i) {
    const engine::Node* choice = layout->getChildById(static_cast<int>(i) + 1);
    if (choice != nullptr && choice->getBoundingBox().containsPoint(point)) {
      chosen = colors[i];
      break;
    }
  }
  // A copy, so the function being run survives even if it sets another resultCallback.
  const auto callback = resultCallback;
  if (chosen != 0) {
    SoundMgr::theMgr()->playEffect(kButtonSound);
    if (callback) callback(true, chosen);
  } else if (callback) {
    callback(false, 0);
  }
  removeFromParent();
  return true;
}
