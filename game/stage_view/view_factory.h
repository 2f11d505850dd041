// The create() step of the stage views whose constructors take arguments: init, then autorelease or free.
#pragma once

#include "engine/core/node.h"

namespace stage_view {

// Takes a freshly constructed node (from the view's own static create, which may reach a protected
// constructor), runs its init and answers it autoreleased; a node whose init fails is deleted and
// nullptr answered. init is called through Node so that views keeping it protected work the same.
template <class T>
T* initAndAutorelease(T* node) {
  if (!static_cast<engine::Node*>(node)->init()) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

}  // namespace stage_view
