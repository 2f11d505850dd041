// SDL input translation.
#include "engine/host/sdl_input.h"

#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/nodes/text_input.h"

namespace engine {

namespace {
// Sorts SDL events into touches, keys and text for the engine, and answers the few that concern
// the main loop as a Signal. Mouse and finger events meet in touch, which converts window
// coordinates to design coordinates before the dispatcher sees them. The mouse is touch 0, tracked
// by mouseDown_, while fingers_ gives each finger its own id from down to up. Moves and releases
// without a matching press are dropped here. Keys go to a focused edit box first and to the keypad
// dispatcher otherwise.
enum Phase { kBegan, kMoved, kEnded, kCancelled };
// Indexed by Phase, so both lists must keep the same order.
const char* const kPhaseNames[] = {"began", "moved", "ended", "cancelled"};
}  // namespace

void SdlInput::setWindowSize(int width, int height) {
  if (width > 0 && height > 0) width_ = width, height_ = height;
}

void SdlInput::touch(int phase, int id, float windowX, float windowY) {
  Director* director = Director::getInstance();
  Vec2 p = director->windowToDesign(Vec2(windowX, windowY));
  if (phase != kMoved) ZS_LOG_DEBUG("input: touch %d %s at (%.1f, %.1f)", id, kPhaseNames[phase], p.x, p.y);
  TouchDispatcher* touches = director->getTouchDispatcher();
  switch (phase) {
    case kBegan: touches->touchBegan(id, p); break;
    case kMoved: touches->touchMoved(id, p); break;
    case kEnded: touches->touchEnded(id, p); break;
    default: touches->touchCancelled(id, p); break;
  }
}

int SdlInput::fingerId(SDL_FingerID finger, bool create) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  // Only a finger going down creates an id; motion or release of an unknown finger gets -1 and is
  // ignored.
  if (!create) return -1;
  int id = nextFinger_++;
  // Ids run from 1 to 1000000 and start over at 1, never 0, which belongs to the mouse.
  if (nextFinger_ > 1000000) nextFinger_ = 1;
  fingers_[finger] = id;
  return id;
}

SdlInput::Signal SdlInput::windowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      return Signal::Background;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    // These also arrive when the window was never in the background; the host ignores a Foreground
    // signal then.
    case SDL_WINDOWEVENT_MAXIMIZED:
      return Signal::Foreground;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      setWindowSize(e.data1, e.data2);
      return Signal::Resized;
    case SDL_WINDOWEVENT_CLOSE:
      return Signal::Quit;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // A button held while the window loses the pointer would otherwise stay pressed.
      if (mouseDown_) {
        mouseDown_ = false;
        // Sent straight to the dispatcher with a bare Vec2(), as this event carries no pointer
        // position. Fingers are left alone.
        Director::getInstance()->getTouchDispatcher()->touchCancelled(0, Vec2());
      }
      return Signal::None;
    default:
      return Signal::None;
  }
}

void SdlInput::key(const SDL_KeyboardEvent& e) {
  // Held Backspace gets through so that it keeps deleting in an edit box; other repeats stop here.
  if (e.repeat && e.keysym.sym != SDLK_BACKSPACE) return;
  TextInput& text = TextInput::instance();
  const SDL_Keycode k = e.keysym.sym;
  // A focused edit box takes its editing keys before they mean "back".
  if (text.isActive()) {
    if (k == SDLK_BACKSPACE) {
      text.deleteBackward();
      return;
    }
    if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
      text.returnPressed();
      return;
    }
    if (k == SDLK_ESCAPE) {
      text.cancel();
      return;
    }
  }
  // Without an edit box, a held Backspace must not turn into a stream of back keys.
  if (e.repeat) return;
  KeypadDispatcher* keypad = Director::getInstance()->getKeypadDispatcher();
  if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) {
    ZS_LOG_DEBUG("input: back key");
    keypad->dispatchKeypad(KeypadKey::Back);
  } else if (k == SDLK_MENU || k == SDLK_F1) {
    ZS_LOG_DEBUG("input: menu key");
    keypad->dispatchKeypad(KeypadKey::Menu);
  }
}

SdlInput::Signal SdlInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return Signal::Quit;
    case SDL_WINDOWEVENT:
      return windowEvent(event.window);
    case SDL_APP_DIDENTERBACKGROUND:
      return Signal::Background;
    case SDL_APP_WILLENTERFOREGROUND:
      return Signal::Foreground;
    case SDL_MOUSEBUTTONDOWN:
      // Touch screens also send mouse events; the finger events already carry them.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      // A press while one is still held means its release never arrived, so the old touch is
      // cancelled before the new one begins.
      if (mouseDown_) touch(kCancelled, 0, float(event.button.x), float(event.button.y));
      mouseDown_ = true;
      touch(kBegan, 0, float(event.button.x), float(event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      touch(kMoved, 0, float(event.motion.x), float(event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      // After a focus loss has cancelled the touch, mouseDown_ is false and the late release is
      // dropped.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      touch(kEnded, 0, float(event.button.x), float(event.button.y));
      break;
    case SDL_FINGERDOWN:
      // Finger positions are fractions of the window: 0.5 at width 480 is 240, the same units as
      // the mouse.
      touch(kBegan, fingerId(event.tfinger.fingerId, true), event.tfinger.x * float(width_),
            event.tfinger.y * float(height_));
      break;
    case SDL_FINGERMOTION: {
      int id = fingerId(event.tfinger.fingerId, false);
      if (id >= 0) touch(kMoved, id, event.tfinger.x * float(width_), event.tfinger.y * float(height_));
      break;
    }
    case SDL_FINGERUP: {
      int id = fingerId(event.tfinger.fingerId, false);
      if (id < 0) break;
      // The id is read before the entry goes, and the finger's next press gets a new one.
      fingers_.erase(event.tfinger.fingerId);
      touch(kEnded, id, event.tfinger.x * float(width_), event.tfinger.y * float(height_));
      break;
    }
    case SDL_KEYDOWN:
      key(event.key);
      break;
    case SDL_TEXTINPUT:
      TextInput::instance().insertText(event.text.text);
      break;
    default:
      break;
  }
  return Signal::None;
}

}  // namespace engine
