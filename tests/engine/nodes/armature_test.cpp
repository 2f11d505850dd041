// Armatures: the file format, registration once, playing by name and index, events, speed, placement and drawing.
#include "engine/nodes/armature.h"

#include <gtest/gtest.h>

#include "draw_fixture.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/host/headless_host.h"
#include "engine/nodes/armature_data_manager.h"

namespace engine::testing {
namespace {

// "pop": 3 frames of 0.1 s, once. "idle": 2 frames of 0.25 s, looping.
const char* kBurst = R"({
  "armature": "burst",
  "movements": [
    { "name": "pop", "frames": [
        { "image": "red.png", "duration": 0.1 },
        { "image": "blue.png", "duration": 0.1, "x": 10, "scale": 2 },
        { "image": "red.png", "duration": 0.1, "opacity": 0 } ] },
    { "name": "idle", "loop": true, "frames": [
        { "image": "blue.png", "duration": 0.25 },
        { "image": "red.png", "duration": 0.25 } ] } ]
})";

class ArmatureTest : public DrawFixture {
 protected:
  void SetUp() override {
    DrawFixture::SetUp();
    solidPng("anim/red.png", 20, 20, 0xff0000ff);
    solidPng("anim/blue.png", 20, 20, 0x0000ffff);
    ASSERT_TRUE(FileUtils::instance().writeFile(dir.path() + "anim/burst.ExportJson", kBurst));
    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo("anim/burst.ExportJson"));
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    armature = Armature::create("burst");
    armature->getAnimation()->setMovementEventCallFunc(
        [this](Armature* a, MovementEventType type, const std::string& id) {
          EXPECT_EQ(a, armature);
          events.push_back(std::to_string(int(type)) + ":" + id);
        },
        kMovementAll);
    scene->addChild(armature);
  }
  void step(int frames) { host.stepFrames(frames, 1.f / 60.f); }

  HeadlessHost host;
  Scene* scene = nullptr;
  Armature* armature = nullptr;
  std::vector<std::string> events;  // "type:movement", 0 start, 1 complete, 2 loop complete
};

TEST_F(ArmatureTest, PlaysANamedMovementThroughItsFramesAndReportsCompletion) {
  ArmatureAnimation* anim = armature->getAnimation();
  anim->play("pop");
  EXPECT_EQ(anim->getCurrentMovementID(), "pop");
  EXPECT_FALSE(anim->isLooping());
  step(3);  // 0.05 s
  EXPECT_EQ(anim->getCurrentFrameIndex(), 0);
  step(6);  // 0.15 s
  EXPECT_EQ(anim->getCurrentFrameIndex(), 1);
  EXPECT_EQ(events, std::vector<std::string>{"0:pop"});
  step(10);  // 0.32 s: past the end
  EXPECT_TRUE(anim->isComplete());
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(anim->getCurrentFrameIndex(), 2);  // stays on the last frame
  EXPECT_EQ(events, (std::vector<std::string>{"0:pop", "1:pop"}));
  step(30);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(ArmatureTest, UnknownMovementIsLoggedAndPlaysNothing) {
  LogCapture log;
  ArmatureAnimation* anim = armature->getAnimation();
  anim->play("dance");
  anim->playWithIndex(7);
  step(60);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(log.contains("no movement \"dance\""));
  EXPECT_TRUE(log.contains("no movement with index 7"));
}

TEST_F(ArmatureTest, LoopingReportsEachPassAndTheLoopArgumentOverridesTheFile) {
  ArmatureAnimation* anim = armature->getAnimation();
  anim->playWithIndex(1);  // "idle", loops by its own setting
  step(63);                // 1.05 s: two passes of 0.5 s
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_EQ(events, (std::vector<std::string>{"0:idle", "2:idle", "2:idle"}));
  events.clear();
  anim->play("idle", -1, -1, 0);  // loop 0: once
  step(40);
  EXPECT_EQ(events, (std::vector<std::string>{"0:idle", "1:idle"}));
  events.clear();
  anim->play("pop", -1, -1, 1);  // loop 1: repeats a once-only movement
  step(25);
  EXPECT_EQ(events, (std::vector<std::string>{"0:pop", "2:pop"}));
}

TEST_F(ArmatureTest, ByDefaultTheFirstEventHeardIsTheEndOfAPass) {
  std::vector<MovementEventType> heard;
  armature->getAnimation()->setMovementEventCallFunc(
      [&](Armature*, MovementEventType type, const std::string&) { heard.push_back(type); });
  armature->getAnimation()->play("pop");
  step(12);
  EXPECT_TRUE(heard.empty());
  step(10);
  EXPECT_EQ(heard, std::vector<MovementEventType>{MovementEventType::Complete});
}

TEST_F(ArmatureTest, SpeedScaleStretchesTime) {
  ArmatureAnimation* anim = armature->getAnimation();
  anim->setSpeedScale(0.5f);
  anim->play("pop");
  step(34);  // 0.57 s of play at half speed: 0.28 s of the 0.3 s movement
  EXPECT_FALSE(anim->isComplete());
  step(4);
  EXPECT_TRUE(anim->isComplete());
}

TEST_F(ArmatureTest, CallbackMayRemoveTheArmatureOrPlayAnotherMovement) {
  armature->getAnimation()->setMovementEventCallFunc([this](Armature* a, MovementEventType, const std::string& id) {
    events.push_back(id);
    if (id == "pop") a->getAnimation()->play("idle");
    else a->removeFromParent();
  });
  armature->getAnimation()->play("pop");
  step(20);
  EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "idle");
  step(40);
  EXPECT_EQ(events, (std::vector<std::string>{"pop", "idle"}));
  EXPECT_TRUE(scene->getChildren().empty());
  step(2);
}

TEST_F(ArmatureTest, ContentBoxHoldsEveryFrameCentredOnTheOrigin) {
  // Frame 2 of "pop" is 40 × 40 at x + 10: it reaches x = 30 from the origin.
  EXPECT_EQ(armature->getContentSize(), Size(60, 40));
  EXPECT_EQ(armature->getAnchorPoint(), Vec2(0.5f, 0.5f));
  armature->setScale(0.5f);
  EXPECT_EQ(armature->getBoundingBox().size, Size(30, 20));
}

TEST_F(ArmatureTest, DrawsTheCurrentFrameAroundItsPosition) {
  armature->setPosition(200, 200);
  armature->retain();
  armature->removeFromParentAndCleanup(false);
  root->addChild(armature);
  armature->release();
  armature->getAnimation()->play("pop");
  render();  // nothing played yet: frame 0, red 20 × 20 centred on (200, 200)
  EXPECT_EQ(at(200, 200), 0xff0000ffu);
  EXPECT_TRUE(isBlack(215, 200));
  armature->getAnimation()->update(0.15f);  // frame 1: blue, scale 2, shifted right by 10
  render();
  EXPECT_EQ(at(225, 200), 0x0000ffffu);
  EXPECT_TRUE(isBlack(185, 200));
  armature->getAnimation()->update(0.1f);  // frame 2: opacity 0
  render();
  EXPECT_TRUE(isBlack(200, 200));
}

TEST_F(ArmatureTest, UnknownArmatureIsLoggedOnceAndShowsThePlaceholder) {
  LogCapture log;
  Armature* a = Armature::create("ghost");
  Armature* b = Armature::create("ghost");
  EXPECT_TRUE(a->isPlaceholder());
  EXPECT_TRUE(b->isPlaceholder());
  EXPECT_EQ(a->getAnimation()->getMovementCount(), 0);
  EXPECT_EQ(log.count("\"ghost\""), 1);
  a->setPosition(100, 100);
  root->addChild(a);
  render();
  EXPECT_EQ(at(100, 100), 0xff00ffffu);
  a->init("burst");  // re-initialised with a real armature
  EXPECT_FALSE(a->isPlaceholder());
  EXPECT_EQ(a->getAnimation()->getMovementCount(), 2);
}

TEST(ArmatureFiles, AFileIsReadOnceAndBadFilesRegisterNothing) {
  test_support::TempDir dir;
  FileUtils::instance().setResourceRoot(dir.path());
  FileUtils& files = FileUtils::instance();
  ASSERT_TRUE(files.writeFile(dir.path() + "a.ExportJson", R"({"armature":"a","movements":[]})"));
  ArmatureDataManager* mgr = ArmatureDataManager::getInstance();
  EXPECT_TRUE(mgr->addArmatureFileInfo("a.ExportJson"));
  EXPECT_TRUE(mgr->addArmatureFileInfo(dir.path() + "a.ExportJson"));
  EXPECT_EQ(mgr->filesRead(), 1);
  ASSERT_NE(mgr->getArmatureData("a"), nullptr);

  struct Bad {
    const char* text;
    const char* reason;
  };
  const Bad bad[] = {
      {"{", "not valid JSON"},
      {"[]", "not an object"},
      {R"({"movements":[]})", "no \"armature\" name"},
      {R"({"armature":"x"})", "no \"movements\" array"},
      {R"({"armature":"x","movements":[{"frames":[]}]})", "a movement without a name"},
      {R"({"armature":"x","movements":[{"name":"m","frames":[3]}]})", "a frame is not an object"},
  };
  LogCapture log;
  int i = 0;
  for (const Bad& b : bad) {
    std::string name = "bad" + std::to_string(i++) + ".ExportJson";
    ASSERT_TRUE(files.writeFile(dir.path() + name, b.text));
    EXPECT_FALSE(mgr->addArmatureFileInfo(name)) << b.text;
    EXPECT_FALSE(mgr->addArmatureFileInfo(name)) << b.text;  // logged once, not read again
    EXPECT_TRUE(log.contains(b.reason)) << b.text;
  }
  EXPECT_EQ(log.lines().size(), std::size(bad));
  EXPECT_EQ(mgr->getArmatureData("x"), nullptr);
  EXPECT_FALSE(mgr->addArmatureFileInfo("missing.ExportJson"));
}

TEST(ArmatureFiles, FrameDefaultsAndPicturePathsRelativeToTheFile) {
  std::string error;
  auto data = parseArmatureData(
      R"({"armature":"p","movements":[{"name":"m","loop":true,"frames":[
          {"image":"f.png"},
          {"image":"/abs/g.png","duration":0.5,"scale":3,"scaleY":2,"rotation":45,"opacity":900,"note":"x"},
          {"duration":-1}]}]})",
      "/res/anim/p.ExportJson", &error);
  ASSERT_TRUE(data) << error;
  const ArmatureMovement& m = data->movements[0];
  EXPECT_TRUE(m.loop);
  EXPECT_EQ(m.frames[0].image, "/res/anim/f.png");
  EXPECT_FLOAT_EQ(m.frames[0].duration, 0.1f);
  EXPECT_FLOAT_EQ(m.frames[0].scaleX, 1.f);
  EXPECT_FLOAT_EQ(m.frames[0].opacity, 255.f);
  EXPECT_EQ(m.frames[1].image, "/abs/g.png");
  EXPECT_FLOAT_EQ(m.frames[1].scaleX, 3.f);
  EXPECT_FLOAT_EQ(m.frames[1].scaleY, 2.f);
  EXPECT_FLOAT_EQ(m.frames[1].opacity, 255.f);  // clamped
  EXPECT_EQ(m.frames[2].image, "");
  EXPECT_FLOAT_EQ(m.frames[2].duration, 0.1f);  // a non-positive duration falls back
  EXPECT_FLOAT_EQ(m.totalDuration(), 0.7f);
  EXPECT_EQ(data->movementIndex("m"), 0);
  EXPECT_EQ(data->movementIndex("n"), -1);
}

}  // namespace
}  // namespace engine::testing
