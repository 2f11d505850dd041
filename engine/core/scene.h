// Scene: the root node the director runs; it covers the visible design area.
#pragma once

#include "engine/core/node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;

};

}  // namespace engine
