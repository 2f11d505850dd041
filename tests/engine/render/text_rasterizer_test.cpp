// Text to pictures: font name lookup and non-empty rendering.
#include "engine/render/text_rasterizer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/file_utils.h"
#include "support/test_env.h"

namespace engine {
namespace {

// Checks font lookup and text rendering by measurable results: resolved paths, picture sizes and a
// count of solid pixels. The lookup test changes what lies under the resource root between calls,
// while the rendering tests pass a font path directly. opaquePixels reads the low byte of each
// pixel, which holds alpha, and counts values above 128, so faint antialiased edges don't count as
// visible text.
int opaquePixels(const Image& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += (img.pixelAt(x, y) & 0xff) > 128 ? 1 : 0;
  return n;
}

TEST(TextRasterizer, ArialAndUnknownNamesMapToLiberationSansUnlessBundled) {
  test_support::TempDir dir;
  // The root starts out empty, so the first three lookups find no bundled font and must give the
  // default.
  FileUtils::instance().setResourceRoot(dir.path());
  EXPECT_EQ(text::resolveFontPath("Arial"), text::defaultFontPath());
  EXPECT_EQ(text::resolveFontPath("Nope"), text::defaultFontPath());
  EXPECT_EQ(text::resolveFontPath(""), text::defaultFontPath());
  std::filesystem::create_directories(dir.path() + "fonts");
  // The same name is looked up again after this copy, so an answer remembered from the first
  // lookup would fail the test.
  std::filesystem::copy_file(text::defaultFontPath(), dir.path() + "fonts/Arial.ttf");
  EXPECT_EQ(text::resolveFontPath("Arial"), dir.path() + "fonts/Arial.ttf");
  EXPECT_EQ(text::resolveFontPath("fonts/Arial.ttf"), dir.path() + "fonts/Arial.ttf");
}

TEST(TextRasterizer, RendersVisibleWhiteTextSizedByFontAndLines) {
  auto one = text::render("Hello", text::defaultFontPath(), 24, text::Align::Left);
  ASSERT_GT(one->width(), 30);
  EXPECT_GE(one->height(), 24);
  EXPECT_GT(opaquePixels(*one), 50);
  auto two = text::render("Hello\nWorld", text::defaultFontPath(), 24, text::Align::Center);
  // This is integer arithmetic: a one-line height of 28 gives a limit of 42, so two lines need at
  // least 43.
  EXPECT_GT(two->height(), one->height() * 3 / 2);
  auto big = text::render("Hello", text::defaultFontPath(), 48, text::Align::Left);
  EXPECT_GT(big->width(), one->width() * 3 / 2);
}

TEST(TextRasterizer, EmptyTextIsAnEmptyPictureAndAnUnopenableFontFallsBack) {
  // The result is dereferenced, so empty text has to give a picture object of width 0, not null.
  EXPECT_EQ(text::render("", text::defaultFontPath(), 24, text::Align::Left)->width(), 0);
  auto fallback = text::render("Hi", "/no/such/font.ttf", 24, text::Align::Left);
  EXPECT_GT(opaquePixels(*fallback), 10);
}

}  // namespace
}  // namespace engine
