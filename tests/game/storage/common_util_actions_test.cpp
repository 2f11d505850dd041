// Tests for the two action factories: the frame animation and the forever-pulsing scale.
#include <gtest/gtest.h>

#include "engine/actions/animate.h"
#include "engine/actions/composite_actions.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "storage/common_util.h"

namespace {

// Frame numbers replace %d and start at 0, so two frames end at 1. The duration covers the whole
// pass: 0.3 s over 2 frames is 0.15 s each.
TEST(CommonUtilActions, FrameAnimationNamesEachFrameAndSplitsTheDuration) {
  engine::Animate* animate = CommonUtil::getFrameAnimation("guide/xszt_shouzi_%d.png", 2, 0.3f);
  ASSERT_NE(animate, nullptr);
  const engine::Animation* animation = animate->getAnimation();
  EXPECT_EQ(animation->getFrames(), (std::vector<std::string>{"guide/xszt_shouzi_0.png", "guide/xszt_shouzi_1.png"}));
  EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.15f);
  EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);  // one pass lasts the whole duration
}

// The %s has to come through untouched while %d becomes the frame index. Passed to printf, it
// would consume an argument that isn't a string pointer. A pattern without %d is used as it
// stands.
TEST(CommonUtilActions, FrameAnimationPatternIsNeverAPrintfFormat) {
  engine::Animate* animate = CommonUtil::getFrameAnimation("odd_%s_%d.png", 3, 1.5f);
  ASSERT_NE(animate, nullptr);
  EXPECT_EQ(animate->getAnimation()->getFrames()[2], "odd_%s_2.png");
  EXPECT_EQ(CommonUtil::getFrameAnimation("plain.png", 1, 1.0f)->getAnimation()->getFrames()[0], "plain.png");
}

TEST(CommonUtilActions, FrameAnimationWithoutFramesIsRefused) {
  engine::LogCapture log;
  EXPECT_EQ(CommonUtil::getFrameAnimation("a_%d.png", 0, 1.0f), nullptr);
  EXPECT_TRUE(log.contains("needs at least one frame"));
}

// One round takes 0.6 s down to 0.8 and 0.4 s back to 1.0, stepped at 60 frames a second.
TEST(CommonUtilActions, RepeatScaleGoesToTheScaleThenBackForever) {
  engine::Node* node = engine::Node::create();
  engine::RepeatForever* pulse = CommonUtil::getRepeatScaleAction(0.8f, 0.6f, 0.4f);
  ASSERT_NE(pulse, nullptr);
  pulse->startWithTarget(node);
  const float dt = 1.0f / 60.0f;
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) pulse->step(dt);
  };
  run(36);  // 0.6 s
  EXPECT_NEAR(node->getScale(), 0.8f, 1e-3f);
  run(24);  // 0.4 s more
  EXPECT_NEAR(node->getScale(), 1.0f, 1e-3f);
  // 18 frames are 0.3 s, half of the 0.6 s leg: 1.0 - 0.2 / 2 = 0.9.
  run(18);  // half way down again in the second round
  EXPECT_NEAR(node->getScale(), 0.9f, 1e-2f);
  // Ten more rounds of 1 s each still leave the action unfinished.
  run(600);
  EXPECT_FALSE(pulse->isDone());
}

}  // namespace
