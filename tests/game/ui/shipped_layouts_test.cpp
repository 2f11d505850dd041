// Every layout file the build ships must parse: a broken one would open its screen empty.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/file_utils.h"
#include "support/test_env.h"
#include "ui/layout_document.h"

namespace {

TEST(ShippedLayouts, EveryFileParsesAndHasASize) {
  const std::filesystem::path dir = std::filesystem::path(test_support::assetsDir()) / "layout";
  // A tree without built layouts skips the test instead of failing it.
  if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no layouts shipped yet";
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (entry.path().extension() != ".xml") continue;
    ++files;
    auto bytes = engine::FileUtils::instance().readFile(entry.path().string());
    // This one is an ASSERT because the next line dereferences the bytes; the checks after it are
    // EXPECTs, so one broken layout does not hide the others.
    ASSERT_TRUE(bytes) << entry.path();
    LayoutParseResult r = parseLayoutDocument(*bytes);
    EXPECT_TRUE(r.ok) << entry.path() << ": " << r.error;
    EXPECT_GT(r.document.width, 0.f) << entry.path();
    EXPECT_GT(r.document.height, 0.f) << entry.path();
  }
  // Without this, a directory holding no .xml file would pass with nothing checked.
  if (files == 0) GTEST_SKIP() << "no layouts shipped yet";
}

}  // namespace
