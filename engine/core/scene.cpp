// Scene: sized to the visible design area.
#include "engine/core/scene.h"

#include "engine/core/director.h"

namespace engine {

Scene* Scene::create() { return createAndInit<Scene>(); }

bool Scene::init() {
  if (!Node::init()) return false;
  ignoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

}  // namespace engine
