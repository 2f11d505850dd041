// Engine actions: frame-exact timing, composition, easing curves, copies, and actions that end their node.
#include "engine/actions/actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace {

using namespace engine;

// Checks the engine's actions by stepping the director in frames of 1/60 s and comparing node
// state, or a log of callbacks, with the expected frame. The fixture puts a fresh node into the
// running scene, step advances the director and then the frame counter, and mark makes callbacks
// that log their name and frame. The curve tests call the easing functions directly instead of
// stepping frames.
constexpr float kFrame = 1.0f / 60.0f;

struct ActionsTest : ::testing::Test {
  void SetUp() override {
    Director* director = Director::getInstance();
    // The director is a singleton that outlasts one test, so a scene that is already running is
    // reused.
    if (!director->getRunningScene()) director->runWithScene(Scene::create());
    node = Node::create();
    director->getRunningScene()->addChild(node);
  }
  void TearDown() override { Director::getInstance()->getRunningScene()->removeAllChildren(); }

  // Steps one frame and answers its number (1 = the first frame after runAction).
  int step() {
    Director::getInstance()->step(kFrame);
    return ++frame;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  CallFunc* mark(const std::string& name) {
    // Callbacks run inside Director::step, before step() raises the counter, so the current frame
    // is frame + 1: in the first step the counter is still 0 and the log says "@1".
    return CallFunc::create([this, name] { log.push_back(name + "@" + std::to_string(frame + 1)); });
  }

  Node* node = nullptr;
  int frame = 0;
  std::vector<std::string> log;
};

TEST_F(ActionsTest, IntervalActionFinishesInTheFrameItsDurationIsReached) {
  node->runAction(MoveTo::create(1.0f, Vec2(60, 0)));
  EXPECT_EQ(node->getPositionX(), 0.0f);  // nothing happens until the next frame
  step();
  EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-4f);  // the first step adds its dt
  // After 59 frames only 59/60 s has passed, so the action must still be running; the next frame
  // must land exactly on the target and remove it.
  steps(58);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  step();  // frame 60: 1.0 s accumulated
  EXPECT_EQ(node->getPositionX(), 60.0f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, SequenceCarriesLeftoverTimeSoDelaysAddUpExactly) {
  // Callbacks take no time, so the first delay gets the whole of frame 1. Each 0.1 s delay is 6
  // frames, which puts B in frame 6 and C in frame 12, with D in the same frame.
  node->runAction(Sequence::create(mark("A"), DelayTime::create(0.1f), mark("B"), DelayTime::create(0.1f),
                                   mark("C"), mark("D")));
  steps(15);
  EXPECT_EQ(log, (std::vector<std::string>{"A@1", "B@6", "C@12", "D@12"}));
}

TEST_F(ActionsTest, SequenceStartsEachActionFromTheNodeStateItFinds) {
  // The second move must read its start when its turn comes. Had it taken (0, 0) when the sequence
  // began, it would end at (0, 30) instead of (30, 30).
  node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(30, 0)), MoveBy::create(0.5f, Vec2(0, 30))));
  steps(30);
  EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(30, 0), 1e-3f));
  steps(30);
  EXPECT_EQ(node->getPosition(), Vec2(30, 30));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, SpawnRunsTogetherAndLastsAsLongAsTheLongest) {
  auto* spawn = Spawn::create(MoveTo::create(0.5f, Vec2(100, 0)), ScaleTo::create(1.0f, 3.0f), mark("now"));
  EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
  node->runAction(spawn);
  steps(30);
  EXPECT_EQ(node->getPositionX(), 100.0f);
  // Halfway through its second the scale is 1 + (3 - 1) × 0.5 = 2, while the shorter move is
  // already finished.
  EXPECT_NEAR(node->getScale(), 2.0f, 1e-3f);
  EXPECT_EQ(log, (std::vector<std::string>{"now@1"}));
  steps(30);
  EXPECT_EQ(node->getScaleX(), 3.0f);
  EXPECT_EQ(node->getScaleY(), 3.0f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatRunsBackToBackAndInstantRepeatsHappenAtOnce) {
  node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.05f), mark("tick")), 3));
  // A run of 0.05 s lasts 3 frames, so three runs end in frame 9; the 3 spare frames would reveal
  // a fourth tick.
  steps(12);
  EXPECT_EQ(log, (std::vector<std::string>{"tick@3", "tick@6", "tick@9"}));
  log.clear();
  node->runAction(Repeat::create(mark("x"), 3));
  step();
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(ActionsTest, RepeatForeverCarriesLeftoverTimeIntoTheNextRun) {
  node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), mark("beat"))));
  // Ten runs of 6 frames fill 60 frames, and frame 61 already belongs to the eleventh, which has
  // not beaten yet. Runs of 7 frames would give only 8 beats.
  steps(61);
  // One beat every 6 frames, not every 7: the time past each 0.1 s mark goes to the next run.
  ASSERT_EQ(log.size(), 10u);
  EXPECT_EQ(log.front(), "beat@6");
  EXPECT_EQ(log.back(), "beat@60");
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, RotateToTurnsTheShortWayAndRotateByAddsUp) {
  node->setRotation(350);
  node->runAction(RotateTo::create(0.1f, 10));
  steps(6);
  EXPECT_NEAR(node->getRotation(), 370.0f, 1e-3f);  // 20 degrees on through 360, not 340 back
  node->setRotation(0);
  // RotateBy takes its angle literally: 450 degrees is a full turn and a quarter, and must not be
  // shortened to 90.
  node->runAction(RotateBy::create(0.1f, 450));
  steps(6);
  EXPECT_NEAR(node->getRotation(), 450.0f, 1e-3f);
}

TEST_F(ActionsTest, FadesMoveOpacityAndBlinkRestoresVisibility) {
  node->setOpacity(200);
  node->runAction(FadeOut::create(0.1f));
  // The fade starts from the current opacity of 200, not from 255, so its halfway value is 100.
  steps(3);
  EXPECT_EQ(node->getOpacity(), 100);
  steps(3);
  EXPECT_EQ(node->getOpacity(), 0);
  // FadeIn ends at full opacity, not at the 200 the node had before it was faded out.
  node->runAction(FadeIn::create(0.1f));
  steps(6);
  EXPECT_EQ(node->getOpacity(), 255);
  node->runAction(FadeTo::create(0.1f, 55));
  steps(6);
  EXPECT_EQ(node->getOpacity(), 55);

  std::vector<bool> seen;
  // Two blinks in 60 frames take 30 frames each, hidden for about 15 and then shown for 15. Index
  // i holds frame i + 1, so indexes 5 and 35 fall in hidden halves and 20 and 59 in shown ones.
  node->runAction(Blink::create(1.0f, 2));
  for (int i = 0; i < 60; ++i) {
    step();
    seen.push_back(node->isVisible());
  }
  // Each blink: hidden for its first half, shown for its second.
  EXPECT_FALSE(seen[5]);
  EXPECT_TRUE(seen[20]);
  EXPECT_FALSE(seen[35]);
  EXPECT_TRUE(seen[59]);
  EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionsTest, StoppingABlinkPutsTheOriginalVisibilityBack) {
  Action* blink = node->runAction(Blink::create(1.0f, 1));
  // The single blink hides the node for the first half second, so frame 5 is well inside the
  // hidden part, and stopping there must bring the node back.
  steps(5);
  ASSERT_FALSE(node->isVisible());
  node->stopAction(blink);
  EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionsTest, InstantVisibilityAndPlaceActions) {
  node->runAction(Sequence::create(Hide::create(), Place::create(Vec2(5, 6))));
  step();
  EXPECT_FALSE(node->isVisible());
  EXPECT_EQ(node->getPosition(), Vec2(5, 6));
  // Show makes the node visible and the two toggles cancel out, all within one frame.
  node->runAction(Sequence::create(Show::create(), ToggleVisibility::create(), ToggleVisibility::create()));
  step();
  EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionsTest, RemoveSelfEndsTheNodeAndTheRestOfItsSequence) {
  node->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create(), mark("after")));
  // The parent is fetched first because RemoveSelf can free the node, after which `node` must not
  // be used.
  Node* parent = node->getParent();
  steps(5);
  EXPECT_TRUE(parent->getChildren().empty());
  EXPECT_TRUE(log.empty());
}

TEST_F(ActionsTest, CallFuncStoppingItsOwnNodesActionsIsSafe) {
  // The callback stops the very sequence that is running it. Neither the rest of that sequence nor
  // the move started below may go on afterwards.
  node->runAction(Sequence::create(CallFunc::create([this] { node->stopAllActions(); }), mark("never")));
  node->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
  steps(3);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, NodeHeldOnlyByItsActionLivesUntilTheActionEnds) {
  // Reports its own destruction through a flag that outlives it, so the test can check its
  // lifetime without touching a freed node.
  struct Watched : Node {
    bool* alive = nullptr;
    ~Watched() override { *alive = false; }
  };
  bool alive = true;
  auto* watched = createAndInit<Watched>();
  watched->alive = &alive;
  node->addChild(watched);
  watched->runAction(MoveBy::create(0.05f, Vec2(1, 0)));
  // Passing false keeps the action; a cleanup would drop it, and with it the reference that holds
  // the node.
  watched->removeFromParentAndCleanup(false);  // off the scene: its action pauses
  steps(5);                                    // the pool has let go; only the action manager holds it
  ASSERT_TRUE(alive);
  EXPECT_EQ(watched->getPositionX(), 0.0f);
  watched->resumeSchedulerAndActions();
  // The action lasts 0.05 s, or 3 frames, none of which passed while it was paused. Two frames
  // leave the node alive and the third ends it.
  steps(2);
  EXPECT_TRUE(alive);
  step();  // the action ends and the last reference goes inside the update (ASan watches)
  EXPECT_FALSE(alive);
}

TEST_F(ActionsTest, ActionRunFromACallbackStartsOnTheNextFrame) {
  node->runAction(CallFunc::create([this] { node->runAction(MoveBy::create(1.0f, Vec2(60, 0))); }));
  // The callback adds the move during frame 1, and the move must not take its first step in that
  // same update. At 60 points per second it reaches 1 in frame 2.
  step();
  EXPECT_EQ(node->getPositionX(), 0.0f);
  step();
  EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-4f);
}

TEST_F(ActionsTest, ActionsAreFoundAndStoppedByTag) {
  Action* a = MoveBy::create(1.0f, Vec2(10, 0));
  a->setTag(3);
  node->runAction(a);
  EXPECT_EQ(node->getActionByTag(3), a);
  // The action is stopped before any frame has run, so the node must stay at 0.
  node->stopActionByTag(3);
  EXPECT_EQ(node->getActionByTag(3), nullptr);
  steps(2);
  EXPECT_EQ(node->getPositionX(), 0.0f);
}

TEST_F(ActionsTest, RunningTheSameActionTwiceIsRefusedAndCloneRunsIndependently) {
  auto* move = MoveBy::create(0.1f, Vec2(10, 0));
  node->runAction(move);
  // The capture starts after the first, valid run, so the message it finds comes from the second
  // node's attempt.
  engine::LogCapture capture;
  Node* other = Node::create();
  node->getParent()->addChild(other);
  other->runAction(move);
  EXPECT_TRUE(capture.contains("already running"));
  // A clone has its own target and elapsed time, so both nodes reach 10 in the same 6 frames.
  other->runAction(move->clone());
  steps(6);
  EXPECT_EQ(node->getPositionX(), 10.0f);
  EXPECT_EQ(other->getPositionX(), 10.0f);
}

TEST_F(ActionsTest, CloneCopiesNestedActionsDeeply) {
  auto* original = Sequence::create(MoveBy::create(0.05f, Vec2(3, 0)), mark("done"));
  // The node's reference goes when the action ends, so the test keeps its own to clone the
  // finished sequence, and gives it back at the end.
  original->retain();
  node->runAction(original);
  steps(3);
  // The original has already run out, so the copy must start from zero time; its callback then
  // fires 3 frames later, in frame 6, and the second move brings x from 3 to 6.
  Sequence* copy = original->clone();
  ASSERT_NE(copy, original);
  ASSERT_EQ(copy->getActions().size(), 2u);
  EXPECT_NE(copy->getActions()[0], original->getActions()[0]);
  EXPECT_FLOAT_EQ(copy->getDuration(), original->getDuration());
  node->runAction(copy);
  steps(3);
  EXPECT_EQ(log, (std::vector<std::string>{"done@3", "done@6"}));
  EXPECT_EQ(node->getPositionX(), 6.0f);
  original->release();
}

TEST_F(ActionsTest, CallFuncWithoutAFunctionIsRefusedAndSequencesSkipTheGap) {
  engine::LogCapture capture;
  EXPECT_EQ(CallFunc::create(nullptr), nullptr);
  EXPECT_TRUE(capture.contains("CallFunc::create: empty function refused"));
  // The null comes first in the list and must be passed over rather than end it, so the callback
  // behind it still runs in frame 1.
  node->runAction(Sequence::create(CallFunc::create(nullptr), mark("ok")));
  step();
  EXPECT_EQ(log, (std::vector<std::string>{"ok@1"}));
  EXPECT_TRUE(capture.contains("Sequence: null action skipped"));
}

// ---- progress and frame animation through the small target interfaces

class Gauge : public Node, public ProgressTarget {
 public:
  void setPercentage(float p) override { percentage = p; }
  float getPercentage() const override { return percentage; }
  float percentage = 0.0f;
};

// Stands in for a sprite and records each picture it is given, so a test can check how often the
// picture was set as well as which one is current.
class Flipbook : public Node, public FrameTarget {
 public:
  void setDisplayFrameFile(const std::string& file) override {
    current = file;
    shown.push_back(file);
  }
  std::string displayFrameFile() const override { return current; }
  std::string current = "idle.png";
  std::vector<std::string> shown;
};

TEST_F(ActionsTest, ProgressToDrivesAPercentageTargetAndIgnoresOtherNodes) {
  auto* gauge = createAndInit<Gauge>();
  node->addChild(gauge);
  gauge->percentage = 20.0f;
  // The run starts from the gauge's current 20, so after 3 of 6 frames it shows 20 + 60 × 0.5 =
  // 50.
  gauge->runAction(ProgressTo::create(0.1f, 80.0f));
  steps(3);
  EXPECT_NEAR(gauge->percentage, 50.0f, 1e-3f);
  steps(3);
  EXPECT_FLOAT_EQ(gauge->percentage, 80.0f);
  // Here the start is given: the run begins at 100 although the gauge stands at 80.
  gauge->runAction(ProgressFromTo::create(0.1f, 100.0f, 0.0f));
  steps(6);
  EXPECT_FLOAT_EQ(gauge->percentage, 0.0f);

  engine::LogCapture capture;
  // A plain node does not implement ProgressTarget, so the action can only log that.
  node->runAction(ProgressTo::create(0.1f, 50.0f));
  steps(6);
  EXPECT_TRUE(capture.contains("shows no percentage"));
}

TEST_F(ActionsTest, AnimateShowsEachFrameOnTimeLoopsAndRestores) {
  auto* book = createAndInit<Flipbook>();
  node->addChild(book);
  // Three pictures of 0.1 s, shown twice, last 0.6 s, which is 36 frames.
  Animation* animation = Animation::create({"a.png", "b.png", "c.png"}, 0.1f, 2);
  animation->setRestoreOriginalFrame(true);
  auto* animate = Animate::create(animation);
  EXPECT_NEAR(animate->getDuration(), 0.6f, 1e-6f);
  book->runAction(animate);
  std::vector<std::string> perFrame;
  for (int i = 0; i < 36; ++i) {
    step();
    perFrame.push_back(book->current);
  }
  EXPECT_EQ(perFrame[0], "a.png");
  EXPECT_EQ(perFrame[5], "b.png");   // 0.1 s: second frame
  EXPECT_EQ(perFrame[11], "c.png");  // 0.2 s
  EXPECT_EQ(perFrame[17], "a.png");  // 0.3 s: second loop
  EXPECT_EQ(perFrame[34], "c.png");
  EXPECT_EQ(perFrame[35], "idle.png");  // done: the original picture is back
  // Seven entries for 36 frames show that a picture is set only when it changes, with the restored
  // one last.
  EXPECT_EQ(book->shown,
            (std::vector<std::string>{"a.png", "b.png", "c.png", "a.png", "b.png", "c.png", "idle.png"}));
}

// ---- easing curves

struct EaseCase {
  const char* name;
  // A plain function pointer, so that one table can hold curves whose create functions take
  // different arguments.
  ActionEase* (*make)(ActionInterval*);
  float t;
  float expected;
};

class EaseCurveTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurveTest, CurvePassesThroughKnownValues) {
  ActionEase* ease = GetParam().make(DelayTime::create(1.0f));
  ASSERT_NE(ease, nullptr);
  EXPECT_NEAR(ease->ease(GetParam().t), GetParam().expected, 1e-4f);
  // Whatever its shape between them, a curve must map 0 to 0 and 1 to 1, or an eased action would
  // not start and finish where the plain one does.
  EXPECT_NEAR(ease->ease(0.0f), 0.0f, 1e-6f);
  EXPECT_NEAR(ease->ease(1.0f), 1.0f, 1e-6f);
  // No frame is stepped here, so the autoreleased actions are let go by hand.
  AutoreleasePool::instance().clear();
}

ActionEase* backInOut(ActionInterval* a) { return EaseBackInOut::create(a); }
ActionEase* backIn(ActionInterval* a) { return EaseBackIn::create(a); }
ActionEase* backOut(ActionInterval* a) { return EaseBackOut::create(a); }
ActionEase* expIn(ActionInterval* a) { return EaseExponentialIn::create(a); }
ActionEase* expOut(ActionInterval* a) { return EaseExponentialOut::create(a); }
ActionEase* expInOut(ActionInterval* a) { return EaseExponentialInOut::create(a); }
ActionEase* quadIn(ActionInterval* a) { return EaseIn::create(a, 2.0f); }
ActionEase* quadOut(ActionInterval* a) { return EaseOut::create(a, 2.0f); }
ActionEase* quadInOut(ActionInterval* a) { return EaseInOut::create(a, 2.0f); }

INSTANTIATE_TEST_SUITE_P(
    Curves, EaseCurveTest,
    ::testing::Values(EaseCase{"ExponentialInHalf", expIn, 0.5f, 0.03125f},
                      EaseCase{"ExponentialOutHalf", expOut, 0.5f, 0.96875f},
                      EaseCase{"ExponentialInOutQuarter", expInOut, 0.25f, 0.015625f},
                      EaseCase{"ExponentialInOutHalf", expInOut, 0.5f, 0.5f},
                      EaseCase{"BackInDipsBelowZero", backIn, 0.2f, -0.0464506f},
                      EaseCase{"BackOutOvershoots", backOut, 0.8f, 1.0464506f},
                      EaseCase{"BackInOutHalf", backInOut, 0.5f, 0.5f},
                      EaseCase{"BackInOutDipsEarly", backInOut, 0.1f, -0.0375186f},
                      EaseCase{"BackInOutOvershootsLate", backInOut, 0.9f, 1.0375186f},
                      EaseCase{"QuadInHalf", quadIn, 0.5f, 0.25f},
                      EaseCase{"QuadOutQuarter", quadOut, 0.25f, 0.5f},
                      EaseCase{"QuadInOutQuarter", quadInOut, 0.25f, 0.125f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionsTest, EasedMoveKeepsItsDurationAndLandsExactly) {
  node->runAction(EaseBackInOut::create(MoveTo::create(0.2f, Vec2(100, 0))));
  // Two of 12 frames put the time at 1/6, where the back curve is still below zero, so x is
  // negative.
  steps(2);
  EXPECT_LT(node->getPositionX(), 0.0f);  // pulls back first
  steps(10);
  EXPECT_EQ(node->getPositionX(), 100.0f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

  auto* eased = EaseExponentialIn::create(MoveBy::create(0.1f, Vec2(0, 10)));
  // Only the clone is run, so it has to carry its own copy of the inner move to bring y to 10.
  node->runAction(eased->clone());
  steps(6);
  EXPECT_EQ(node->getPositionY(), 10.0f);
}

}  // namespace
