// Reference counting, the autorelease pool and the create helpers.
#include "engine/core/ref.h"

#include <gtest/gtest.h>


namespace {

// Follows object lifetimes through a static count of live objects, raised by the constructor and
// lowered by the destructor, so a deletion shows without touching freed memory. The tests share
// this counter and one autorelease pool, so each test zeroes the counter first and has to leave
// the pool empty.
struct Tracked : engine::Ref {
  static inline int alive = 0;
  Tracked() { ++alive; }
  ~Tracked() override { --alive; }
  bool init(bool ok = true) { return ok; }
};

class Guarded : public engine::Ref {
 public:
  bool init() { return true; }

 protected:
  Guarded() = default;  // only through the create helpers
};

TEST(Ref, ReleaseToZeroDeletesAndPoolReleasesOncePerAutorelease) {
  Tracked::alive = 0;
  auto* t = new Tracked();
  t->retain();
  // Autorelease only queues a release: the count stays at 2 (new plus retain) while the pool lists
  // the object twice.
  t->autorelease();
  t->autorelease();
  EXPECT_EQ(t->getReferenceCount(), 2u);
  EXPECT_EQ(engine::AutoreleasePool::instance().size(), 2u);
  engine::AutoreleasePool::instance().clear();  // two releases: gone
  EXPECT_EQ(Tracked::alive, 0);
}

TEST(Ref, ObjectsAutoreleasedWhileDrainingAreReleasedToo) {
  Tracked::alive = 0;
  struct Chain : engine::Ref {
    // Queues a new object while clear() is already running; a single pass over the original
    // entries would leave it alive.
    ~Chain() override { (new Tracked())->autorelease(); }
  };
  (new Chain())->autorelease();
  engine::AutoreleasePool::instance().clear();
  EXPECT_EQ(Tracked::alive, 0);
  EXPECT_EQ(engine::AutoreleasePool::instance().size(), 0u);
}

TEST(Ref, CreateHelpersAutoreleaseAndDropObjectsWhoseInitFails) {
  Tracked::alive = 0;
  Tracked* ok = engine::createAndInit<Tracked>(true);
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(engine::AutoreleasePool::instance().contains(ok));
  EXPECT_EQ(engine::createAndInit<Tracked>(false), nullptr);
  EXPECT_EQ(Tracked::alive, 1);
  EXPECT_NE(engine::createAndInit<Guarded>(), nullptr);  // protected constructor is reachable
  engine::AutoreleasePool::instance().clear();
  EXPECT_EQ(Tracked::alive, 0);
}

TEST(Ref, RefPtrHoldsAReference) {
  Tracked::alive = 0;
  auto* t = new Tracked();
  {
    engine::RefPtr<Tracked> a(t);
    engine::RefPtr<Tracked> b = a;
    // One reference from new, one from a and one from b.
    EXPECT_EQ(t->getReferenceCount(), 3u);
    b.reset();
    EXPECT_EQ(t->getReferenceCount(), 2u);
  }
  EXPECT_EQ(t->getReferenceCount(), 1u);
  t->release();
  EXPECT_EQ(Tracked::alive, 0);
}

}  // namespace
