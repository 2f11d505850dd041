// Full paths and whole-file reads and writes.
#include "engine/core/file_utils.h"

#include <gtest/gtest.h>

#include "support/test_env.h"

TEST(FileUtils, FullPathPutsRelativeNamesUnderTheResourceRoot) {
  auto& files = engine::FileUtils::instance();
  const std::string saved = files.resourceRoot();
  files.setResourceRoot("/res");
  EXPECT_EQ(files.fullPathForFilename("data/config.db"), "/res/data/config.db");
  EXPECT_EQ(files.fullPathForFilename("/abs/x.png"), "/abs/x.png");
  // A relative root is made absolute, so a full path never gets the root prefixed twice.
  files.setResourceRoot("assets");
  EXPECT_EQ(files.resourceRoot().front(), '/');
  EXPECT_EQ(files.fullPathForFilename(files.fullPathForFilename("a.png")), files.fullPathForFilename("a.png"));
  files.setResourceRoot(saved);
}

TEST(FileUtils, WriteThenReadRoundTripsBinaryData) {
  test_support::TempDir dir;
  auto& files = engine::FileUtils::instance();
  const std::string data("a\0b\xff", 4);
  ASSERT_TRUE(files.writeFile(dir.path() + "f.bin", data));
  auto read = files.readFile(dir.path() + "f.bin");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, data);
  EXPECT_FALSE(files.readFile(dir.path() + "missing").has_value());
  EXPECT_FALSE(files.writeFile(dir.path() + "no/such/dir/f", data));
}
