// The SDL backend drawn offscreen: design-to-pixel mapping, colour and alpha, clips, device textures, screenshots.
#include "engine/render/sdl/sdl_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/sdl/sdl_image_io.h"
#include "support/test_env.h"

namespace engine {
namespace {

// The colour is packed as 0xRRGGBBAA, and each cast keeps the low byte after the shift, so
// 0xff8000ff becomes 255, 128, 0, 255.
Vertex at(float x, float y, uint32_t rgba, float u = 0, float v = 0) {
  return Vertex{x, y, uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba), u, v};
}

// A w × h rectangle with its lower-left corner at (x, y), one colour, full picture.
void rect(Renderer& r, const Image* image, float x, float y, float w, float h, uint32_t rgba) {
  // Corners run counter-clockwise from the lower left. Picture rows count downwards while design y
  // counts up, so the lower corners take v = 1 and the upper ones v = 0.
  Vertex q[4] = {at(x, y, rgba, 0, 1), at(x + w, y, rgba, 1, 1), at(x + w, y + h, rgba, 1, 0), at(x, y + h, rgba, 0, 0)};
  r.drawQuad(image, q);
}

// Pixel at design point (x, y) of a frame read back from the renderer (y up, like the design space).
uint32_t probe(Renderer& r, const Image& frame, float x, float y) {
  float s = r.pixelScale();
  // The row is flipped because images start at the top: at scale 1 and height 200, y = 20 reads
  // row 179. The point must lie inside the view, or the row leaves the image.
  return frame.pixelAt(int(x * s), frame.height() - 1 - int(y * s));
}

// Output and design width are both 100, so one design point is one pixel. Each test starts inside
// a frame that has already begun.
class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = SdlRenderer::createOffscreen(100, 200);
    // A fatal failure in SetUp keeps the test body from running with a null renderer.
    ASSERT_NE(renderer, nullptr);
    renderer->setDesignWidth(100);
    renderer->beginFrame();
  }
  // Reads back what has been drawn so far without ending the frame; a test may go on drawing and
  // read again.
  std::shared_ptr<Image> frame() { return renderer->readPixels(); }
  std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(SdlRendererTest, FlatQuadLandsAtItsDesignPositionWithYUp) {
  rect(*renderer, nullptr, 10, 20, 20, 30, 0xff0000ff);
  auto f = frame();
  EXPECT_EQ(probe(*renderer, *f, 20, 35), 0xff0000ffu);
  EXPECT_EQ(probe(*renderer, *f, 20, 60), 0x000000ffu);  // above it: cleared black
  EXPECT_EQ(probe(*renderer, *f, 5, 35), 0x000000ffu);
  // The top of the output is design y = 200: a quad there shows in the first rows.
  rect(*renderer, nullptr, 0, 190, 100, 10, 0x00ff00ff);
  // This reads the image directly, so the y direction is checked without relying on the flip in
  // probe.
  EXPECT_EQ(frame()->pixelAt(50, 2), 0x00ff00ffu);
}

// 200 pixels over 100 points gives scale 2, and 300 / 2 = 150 points of height. The quad at 50…60
// lands on pixels 100…120, so 110 is inside and 90 is not.
TEST_F(SdlRendererTest, FixedWidthPolicyScalesDesignWidthToOutput) {
  auto wide = SdlRenderer::createOffscreen(200, 300);
  wide->setDesignWidth(100);
  EXPECT_FLOAT_EQ(wide->pixelScale(), 2.f);
  EXPECT_FLOAT_EQ(wide->viewHeight(), 150.f);
  wide->beginFrame();
  rect(*wide, nullptr, 50, 50, 10, 10, 0xffffffff);
  auto f = wide->readPixels();
  EXPECT_EQ(f->pixelAt(110, 300 - 1 - 110), 0xffffffffu);
  EXPECT_EQ(f->pixelAt(90, 300 - 1 - 110), 0x000000ffu);
}

TEST_F(SdlRendererTest, VertexAlphaBlendsOverWhatIsBelow) {
  rect(*renderer, nullptr, 0, 0, 50, 50, 0xffffffff);
  rect(*renderer, nullptr, 0, 0, 50, 50, 0x00000080);  // half-transparent black
  uint32_t p = probe(*renderer, *frame(), 25, 25);
  int red = int(p >> 24);
  // Alpha 0x80 is 128 of 255, so white drops to 255 × (1 − 128/255) = 127.
  EXPECT_NEAR(red, 127, 3);
}

TEST_F(SdlRendererTest, PictureIsTintedByVertexColour) {
  auto white = Image::solid(8, 8, 255, 255, 255, 255);
  rect(*renderer, white.get(), 0, 0, 40, 40, 0x00ff00ff);
  EXPECT_EQ(probe(*renderer, *frame(), 20, 20), 0x00ff00ffu);
}

TEST_F(SdlRendererTest, NestedClipsIntersectAndPopRestoresTheOuterOne) {
  renderer->pushClip(ViewRect{0, 0, 50, 50});
  renderer->pushClip(ViewRect{25, 25, 50, 50});
  // Spans 0…50 and 25…75 share 25…50, that is, origin 25 and size 25 on each axis.
  EXPECT_EQ(renderer->currentClip(), (ViewRect{25, 25, 25, 25}));
  rect(*renderer, nullptr, 0, 0, 100, 100, 0xff0000ff);
  renderer->popClip();
  rect(*renderer, nullptr, 0, 0, 100, 100, 0x0000ffff);  // outer clip only: overwrites its 50 × 50
  renderer->popClip();
  renderer->popClip();  // unbalanced: ignored
  // This corner is outside both earlier clips, so green here shows that the extra pop left no clip
  // behind.
  rect(*renderer, nullptr, 90, 190, 10, 10, 0x00ff00ff);
  auto f = frame();
  EXPECT_EQ(probe(*renderer, *f, 10, 10), 0x0000ffffu);
  EXPECT_EQ(probe(*renderer, *f, 40, 40), 0x0000ffffu);
  EXPECT_EQ(probe(*renderer, *f, 60, 60), 0x000000ffu);  // never inside any clip
  EXPECT_EQ(probe(*renderer, *f, 95, 195), 0x00ff00ffu);
}

TEST_F(SdlRendererTest, EmptyClipDrawsNothingRatherThanEverything) {
  renderer->pushClip(ViewRect{0, 0, 20, 20});
  renderer->pushClip(ViewRect{50, 50, 20, 20});  // disjoint: empty
  EXPECT_TRUE(renderer->currentClip().empty());
  rect(*renderer, nullptr, 0, 0, 100, 200, 0xffffffff);
  // The quad must be dropped before it counts as a draw call, not merely end up invisible.
  EXPECT_EQ(renderer->drawCallsThisFrame(), 0);
  EXPECT_EQ(probe(*renderer, *frame(), 10, 10), 0x000000ffu);
}

TEST_F(SdlRendererTest, DeviceTextureIsFreedAtFrameEndOnceNobodyHoldsThePicture) {
  auto a = Image::solid(4, 4, 255, 0, 0, 255);
  auto b = Image::solid(4, 4, 0, 255, 0, 255);
  rect(*renderer, a.get(), 0, 0, 10, 10, 0xffffffff);
  rect(*renderer, b.get(), 0, 0, 10, 10, 0xffffffff);
  rect(*renderer, a.get(), 0, 0, 10, 10, 0xffffffff);  // reused, not uploaded twice
  // Textures are kept per picture: three draws of two pictures make two.
  EXPECT_EQ(renderer->textureCount(), 2u);
  // This drops the last owner of a, but its texture is only expected to be gone after endFrame. b
  // is still held, so its texture stays.
  a.reset();
  renderer->endFrame();
  EXPECT_EQ(renderer->textureCount(), 1u);
}

TEST_F(SdlRendererTest, ScreenshotWritesAPngWithWhatWasDrawn) {
  test_support::TempDir dir;
  rect(*renderer, nullptr, 0, 0, 50, 100, 0xff8000ff);
  std::string path = dir.path() + "shot.png";
  ASSERT_TRUE(renderer->screenshot(path));
  std::string error;
  auto back = sdl_image_io::load(path, &error);
  ASSERT_NE(back, nullptr) << error;
  EXPECT_EQ(back->width(), 100);
  EXPECT_EQ(back->height(), 200);
  // Row 190 from the top is design y of about 9, inside the quad's lower-left area; (90, 10) is
  // outside it on both axes.
  EXPECT_EQ(back->pixelAt(10, 190), 0xff8000ffu);
  EXPECT_EQ(back->pixelAt(90, 10), 0x000000ffu);
}

// The directory does not exist, so writing fails; the caller learns of it through the false result
// and the log, not an exception.
TEST_F(SdlRendererTest, ScreenshotToAnUnwritablePlaceFailsWithALogLine) {
  LogCapture log;
  EXPECT_FALSE(renderer->screenshot("/nonexistent-dir/x/shot.png"));
  EXPECT_TRUE(log.contains("cannot write screenshot"));
}

}  // namespace
}  // namespace engine
