// SDL events to engine input: mouse and fingers as design-space touches, keys, typed text, window signals.
#include "engine/host/sdl_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/nodes/text_input.h"

namespace engine {
namespace {

struct Recorder : TouchDelegate, KeypadDelegate {
  bool onTouchBegan(Touch* t, Event*) override { return add("began", t), true; }
  void onTouchMoved(Touch* t, Event*) override { add("moved", t); }
  void onTouchEnded(Touch* t, Event*) override { add("ended", t); }
  void onTouchCancelled(Touch* t, Event*) override { add("cancelled", t); }
  void keyBackClicked() override { log.push_back("back"); }
  void keyMenuClicked() override { log.push_back("menu"); }
  void add(const char* what, Touch* t) {
    char line[96];
    std::snprintf(line, sizeof line, "%s %d %.0f,%.0f", what, t->getID(), t->getLocation().x, t->getLocation().y);
    log.push_back(line);
  }
  std::vector<std::string> log;
};

struct TypedText : TextInputClient {
  void insertText(const std::string& s) override { log.push_back("insert " + s); }
  void deleteBackward() override { log.push_back("delete"); }
  void returnPressed() override { log.push_back("return"); }
  void focusLost() override { log.push_back("lost"); }
  std::vector<std::string> log;
};

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
  return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x, e.motion.y = y, e.motion.which = which;
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

SDL_Event keyDown(SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key, e.key.repeat = repeat;
  return e;
}

SDL_Event window(Uint8 event, int data1 = 0, int data2 = 0) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event, e.window.data1 = data1, e.window.data2 = data2;
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A window twice the design size: 480 design points across 960 pixels.
    Director* d = Director::getInstance();
    d->setWindowSize(960, 1600);
    d->setDesignResolutionSize(480, 800, ResolutionPolicy::FixedWidth);
    input.setWindowSize(960, 1600);
    d->getTouchDispatcher()->addTargetedDelegate(&rec, 0, true);
    d->getKeypadDispatcher()->addDelegate(&rec);
  }
  void TearDown() override {
    Director::getInstance()->getTouchDispatcher()->removeDelegate(&rec);
    Director::getInstance()->getKeypadDispatcher()->removeDelegate(&rec);
    TextInput::instance().detach(&text);
  }
  SdlInput input;
  Recorder rec;
  TypedText text;
};

TEST_F(SdlInputTest, LeftMouseButtonIsTouchZeroInDesignCoordinates) {
  input.handle(mouseMotion(10, 10));  // not pressed: nothing
  input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 480, 1600));
  input.handle(mouseMotion(500, 1000));
  input.handle(mouseButton(SDL_MOUSEBUTTONUP, 0, 0));
  input.handle(mouseMotion(10, 10));
  EXPECT_EQ(rec.log, (std::vector<std::string>{"began 0 240,0", "moved 0 250,300", "ended 0 0,800"}));
}

TEST_F(SdlInputTest, OtherButtonsAndMouseEventsMadeFromFingersAreIgnored) {
  input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT));
  input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  input.handle(mouseButton(SDL_MOUSEBUTTONUP, 100, 100, SDL_BUTTON_LEFT));  // never pressed
  EXPECT_TRUE(rec.log.empty());
}

TEST_F(SdlInputTest, EachFingerIsItsOwnTouchAtItsFractionOfTheWindow) {
  input.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
  input.handle(finger(SDL_FINGERDOWN, 91, 0.25f, 1.0f));
  input.handle(finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f));
  input.handle(finger(SDL_FINGERUP, 91, 0.25f, 1.0f));
  input.handle(finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
  input.handle(finger(SDL_FINGERUP, 77, 0.5f, 0.25f));  // already up: ignored
  EXPECT_EQ(rec.log, (std::vector<std::string>{"began 1 240,400", "began 2 120,0", "moved 1 240,600", "ended 2 120,0",
                                               "ended 1 240,600"}));
}

TEST_F(SdlInputTest, EscapeAndBackspaceAreTheBackKeyUnlessAnEditBoxHasTheFocus) {
  input.handle(keyDown(SDLK_ESCAPE));
  input.handle(keyDown(SDLK_BACKSPACE));
  input.handle(keyDown(SDLK_AC_BACK));
  input.handle(keyDown(SDLK_ESCAPE, 1));  // a held key repeats: not another back
  input.handle(keyDown(SDLK_F1));
  input.handle(keyDown(SDLK_a));
  EXPECT_EQ(rec.log, (std::vector<std::string>{"back", "back", "back", "menu"}));

  rec.log.clear();
  TextInput::instance().attach(&text);
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "hé");
  input.handle(typed);
  input.handle(keyDown(SDLK_BACKSPACE));
  input.handle(keyDown(SDLK_BACKSPACE, 1));  // held Backspace keeps deleting
  input.handle(keyDown(SDLK_RETURN));
  input.handle(keyDown(SDLK_ESCAPE));
  EXPECT_EQ(text.log, (std::vector<std::string>{"insert hé", "delete", "delete", "return", "lost"}));
  EXPECT_TRUE(rec.log.empty());
  EXPECT_FALSE(TextInput::instance().isActive());
}

TEST_F(SdlInputTest, WindowEventsBecomeHostSignals) {
  using S = SdlInput::Signal;
  struct Case {
    Uint8 event;
    S signal;
  };
  const Case cases[] = {{SDL_WINDOWEVENT_MINIMIZED, S::Background}, {SDL_WINDOWEVENT_HIDDEN, S::Background},
                        {SDL_WINDOWEVENT_RESTORED, S::Foreground},  {SDL_WINDOWEVENT_SHOWN, S::Foreground},
                        {SDL_WINDOWEVENT_CLOSE, S::Quit},           {SDL_WINDOWEVENT_MOVED, S::None}};
  for (const Case& c : cases) EXPECT_EQ(input.handle(window(c.event)), c.signal) << int(c.event);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(input.handle(quit), S::Quit);
  EXPECT_EQ(input.handle(window(SDL_WINDOWEVENT_SIZE_CHANGED, 480, 400)), S::Resized);
  input.handle(finger(SDL_FINGERDOWN, 5, 1.0f, 0.0f));  // fingers now measured on the new size
  Director::getInstance()->setWindowSize(480, 400);
  input.handle(finger(SDL_FINGERUP, 5, 1.0f, 0.0f));
  EXPECT_EQ(rec.log.back(), "ended 1 480,400");
}

TEST_F(SdlInputTest, LosingFocusWithTheButtonDownCancelsTheTouch) {
  input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
  input.handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
  input.handle(mouseButton(SDL_MOUSEBUTTONUP, 100, 100));
  ASSERT_EQ(rec.log.size(), 2u);
  EXPECT_EQ(rec.log[1].rfind("cancelled 0", 0), 0u);
}

}  // namespace
}  // namespace engine
