// Offscreen screenshots of nodes, checked with pixel probes: placement, order, rotation, opacity, clips, timers, labels.
#include <gtest/gtest.h>

#include "draw_fixture.h"
#include "engine/core/log.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/label_ttf.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/sprite.h"
#include "engine/render/texture_cache.h"

namespace engine::testing {
namespace {

using NodeDraw = DrawFixture;

// The centred sprite covers 80…120 by 90…110 and the cornered one 300…340 by 300…320. Probes sit
// about two points either side of the edges, so a small shift or a wrong anchor fails.
TEST_F(NodeDraw, SpriteIsDrawnAtItsAnchorAdjustedPosition) {
  Sprite* s = Sprite::create(solidPng("red.png", 40, 20, 0xff0000ff));
  s->setPosition(100, 100);  // default anchor: the centre
  root->addChild(s);
  Sprite* corner = Sprite::create("red.png");
  corner->setAnchorPoint(Vec2(0, 0));
  corner->setPosition(300, 300);
  root->addChild(corner);
  render();
  EXPECT_EQ(s->getContentSize(), Size(40, 20));
  EXPECT_EQ(at(82, 92), 0xff0000ffu);
  EXPECT_EQ(at(118, 108), 0xff0000ffu);
  EXPECT_TRUE(isBlack(78, 100));
  EXPECT_TRUE(isBlack(122, 100));
  EXPECT_TRUE(isBlack(100, 112));
  EXPECT_EQ(at(302, 302), 0xff0000ffu);
  EXPECT_EQ(at(338, 318), 0xff0000ffu);
  EXPECT_TRUE(isBlack(298, 302));
}

// Red covers x 70…130 and blue 100…160, so x = 115 lies in both and x = 150 in blue alone. Red is
// added first, so only its z of 1 can put it on top.
TEST_F(NodeDraw, HigherZIsDrawnOverLowerZWhateverTheOrderAdded) {
  Sprite* top = Sprite::create(solidPng("red.png", 60, 60, 0xff0000ff));
  top->setPosition(100, 100);
  root->addChild(top, 1);
  Sprite* bottom = Sprite::create(solidPng("blue.png", 60, 60, 0x0000ffff));
  bottom->setPosition(130, 100);
  root->addChild(bottom, 0);
  // Created before its partner but added after it, which shows that the order of adding decides
  // between equal z values, not the order of creation.
  Sprite* sameZLater = Sprite::create(solidPng("green.png", 60, 60, 0x00ff00ff));
  sameZLater->setPosition(130, 300);
  Sprite* sameZEarlier = Sprite::create("blue.png");
  sameZEarlier->setPosition(100, 300);
  root->addChild(sameZEarlier);
  root->addChild(sameZLater);
  render();
  EXPECT_EQ(at(115, 100), 0xff0000ffu);  // overlap: red above blue
  EXPECT_EQ(at(150, 100), 0x0000ffffu);
  EXPECT_EQ(at(115, 300), 0x00ff00ffu);  // equal z: added later draws above
}

TEST_F(NodeDraw, RotationTurnsClockwiseAboutTheAnchor) {
  Sprite* bar = Sprite::create(solidPng("white.png", 100, 10, 0xffffffff));
  // The pivot is the middle of the left end. Unrotated, the bar would run from x = 240 to 340;
  // turned, it runs from y = 400 down to 300, so (240, 305) is close to its tip and (290, 400) is
  // empty.
  bar->setAnchorPoint(Vec2(0, 0.5f));
  bar->setPosition(240, 400);
  bar->setRotation(90);  // clockwise: the bar now points down
  root->addChild(bar);
  render();
  EXPECT_EQ(at(240, 350), 0xffffffffu);
  EXPECT_EQ(at(240, 305), 0xffffffffu);
  EXPECT_TRUE(isBlack(290, 400));
  EXPECT_TRUE(isBlack(240, 450));
}

// Opacity multiplies down the tree: a white sprite at 128 gives 255 × 128/255 = 128, and under a
// parent that is also at 128 it gives 128 × 128/255, about 64. The parent draws nothing itself but
// still counts.
TEST_F(NodeDraw, OpacityFadesAndCascadesToChildren) {
  solidPng("white.png", 50, 50, 0xffffffff);
  Sprite* half = Sprite::create("white.png");
  half->setPosition(100, 100);
  half->setOpacity(128);
  root->addChild(half);
  Node* parent = Node::create();
  parent->setOpacity(128);
  root->addChild(parent);
  Sprite* child = Sprite::create("white.png");
  child->setPosition(300, 100);
  child->setOpacity(128);
  parent->addChild(child);
  render();
  EXPECT_NEAR(red(at(100, 100)), 128, 3);
  EXPECT_NEAR(red(at(300, 100)), 64, 3);
}

TEST_F(NodeDraw, SpriteColourTintsThePicture) {
  Sprite* s = Sprite::create(solidPng("white.png", 50, 50, 0xffffffff));
  s->setPosition(100, 100);
  // The tint multiplies each channel, so on a white picture the result is exactly the tint colour.
  s->setColor(Color3B(0, 255, 0));
  root->addChild(s);
  render();
  EXPECT_EQ(at(100, 100), 0x00ff00ffu);
}

TEST_F(NodeDraw, SpriteReinitialisedWithAnotherFileKeepsItsPlaceAndTakesTheNewSize) {
  solidPng("small.png", 20, 20, 0xff0000ff);
  solidPng("wide.png", 80, 20, 0x0000ffff);
  Sprite* s = Sprite::create("small.png");
  s->setPosition(200, 200);
  root->addChild(s);
  s->initWithFile("wide.png");
  render();
  EXPECT_EQ(s->getContentSize(), Size(80, 20));
  EXPECT_EQ(s->getPosition(), Vec2(200, 200));
  // The old picture reached only from 190 to 210, while the new one covers 160…240. Blue at 165
  // shows that both picture and size were replaced.
  EXPECT_EQ(at(165, 200), 0x0000ffffu);
}

TEST_F(NodeDraw, FlippedAndMirroredSpritesShowTheirPictureTurnedOver) {
  // Left half red, right half blue.
  std::vector<uint8_t> px(40 * 20 * 4);
  // Pixels run row by row, four bytes each in red, green, blue, alpha order, so i % 40 is the
  // column. Green keeps the zero that the vector was filled with.
  for (int i = 0; i < 40 * 20; ++i) {
    bool left = i % 40 < 20;
    px[size_t(i) * 4] = left ? 255 : 0, px[size_t(i) * 4 + 2] = left ? 0 : 255, px[size_t(i) * 4 + 3] = 255;
  }
  ASSERT_TRUE(sdl_image_io::savePng(Image(40, 20, px), dir.path() + "halves.png", nullptr));
  struct Case {
    bool flipX;
    float scaleX;
    bool redOnLeft;
  };
  // A flip and a negative x scale each mirror the picture, and the two together cancel out. The
  // default centre anchor keeps the sprite on 180…220 in every row, so the probes stay in the
  // middle of each half.
  const Case cases[] = {{false, 1, true}, {true, 1, false}, {false, -1, false}, {true, -1, true}};
  for (const Case& c : cases) {
    root->removeAllChildren();
    Sprite* s = Sprite::create("halves.png");
    s->setPosition(200, 200);
    s->setFlipX(c.flipX);
    s->setScaleX(c.scaleX);
    root->addChild(s);
    render();
    EXPECT_EQ(at(190, 200), c.redOnLeft ? 0xff0000ffu : 0x0000ffffu) << c.flipX << " " << c.scaleX;
    EXPECT_EQ(at(210, 200), c.redOnLeft ? 0x0000ffffu : 0xff0000ffu) << c.flipX << " " << c.scaleX;
  }
}

// Both sprites have full node opacity, so the blending has to come from the picture's own alpha.
// Black at alpha 128 over white leaves 255 × (1 − 128/255) = 127, and opaque black leaves 0.
TEST_F(NodeDraw, SeeThroughPicturesBlendEvenAtFullOpacity) {
  root->addChild(LayerColor::create(Color4B(255, 255, 255, 255), 480, 800));
  Sprite* glass = Sprite::create(solidPng("glass.png", 50, 50, 0x00000080));
  glass->setPosition(100, 100);
  root->addChild(glass);
  Sprite* solid = Sprite::create(solidPng("solid.png", 50, 50, 0x000000ff));
  solid->setPosition(300, 100);
  root->addChild(solid);
  render();
  EXPECT_NEAR(red(at(100, 100)), 127, 3);
  EXPECT_EQ(red(at(300, 100)), 0);
}

TEST_F(NodeDraw, MissingImageIsAMagentaPlaceholderLoggedOnce) {
  // The capture has to exist before the first create, or the line logged for the missing file
  // could be missed.
  LogCapture log;
  Sprite* a = Sprite::create("pets/none.png");
  a->setPosition(100, 100);
  root->addChild(a);
  Sprite* b = Sprite::create("pets/none.png");
  b->setPosition(300, 100);
  root->addChild(b);
  render();
  EXPECT_TRUE(a->isPlaceholder());
  EXPECT_EQ(a->getContentSize(), Size(TextureCache::kPlaceholderSize, TextureCache::kPlaceholderSize));
  EXPECT_EQ(at(100, 100), 0xff00ffffu);
  EXPECT_EQ(at(300, 100), 0xff00ffffu);
  // Two creates and a render name the same missing file, yet only one line may appear.
  EXPECT_EQ(log.count("pets/none.png"), 1);
}

// A clipping node at (100, 100) whose 100 × 100 stencil starts at its origin.
ClippingNode* boxClip(bool inverted) {
  // The layer grows from its lower-left corner, so in the world this stencil covers 100…200 on
  // both axes as long as the caller leaves the clip in place.
  ClippingNode* clip = ClippingNode::create(LayerColor::create(Color4B(255, 255, 255, 255), 100, 100));
  clip->setPosition(100, 100);
  clip->setInverted(inverted);
  clip->setAlphaThreshold(1);
  return clip;
}

// The picture is centred at world (200, 200) and covers 100…300. The probes at 205 lie under it
// but beyond the stencil, so black there is the work of the clip.
TEST_F(NodeDraw, ClippedChildIsCutAtTheStencilRectangle) {
  ClippingNode* clip = boxClip(false);
  root->addChild(clip);
  Sprite* big = Sprite::create(solidPng("red.png", 200, 200, 0xff0000ff));
  big->setPosition(100, 100);  // centred on the stencil's corner: covers (0..200) in clip space
  clip->addChild(big);
  render();
  EXPECT_EQ(at(105, 105), 0xff0000ffu);
  EXPECT_EQ(at(195, 195), 0xff0000ffu);
  EXPECT_TRUE(isBlack(205, 150));
  EXPECT_TRUE(isBlack(150, 205));
  EXPECT_TRUE(isBlack(95, 150));
}

// The outer clip spans 100…200 and the inner one 150…250, which leaves 150…200. The picture is
// centred at (150, 150) and 400 wide, so it lies under all three probes and only the clips can
// hide it.
TEST_F(NodeDraw, NestedClipsShowOnlyTheirIntersection) {
  ClippingNode* outer = boxClip(false);
  root->addChild(outer);
  ClippingNode* inner = ClippingNode::create(LayerColor::create(Color4B(255, 255, 255, 255), 100, 100));
  inner->setPosition(50, 50);  // (150..250) in world
  outer->addChild(inner);
  Sprite* big = Sprite::create(solidPng("red.png", 400, 400, 0xff0000ff));
  inner->addChild(big);
  render();
  EXPECT_EQ(at(175, 175), 0xff0000ffu);
  EXPECT_TRUE(isBlack(125, 125));  // outer only
  EXPECT_TRUE(isBlack(225, 225));  // inner only
}

TEST_F(NodeDraw, InvertedClipDarkensEverythingButTheRectangle) {
  LayerColor* white = LayerColor::create(Color4B(255, 255, 255, 255), 480, 800);
  root->addChild(white);
  ClippingNode* clip = boxClip(true);
  // The clip moves to the origin so that its dark child covers the whole view. The stencil moves
  // the other way to keep the hole at 100…200.
  clip->setPosition(0, 0);
  clip->getStencil()->setPosition(100, 100);
  root->addChild(clip);
  clip->addChild(LayerColor::create(Color4B(0, 0, 0, 175), 480, 800));
  render();
  EXPECT_EQ(red(at(150, 150)), 255);  // the hole
  EXPECT_EQ(red(at(101, 199)), 255);
  // The probes lie left, right, below, above and far from the hole. Where two pieces of the dark
  // layer overlapped, the value would fall from 80 to about 25.
  for (auto [x, y] : {std::pair{50.f, 150.f}, {250.f, 150.f}, {150.f, 50.f}, {150.f, 250.f}, {400.f, 700.f}}) {
    EXPECT_NEAR(red(at(x, y)), 80, 3) << x << "," << y;  // 255 × (1 − 175/255), drawn once, not per band
  }
}

// The corner anchor makes a later setPosition place the lower-left corner of the timer. The
// picture must already be on disk, and bar callers still set the midpoint and change rate
// themselves.
ProgressTimer* timerOver(const std::string& file, ProgressTimer::Type type, float percent) {
  ProgressTimer* t = ProgressTimer::create(Sprite::create(file));
  t->setType(type);
  t->setPercentage(percent);
  t->setAnchorPoint(Vec2(0, 0));
  return t;
}

TEST_F(NodeDraw, BarTimerAtHalfFillsTheLeftHalf) {
  ProgressTimer* bar = timerOver(solidPng("bar.png", 200, 20, 0x00ff00ff), ProgressTimer::Type::Bar, 50);
  // Midpoint x = 0 pins the left edge and the change rate (1, 0) varies the width alone. Half of
  // 200 fills x 100…200 at full height, so 195 is lit and 205 is not.
  bar->setMidpoint(Vec2(0, 1));
  bar->setBarChangeRate(Vec2(1, 0));
  bar->setPosition(100, 100);
  root->addChild(bar);
  render();
  EXPECT_EQ(bar->getContentSize(), Size(200, 20));
  EXPECT_EQ(at(102, 102), 0x00ff00ffu);
  EXPECT_EQ(at(195, 118), 0x00ff00ffu);
  EXPECT_TRUE(isBlack(205, 110));
  EXPECT_TRUE(isBlack(295, 110));
}

// A quarter is 90° clockwise from the top. The probes two points off each axis pin both edges of
// the wedge, not just its middle.
TEST_F(NodeDraw, RadialTimerAtAQuarterFillsFromTwelveToThreeOClock) {
  ProgressTimer* pie = timerOver(solidPng("disc.png", 100, 100, 0xffff00ff), ProgressTimer::Type::Radial, 25);
  pie->setPosition(200, 200);  // centre (250, 250)
  root->addChild(pie);
  render();
  EXPECT_EQ(at(275, 275), 0xffff00ffu);  // upper right
  EXPECT_EQ(at(252, 295), 0xffff00ffu);  // just right of 12 o'clock
  EXPECT_EQ(at(295, 252), 0xffff00ffu);  // just above 3 o'clock
  EXPECT_TRUE(isBlack(225, 275));        // upper left
  EXPECT_TRUE(isBlack(275, 225));        // lower right
  EXPECT_TRUE(isBlack(225, 225));
}

TEST_F(NodeDraw, RadialTimerPercentagesSweepTheRightQuadrants) {
  struct Case {
    float percent;
    bool upperRight, lowerRight, lowerLeft, upperLeft;
  };
  // The quadrants fill clockwise: upper right, lower right, lower left, upper left. The rows for 0
  // and 100 guard the ends, where start and end of the sweep coincide but must mean nothing and
  // everything.
  const Case cases[] = {{0, false, false, false, false},
                        {50, true, true, false, false},
                        {75, true, true, true, false},
                        {100, true, true, true, true}};
  solidPng("disc.png", 100, 100, 0xffff00ff);
  for (const Case& c : cases) {
    root->removeAllChildren();
    ProgressTimer* pie = timerOver("disc.png", ProgressTimer::Type::Radial, c.percent);
    pie->setPosition(200, 200);
    root->addChild(pie);
    render();
    EXPECT_EQ(!isBlack(275, 275), c.upperRight) << c.percent;
    EXPECT_EQ(!isBlack(275, 225), c.lowerRight) << c.percent;
    EXPECT_EQ(!isBlack(225, 225), c.lowerLeft) << c.percent;
    EXPECT_EQ(!isBlack(225, 275), c.upperLeft) << c.percent;
  }
}

TEST_F(NodeDraw, CharacterMapLabelShowsTheGlyphsOfItsText) {
  // Ten 10 × 20 glyphs '0'…'9', glyph i painted red = 20 × i.
  std::vector<uint8_t> px(100 * 20 * 4);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 100; ++x) {
      uint8_t* p = &px[size_t(y * 100 + x) * 4];
      // x / 10 is the glyph's index. Glyph 3 gets 20 × 3 + 10 = 70 and glyph 7 gets 150, so one
      // red value tells which glyph was drawn.
      p[0] = uint8_t(20 * (x / 10) + 10), p[1] = 0, p[2] = 0, p[3] = 255;
    }
  ASSERT_TRUE(sdl_image_io::savePng(Image(100, 20, px), dir.path() + "digits.png", nullptr));
  LabelAtlas* label = LabelAtlas::create("0", "digits.png", 10, 20, '0');
  label->setPosition(100, 100);
  root->addChild(label);
  label->setString("3x7");  // 'x' has no glyph: its cell stays empty
  render();
  // Three cells of 10 points each: the cell without a glyph still takes up its width, which puts
  // the 7 at 120…130.
  EXPECT_EQ(label->getContentSize(), Size(30, 20));
  EXPECT_EQ(red(at(105, 110)), 70);
  EXPECT_TRUE(isBlack(115, 110));
  EXPECT_EQ(red(at(125, 110)), 150);
  EXPECT_TRUE(isBlack(135, 110));
}

TEST_F(NodeDraw, TtfLabelRendersNonEmptyTextInItsColour) {
  LabelTTF* label = LabelTTF::create("Hello 123", "Arial", 32);
  label->setColor(Color3B(255, 0, 0));
  label->setAnchorPoint(Vec2(0, 0));
  label->setPosition(50, 50);
  root->addChild(label);
  render();
  Size s = label->getContentSize();
  EXPECT_GT(s.width, 80);
  EXPECT_GE(s.height, 30);
  // Glyph shapes and soft edges depend on the font, so the test counts pixels instead of probing
  // fixed ones: enough bright red, and no green or blue beyond a small tolerance.
  int lit = 0, nonRed = 0;
  for (int y = 50; y < 50 + int(s.height); ++y)
    for (int x = 50; x < 50 + int(s.width); ++x) {
      uint32_t p = at(float(x), float(y));
      if (red(p) > 128) ++lit;
      if (green(p) > 30 || blue(p) > 30) ++nonRed;
    }
  EXPECT_GT(lit, 100);
  EXPECT_EQ(nonRed, 0);
  // Just past the reported width must be black, so the content size really encloses the drawn
  // text.
  EXPECT_TRUE(isBlack(50 + s.width + 3, 60));
}

// Nothing is rendered here, so the size has to follow setString at once. The factor 1.7 instead of
// 2 leaves room for rounding and glyph spacing.
TEST_F(NodeDraw, TtfLabelSizeFollowsItsTextAndIsEmptyForNoText) {
  LabelTTF* label = LabelTTF::create("", "Arial", 24);
  EXPECT_EQ(label->getContentSize(), Size(0, 0));
  label->setString("88");
  float two = label->getContentSize().width;
  label->setString("8888");
  EXPECT_GT(label->getContentSize().width, two * 1.7f);
  LabelTTF* boxed = LabelTTF::create("x", "Arial", 24, Size(200, 50), TextHAlignment::Left);
  // Explicit dimensions win over the measured text: a single letter still reports the full box.
  EXPECT_EQ(boxed->getContentSize(), Size(200, 50));
}

}  // namespace
}  // namespace engine::testing
