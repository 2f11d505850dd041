// Reference counting and the autorelease pool.
#include "engine/core/ref.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() { ++referenceCount_; }

void Ref::release() {
  if (referenceCount_ == 0) {
    ZS_LOG_ERROR("Ref::release on an object that is already released");
    return;
  }
  if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::instance().addObject(this);
  return this;
}

AutoreleasePool& AutoreleasePool::instance() {
  // Never destroyed: objects still pending at exit stay reachable and nothing runs after main.
  static AutoreleasePool* pool = new AutoreleasePool();
  return *pool;
}

void AutoreleasePool::addObject(Ref* object) {
  if (object) objects_.push_back(object);
}

void AutoreleasePool::clear() {
  while (!objects_.empty()) {
    std::vector<Ref*> batch;
    batch.swap(objects_);
    for (Ref* object : batch) object->release();
  }
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
