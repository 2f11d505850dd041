// Geometry: transform composition and inversion, rectangles, colour conversion.
#include "engine/core/geometry.h"

#include <gtest/gtest.h>

namespace {

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

TEST(AffineTransform, ConcatAppliesTheFirstThenTheSecond) {
  const AffineTransform scale = AffineTransform::scaling(2, 3);
  const AffineTransform move = AffineTransform::translation(10, 20);
  // Scaling first takes (1, 1) to (2, 3) and then to (12, 23). Moving first takes it to (11, 21)
  // and then to (22, 63).
  EXPECT_EQ(engine::concat(scale, move).apply(Vec2(1, 1)), Vec2(12, 23));
  EXPECT_EQ(engine::concat(move, scale).apply(Vec2(1, 1)), Vec2(22, 63));
}

TEST(AffineTransform, InverseUndoesAndASingularOneFallsBackToIdentity) {
  const AffineTransform t =
      engine::concat(engine::concat(AffineTransform::scaling(2, 0.5f), AffineTransform::rotation(30)),
                     AffineTransform::translation(-7, 4));
  const Vec2 p(3, -8);
  EXPECT_TRUE(t.inverted().apply(t.apply(p)).fuzzyEquals(p, 1e-4f));
  EXPECT_TRUE(engine::concat(t, t.inverted()).fuzzyEquals(AffineTransform::identity(), 1e-5f));
  // A zero x scale makes the determinant zero, so no inverse exists and the identity is returned.
  EXPECT_TRUE(AffineTransform::scaling(0, 1).inverted().isIdentity());
}

TEST(AffineTransform, BoxOfATurnedRectangleHoldsAllCorners) {
  const Rect box = AffineTransform::rotation(45).apply(Rect(0, 0, 10, 10));
  // The side of the box is the square's diagonal, 10 * sqrt(2). A positive angle turns clockwise:
  // (10, 0) goes to (7.07, -7.07) and (0, 10) to (7.07, 7.07), the highest corner.
  EXPECT_NEAR(box.size.width, 14.1421f, 1e-3f);
  EXPECT_NEAR(box.size.height, 14.1421f, 1e-3f);
  EXPECT_NEAR(box.getMinX(), 0.0f, 1e-4f);
  EXPECT_NEAR(box.getMaxY(), 7.0711f, 1e-3f);
}

TEST(Rect, ContainmentIncludesEdgesAndUnionCoversBoth) {
  const Rect r(10, 10, 20, 10);
  EXPECT_TRUE(r.containsPoint(Vec2(10, 10)));
  EXPECT_TRUE(r.containsPoint(Vec2(30, 20)));
  EXPECT_FALSE(r.containsPoint(Vec2(30.01f, 15)));
  EXPECT_TRUE(r.intersectsRect(Rect(29, 19, 5, 5)));
  EXPECT_FALSE(r.intersectsRect(Rect(31, 0, 5, 5)));
  // The union spans x from 0 to 30 and y from 10 to 45, hence the size 30 by 35.
  EXPECT_EQ(r.unionWithRect(Rect(0, 15, 5, 30)), Rect(0, 10, 30, 35));
}

TEST(Color, FloatColoursRoundAndClampToBytes) {
  // 0.5 * 255 = 127.5 rounds up to 128; values outside 0 to 1 are clamped.
  EXPECT_EQ(engine::Color4F(0.5f, 1.2f, -0.1f, 1.0f).toColor4B(), engine::Color4B(128, 255, 0, 255));
  EXPECT_EQ(engine::Color4F(engine::Color4B(255, 0, 51, 102)).toColor4B(), engine::Color4B(255, 0, 51, 102));
}

}  // namespace
