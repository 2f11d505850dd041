// AnnouncementLayer: one banner at a time with a 3 s gap, looping, clearing mid-scroll, driven by stepped frames.
#include "app/announcement_layer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/file_utils.h"
#include "engine/core/scene.h"
#include "engine/host/headless_host.h"
#include "engine/nodes/sprite.h"
#include "engine/render/image.h"
#include "engine/render/sdl/sdl_image_io.h"
#include "support/test_env.h"

namespace {

// Pictures 140 points wide scroll in over 2 s and out over 2 s; the next banner follows 3 s later.
constexpr float kPictureWidth = 140.f;
// A leg's duration comes from the picture's width, 140 / 70 = 2 s, and not from the distance
// covered, which is 338 points from the start at 578 to the middle at 240.
constexpr float kLeg = kPictureWidth / 70.f;
// Two legs of 2 s and the 3 s gap make 7 s from the start of one banner to the start of the next.
constexpr float kCycle = 2 * kLeg + 3.f;

// Runs a real layer in a running scene and moves time by hand. Tests name moments on one timeline
// through at(), then look at the layer with picture(), shown() and queue(). The temporary
// directory is declared before the host, so it is destroyed after it and the files outlast the
// engine objects.
class AnnouncementLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::instance().setResourceRoot(dir.path());
    // The pictures have to be on disk before the layer asks for them, because positions and timing
    // depend on their real sizes.
    png(AnnouncementLayer::kBannerFile, 480, 60);
    for (const char* name : {"announcement/a.png", "announcement/b.png", "announcement/c.png"}) {
      png(name, static_cast<int>(kPictureWidth), 40);
    }
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    layer = AnnouncementLayer::create();
    scene->addChild(layer);
  }

  // A failed ASSERT here leaves only this helper, not the SetUp that called it.
  void png(const std::string& name, int w, int h) {
    std::filesystem::create_directories(std::filesystem::path(dir.path() + name).parent_path());
    ASSERT_TRUE(engine::sdl_image_io::savePng(*engine::Image::solid(w, h, 200, 100, 0, 255), dir.path() + name,
                                              nullptr));
  }
  // Steps to `seconds` after the start of the test.
  void at(float seconds) {
    // Only the difference is stepped: at(3.9) followed by at(4.1) runs 0.2 s. Calls within a test
    // must therefore go forward in time.
    host.stepSeconds(seconds - elapsed);
    elapsed = seconds;
  }
  // The picture of the one banner on the layer, or nullptr when none is there.
  engine::Sprite* picture() {
    // Each look at the picture also checks that there is never a second banner, so tests get that
    // check without asking for it.
    EXPECT_LE(layer->getChildrenCount(), 1u) << "more than one banner at " << elapsed << " s";
    if (layer->getChildrenCount() == 0) return nullptr;
    engine::Node* banner = layer->getChildren()[0];
    if (banner->getChildrenCount() < 2) return nullptr;
    // The picture is the banner's second child. A banner with fewer children counts as having no
    // picture.
    return dynamic_cast<engine::Sprite*>(banner->getChildren()[1]);
  }
  // An empty string means either no picture or a hidden one, so tests that must tell the gap from
  // idleness also ask isShowing().
  std::string shown() {
    engine::Sprite* p = picture();
    return p && p->isVisible() ? p->getFile() : "";
  }
  std::vector<std::string> queue() { return {layer->getQueue().begin(), layer->getQueue().end()}; }

  test_support::TempDir dir;
  engine::HeadlessHost host;
  engine::Scene* scene = nullptr;
  AnnouncementLayer* layer = nullptr;
  float elapsed = 0;
};

TEST_F(AnnouncementLayerTest, ThePictureScrollsAcrossTheBannerAtSeventyPointsASecond) {
  EXPECT_EQ(layer->getContentSize(), engine::Director::getInstance()->getWinSize());
  layer->addAnnouncement("announcement/a.png");
  ASSERT_EQ(layer->getChildrenCount(), 1u);
  engine::Node* banner = layer->getChildren()[0];
  EXPECT_EQ(banner->getContentSize(), engine::Size(480, 60));
  EXPECT_EQ(banner->getPosition(), engine::Vec2(0, 0.67f * engine::Director::getInstance()->getWinSize().height));
  engine::Sprite* pic = picture();
  ASSERT_NE(pic, nullptr);
  // The start is 480 + 98 = 578, to the right of the banner, and 30 is half the banner's height.
  EXPECT_EQ(pic->getPosition(), engine::Vec2(480 + 0.7f * kPictureWidth, 30));

  at(kLeg);
  // The position is the sum of many frame steps, so it is compared with a small tolerance.
  EXPECT_TRUE(pic->getPosition().fuzzyEquals(engine::Vec2(240, 30), 0.01f));
  at(2 * kLeg);
  EXPECT_TRUE(pic->getPosition().fuzzyEquals(engine::Vec2(-0.7f * kPictureWidth, 30), 0.01f));
}

TEST_F(AnnouncementLayerTest, PicturesAddedTogetherFollowOneAnotherAfterTheGapAndTheLayerFallsIdle) {
  for (const char* name : {"announcement/a.png", "announcement/b.png", "announcement/c.png"}) {
    layer->addAnnouncement(name);
  }
  EXPECT_EQ(shown(), "announcement/a.png");
  // The picture on screen stays at the head of the queue until it has scrolled out, hence three
  // entries and not two.
  EXPECT_EQ(queue().size(), 3u);

  // Each change is sampled 0.1 s before and after it is due, here at 3.9 s and 4.1 s, so the test
  // does not hang on the exact frame.
  at(2 * kLeg - 0.1f);
  EXPECT_EQ(shown(), "announcement/a.png");
  at(2 * kLeg + 0.1f);  // scrolled out: off the queue, the banner waits out its gap
  EXPECT_EQ(shown(), "");
  EXPECT_TRUE(layer->isShowing());
  EXPECT_EQ(queue(), (std::vector<std::string>{"announcement/b.png", "announcement/c.png"}));
  at(kCycle - 0.1f);
  EXPECT_EQ(shown(), "");
  at(kCycle + 0.1f);
  EXPECT_EQ(shown(), "announcement/b.png");
  at(2 * kCycle + 0.1f);
  EXPECT_EQ(shown(), "announcement/c.png");
  // At 21.1 s the third gap is over too. The banner itself is removed only then, not when its
  // picture leaves.
  at(3 * kCycle + 0.1f);
  EXPECT_FALSE(layer->isShowing());
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  EXPECT_TRUE(queue().empty());
}

TEST_F(AnnouncementLayerTest, WithLoopingOnThePicturesCycleForAsLongAsTheLayerLives) {
  layer->setAnnouncementLoop(true);
  layer->addAnnouncement("announcement/a.png");
  layer->addAnnouncement("announcement/b.png");
  at(2 * kLeg + 0.1f);
  // With looping on, a finished picture moves to the back at the moment it scrolls out, before the
  // gap has passed.
  EXPECT_EQ(queue(), (std::vector<std::string>{"announcement/b.png", "announcement/a.png"}));
  std::vector<std::string> seen;
  for (int i = 1; i <= 4; ++i) {
    // The samples fall at 7.1, 14.1, 21.1 and 28.1 s, just after each new banner starts.
    at(i * kCycle + 0.1f);
    seen.push_back(shown());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"announcement/b.png", "announcement/a.png", "announcement/b.png",
                                            "announcement/a.png"}));
  // Four changes later there are still two entries: pictures are moved round, not added again.
  EXPECT_EQ(queue().size(), 2u);
}

TEST_F(AnnouncementLayerTest, RemovingMidScrollClearsAtOnceAndALaterPictureStartsAFreshBanner) {
  layer->setAnnouncementLoop(true);
  layer->addAnnouncement("announcement/a.png");
  layer->addAnnouncement("announcement/b.png");
  // Halfway through the first leg, with the picture still coming in.
  at(1.0f);
  layer->removeAnnouncement();
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  EXPECT_TRUE(queue().empty());
  EXPECT_FALSE(layer->isLoop());
  // At 8 s the next banner would have been up for a second, so a timer left over from the removed
  // one would show here.
  at(1.0f + kCycle);
  EXPECT_EQ(layer->getChildrenCount(), 0u);

  layer->addAnnouncement("announcement/c.png");
  EXPECT_EQ(shown(), "announcement/c.png");
  engine::Sprite* pic = picture();
  // The new picture was added at 8 s and gets a full leg of its own, reaching the middle at 10 s.
  at(1.0f + kCycle + kLeg);
  EXPECT_TRUE(pic->getPosition().fuzzyEquals(engine::Vec2(240, 30), 0.01f));
  at(1.0f + 2 * kCycle + 0.1f);  // looping was turned off by the removal
  EXPECT_FALSE(layer->isShowing());
}

TEST_F(AnnouncementLayerTest, APictureAddedDuringTheGapWaitsForItInsteadOfStartingASecondBanner) {
  layer->addAnnouncement("announcement/a.png");
  // At 5 s the gap that began at 4 s has 2 s left.
  at(2 * kLeg + 1.0f);  // a has gone, the queue is empty, the banner is in its gap
  ASSERT_TRUE(queue().empty());
  layer->addAnnouncement("announcement/b.png");
  EXPECT_EQ(shown(), "");
  // The late picture starts at 7 s, when the gap ends, and not 3 s after it was added.
  at(kCycle + 0.1f);
  EXPECT_EQ(shown(), "announcement/b.png");
  at(2 * kCycle + 0.1f);
  EXPECT_FALSE(layer->isShowing());
  EXPECT_TRUE(queue().empty());
}

}  // namespace
