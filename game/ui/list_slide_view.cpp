// A list that coasts after a flick and reports taps on its items (see list_slide_view.h).
#include "ui/list_slide_view.h"

#include <cmath>

#include "engine/actions/interval_actions.h"
#include "ui/list_scroll.h"

namespace {
// Adds momentum and item taps to the base list's dragging. The base handlers move the container
// and set `touching`, then call the hooks here: a press clears the speed and the held time, and a
// release turns drag distance over held time into a speed. Between them update adds up the held
// time; after the release it moves the container by the fading speed. toNode moves the container
// to an item by its own tagged action.
constexpr int kToNodeActionTag = 0x7157;
}  // namespace

ListSlideView* ListSlideView::create(const engine::Size& viewSize) {
  return engine::createAndInit<ListSlideView>(viewSize);
}

bool ListSlideView::init(const engine::Size& size) {
  if (!ListView::init(size)) return false;
  scheduleUpdate();
  return true;
}

void ListSlideView::update(float dt) {
  if (touching) {
    heldTime += dt;
    return;
  }
  const float y = container->getPositionY();
  if (list_scroll::outOfRange(y, viewSize.height, container->getContentSize().height)) {
    velocity = 0.f;
  } else if (std::fabs(velocity) > list_scroll::kCoastStopSpeed) {
    // Friction comes first and the move uses the reduced speed: at 600 points per second and dt
    // 1/60 the speed drops to 580 and the container moves about 9.67 points.
    velocity = list_scroll::coastVelocity(velocity, dt);
    container->setPositionY(y + velocity * dt);
  }
}

void ListSlideView::onTouchBegan(engine::Touch*) {
  velocity = 0.f;
  heldTime = 0.f;
}

void ListSlideView::onTouchEnded(engine::Touch* touch) {
  const float dy = touch->getLocation().y - touch->getStartLocation().y;
  velocity = list_scroll::releaseVelocity(dy, heldTime);
  if (!list_scroll::isTap(dy)) return;
  // Item boxes are in the container's coordinates. The base has already sprung the container back,
  // so the hit test uses its settled position.
  const engine::Vec2 local = container->convertToNodeSpace(touch->getLocation());
  for (int i = 0; i < getItemCount(); ++i) {
    if (!items[static_cast<std::size_t>(i)]->getBoundingBox().containsPoint(local)) continue;
    if (onSelect) {
      selectedIndex = i;
      onSelect(i);
    }
    return;
  }
}

void ListSlideView::toNode(int index, bool animated) {
  engine::Node* item = getNode(index);
  if (!item) return;
  // In a window of 300 with content of 1000, an item at y 800 and 200 high gives -700, the range's
  // low end; one at y 0 gives 100, which is clamped to 0.
  const float target = list_scroll::springBack(viewSize.height - item->getPositionY() - item->getContentSize().height,
                                               viewSize.height, container->getContentSize().height);
  // A newer jump replaces one still under way instead of fighting it.
  container->stopActionByTag(kToNodeActionTag);
  if (animated) {
    engine::Action* move = engine::MoveTo::create(list_scroll::toNodeDuration(getItemCount(), index),
                                                  engine::Vec2(container->getPositionX(), target));
    move->setTag(kToNodeActionTag);
    container->runAction(move);
  } else {
    container->setPositionY(target);
  }
}
