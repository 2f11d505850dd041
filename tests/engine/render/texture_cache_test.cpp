// The picture cache: sharing by path, freeing when unused, the missing-file placeholder and its single log line.
#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/render/sdl/sdl_image_io.h"
#include "support/test_env.h"

namespace engine {
namespace {

// Exercises the shared picture cache against real files in a temporary resource root. Each test
// starts with a 6 by 3 PNG on disk, asks the cache for pictures by path, and then holds or drops
// the returned pointers to see what the cache keeps. Failed loads are followed both through the
// placeholder that comes back and through the captured log lines.
class TextureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::instance().setResourceRoot(dir.path());
    auto img = Image::solid(6, 3, 10, 20, 30, 255);
    ASSERT_TRUE(sdl_image_io::savePng(*img, dir.path() + "pic.png", nullptr));
  }
  test_support::TempDir dir;
};

TEST_F(TextureCacheTest, LoadsAFileOnceAndSharesItByPath) {
  auto a = TextureCache::instance().addImage("pic.png");
  auto b = TextureCache::instance().addImage(dir.path() + "pic.png");  // same file, absolute
  // Comparing addresses proves that both spellings of the path lead to one object, not to two
  // equal copies.
  EXPECT_EQ(a.get(), b.get());
  EXPECT_FALSE(a->isPlaceholder());
  EXPECT_EQ(a->width(), 6);
  EXPECT_EQ(a->height(), 3);
  // The last pixel of the picture: 10, 20, 30, 255 packs to 0x0a141eff, with red in the top byte
  // and alpha in the lowest.
  EXPECT_EQ(a->pixelAt(5, 2), 0x0a141eff);
}

TEST_F(TextureCacheTest, PictureIsFreedWhenTheLastHolderLetsGo) {
  auto a = TextureCache::instance().addImage("pic.png");
  // The id is copied out because the picture is gone by the time of the comparison. An address
  // would prove nothing, since a new picture may land where the old one was.
  uint64_t firstId = a->id();
  EXPECT_TRUE(TextureCache::instance().isCached("pic.png"));
  a.reset();
  EXPECT_FALSE(TextureCache::instance().isCached("pic.png"));
  EXPECT_NE(TextureCache::instance().addImage("pic.png")->id(), firstId);  // decoded afresh
}

TEST_F(TextureCacheTest, MissingFileIsLoggedOnceAndGivesAMagentaPlaceholder) {
  LogCapture log;
  auto a = TextureCache::instance().addImage("no/such.png");
  // Dropping the placeholder shows that the memory of a logged path must outlive the picture
  // itself.
  a.reset();
  auto b = TextureCache::instance().addImage("no/such.png");  // even after being freed, no second line
  EXPECT_EQ(log.count("no/such.png"), 1);
  EXPECT_TRUE(b->isPlaceholder());
  EXPECT_EQ(b->width(), TextureCache::kPlaceholderSize);
  EXPECT_EQ(b->pixelAt(b->width() / 2, b->height() / 2), 0xff00ffffu);
}

TEST_F(TextureCacheTest, UndecodableFileAndEmptyPathAlsoGivePlaceholders) {
  ASSERT_TRUE(FileUtils::instance().writeFile(dir.path() + "broken.png", "not a picture"));
  LogCapture log;
  EXPECT_TRUE(TextureCache::instance().addImage("broken.png")->isPlaceholder());
  EXPECT_TRUE(TextureCache::instance().addImage("")->isPlaceholder());
  // One line for each failing path, with the empty path counted as a failure of its own.
  EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
}  // namespace engine
