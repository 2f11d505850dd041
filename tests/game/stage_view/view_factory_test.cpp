// The stage views' shared create step: a node that fails its init is freed, one that passes is handed out autoreleased.
#include "stage_view/view_factory.h"

#include <gtest/gtest.h>

namespace {

// A view with a constructor argument and an init kept protected, like the stage views.
class ProbeView : public engine::Node {
 public:
  ProbeView(bool passes, int* destroyed) : passes(passes), destroyed(destroyed) {}
  ~ProbeView() override { ++*destroyed; }

 protected:
  bool init() override { return engine::Node::init() && passes; }

 private:
  bool passes;
  int* destroyed;
};

TEST(StageViewFactory, AFailedInitFreesTheNodeAndAnswersNull) {
  int destroyed = 0;
  const std::size_t pending = engine::AutoreleasePool::instance().size();
  EXPECT_EQ(stage_view::initAndAutorelease(new ProbeView(false, &destroyed)), nullptr);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(engine::AutoreleasePool::instance().size(), pending);
}

TEST(StageViewFactory, APassedInitIsHandedOutAutoreleasedAndFreedWithThePool) {
  int destroyed = 0;
  ProbeView* view = stage_view::initAndAutorelease(new ProbeView(true, &destroyed));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getReferenceCount(), 1u);
  EXPECT_TRUE(engine::AutoreleasePool::instance().contains(view));
  engine::AutoreleasePool::instance().clear();
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
