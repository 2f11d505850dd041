// Edit boxes and message boxes: focus by tap, typed text with a length limit, delegate calls, closing by tap.
#include "engine/nodes/edit_box.h"

#include <gtest/gtest.h>

#include "draw_fixture.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/host/headless_host.h"
#include "engine/nodes/message_box.h"
#include "engine/nodes/nine_slice_sprite.h"

namespace engine::testing {
namespace {

struct Recorder : EditBoxDelegate {
  void editBoxEditingDidBegin(EditBox*) override { calls.push_back("began"); }
  void editBoxEditingDidEnd(EditBox*) override { calls.push_back("ended"); }
  void editBoxTextChanged(EditBox*, const std::string& text) override { calls.push_back("changed:" + text); }
  void editBoxReturn(EditBox*) override { calls.push_back("return"); }
  std::vector<std::string> calls;
};

struct CatchAll : TouchDelegate {
  bool onTouchBegan(Touch*, Event*) override { return ++began, true; }
  int began = 0;
};

class EditBoxTest : public DrawFixture {
 protected:
  void SetUp() override {
    DrawFixture::SetUp();
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    box = EditBox::create(Size(200, 50), solidPng("bk.png", 30, 30, 0x303030ff));
    box->setAnchorPoint(Vec2(0, 0));
    box->setPosition(100, 100);  // covers 100…300 × 100…150
    box->setMaxLength(4);
    box->setDelegate(&recorder);
    scene->addChild(box);
  }
  void TearDown() override {
    Director::getInstance()->getTouchDispatcher()->removeAllDelegates();
    DrawFixture::TearDown();
  }
  TextInput& input() { return TextInput::instance(); }

  HeadlessHost host;
  Scene* scene = nullptr;
  EditBox* box = nullptr;
  Recorder recorder;
};

TEST_F(EditBoxTest, TapFocusesTypingIsCutAtTheMaximumAndReturnEnds) {
  EXPECT_FALSE(input().insertText("x"));  // nobody has the focus yet
  host.tap(150, 120);
  EXPECT_TRUE(box->isEditing());
  EXPECT_EQ(input().current(), box);
  input().insertText("ab");
  input().insertText("cde");  // only "c" fits
  input().insertText("f");    // full: no change, no call
  input().deleteBackward();
  input().returnPressed();
  EXPECT_FALSE(box->isEditing());
  EXPECT_FALSE(input().isActive());
  EXPECT_EQ(box->getText(), "abc");
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"began", "changed:ab", "changed:abcd", "changed:abc", "return",
                                                       "ended"}));
}

TEST_F(EditBoxTest, TheLimitCountsCharactersNotBytes) {
  host.tap(150, 120);
  input().insertText("é日本語x");
  EXPECT_EQ(box->getText(), "é日本語");
  input().deleteBackward();
  EXPECT_EQ(box->getText(), "é日本");
  box->setText("123456");  // from code: cut, no delegate call
  EXPECT_EQ(box->getText(), "1234");
  EXPECT_EQ(EditBox::characterCount("é日本語"), 4);
}

TEST_F(EditBoxTest, ATouchElsewhereEndsEditingAndStillReachesWhatIsBelow) {
  CatchAll below;
  Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(&below, 0, true);
  host.tap(150, 120);
  host.tap(400, 400);
  EXPECT_FALSE(box->isEditing());
  EXPECT_EQ(below.began, 1);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(EditBoxTest, ItsPriorityPutsItAheadOfADialogThatSwallowsEverything) {
  CatchAll dialog;
  Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(&dialog, -49, true);
  box->setTouchPriority(-51);
  host.tap(150, 120);
  EXPECT_TRUE(box->isEditing());
  EXPECT_EQ(dialog.began, 0);
  box->setTouchPriority(-10);
  host.tap(150, 120);
  EXPECT_EQ(dialog.began, 1);
}

TEST_F(EditBoxTest, AnotherBoxEscapeOrLeavingTheScreenEndsEditing) {
  EditBox* other = EditBox::create(Size(200, 50), "bk.png");
  other->setAnchorPoint(Vec2(0, 0));
  other->setPosition(100, 300);
  scene->addChild(other);
  host.tap(150, 120);
  host.tap(150, 320);  // the second box takes the focus
  EXPECT_FALSE(box->isEditing());
  EXPECT_TRUE(other->isEditing());
  EXPECT_TRUE(input().cancel());  // Escape
  EXPECT_FALSE(other->isEditing());
  host.tap(150, 120);
  box->removeFromParent();
  EXPECT_FALSE(input().isActive());
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"began", "ended", "began", "ended"}));
  host.stepFrames(2);
  EXPECT_FALSE(input().insertText("late"));
}

TEST_F(EditBoxTest, PlatformHookFollowsTheFocus) {
  std::vector<bool> hook;
  input().setPlatformHook([&](bool on) { hook.push_back(on); });
  host.tap(150, 120);
  input().returnPressed();
  EXPECT_EQ(hook, (std::vector<bool>{true, false}));
  input().setPlatformHook(nullptr);
}

TEST_F(EditBoxTest, BackgroundStretchesByNineSlicesToTheBoxSize) {
  // A 30 × 30 picture: a white centre and a red frame 10 wide.
  std::vector<uint8_t> px(30 * 30 * 4);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      bool centre = x >= 10 && x < 20 && y >= 10 && y < 20;
      uint8_t* p = &px[size_t(y * 30 + x) * 4];
      p[0] = 255, p[1] = centre ? 255 : 0, p[2] = centre ? 255 : 0, p[3] = 255;
    }
  ASSERT_TRUE(sdl_image_io::savePng(Image(30, 30, px), dir.path() + "frame.png", nullptr));
  NineSliceSprite* s = NineSliceSprite::create("frame.png");
  s->setAnchorPoint(Vec2(0, 0));
  s->setPosition(100, 100);
  s->setPreferredSize(Size(200, 60));
  root->addChild(s);
  render();
  EXPECT_EQ(at(105, 130), 0xff0000ffu);  // left border stays 10 wide
  EXPECT_EQ(at(115, 130), 0xffffffffu);
  EXPECT_EQ(at(285, 130), 0xffffffffu);
  EXPECT_EQ(at(295, 130), 0xff0000ffu);
  EXPECT_EQ(at(200, 155), 0xff0000ffu);  // top border
  EXPECT_EQ(at(200, 145), 0xffffffffu);
}

TEST_F(EditBoxTest, MessageBoxIsLoggedShownOverEverythingAndClosedByATap) {
  CatchAll topmost;
  Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(&topmost, -128, true);
  LogCapture log;
  MessageBox* mb = MessageBox::show("invalid name", "title");
  ASSERT_NE(mb, nullptr);
  EXPECT_TRUE(log.contains("message box: title: invalid name"));
  EXPECT_EQ(mb->getParent(), scene);
  host.tap(10, 10);
  EXPECT_EQ(topmost.began, 0);
  EXPECT_EQ(mb->getParent(), nullptr);
  host.stepFrames(1);
  host.tap(10, 10);
  EXPECT_EQ(topmost.began, 1);
}

TEST(MessageBoxAlone, WithoutAScreenItIsOnlyLogged) {
  LogCapture log;
  EXPECT_EQ(MessageBox::show("m", "t"), nullptr);
  EXPECT_TRUE(log.contains("message box: t: m"));
}

}  // namespace
}  // namespace engine::testing
