// SDL events turned into the engine's input: mouse and fingers as touches, keys, typed text, window state.
//
// Supports: the left mouse button as touch 0 (motion while held moves it), each touch-screen finger as
// its own touch (ids from 1), Escape / Backspace / Android back as the back key, the Menu key (and F1)
// as the menu key, typed text, Backspace, Enter and Escape for a focused edit box, window minimise /
// hide / restore as background and foreground, window close as quit.
// Does not: map other mouse buttons, the mouse wheel or key repeats.
#pragma once

#include <map>

#include <SDL.h>

namespace engine {

class SdlInput {
 public:
  // What an event means for the main loop beyond input.
  enum class Signal { None, Quit, Background, Foreground, Resized };

  // Window size in window coordinates (finger positions arrive as fractions of it).
  void setWindowSize(int width, int height);

  Signal handle(const SDL_Event& event);

 private:
  void touch(int phase, int id, float windowX, float windowY);
  Signal windowEvent(const SDL_WindowEvent& e);
  void key(const SDL_KeyboardEvent& e);
  int fingerId(SDL_FingerID finger, bool create);

  int width_ = 480;
  int height_ = 800;
  bool mouseDown_ = false;
  std::map<SDL_FingerID, int> fingers_;
  int nextFinger_ = 1;
};

}  // namespace engine
