// The desktop host: an SDL window, the main loop at the director's frame interval, input, background and foreground.
//
// Supports: a resizable window (480 × 800 unless asked), the fixed-width design view at any window
// size, real frame times clamped after a stall, background (minimised or hidden: no frames, touches
// cancelled, music paused) and foreground, the sound device (or silence when none opens), a frame
// limit with a screenshot of the last frame, clean exit when the window closes.
// Does not: run more than one window, or vsync (frames are paced by sleeping).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/host/sdl_input.h"

struct SDL_Window;

namespace engine {

class Application;
class SdlRenderer;

struct SdlHostOptions {
  int windowWidth = 480;
  int windowHeight = 800;
  std::string title = "game";
  // Stop after this many frames (0: until the window closes or the game ends).
  int maxFrames = 0;
  // Written after the last frame when maxFrames is set.
  std::string screenshot;
  // Open the sound device (falls back to silence when it cannot).
  bool audio = true;
};

class SdlHost {
 public:
  // A frame that took longer than this (a stall, a debugger) counts as one ordinary frame.
  static constexpr double kMaxFrameTime = 0.25;

  explicit SdlHost(SdlHostOptions options);
  ~SdlHost();
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  // Opens the window and the renderer, launches the application and runs until the window closes,
  // the director ends or the frame limit is reached. Answers the process exit code (0 when clean).
  int run(Application& app);

  // For tests: called after each frame is drawn, with the frame count so far.
  void setFrameHook(std::function<void(int frames)> hook) { frameHook_ = std::move(hook); }
  SDL_Window* window() const { return window_; }
  SdlRenderer* renderer() const { return renderer_.get(); }
  bool inBackground() const { return background_; }
  int framesDrawn() const { return frames_; }
  // True when the loop ended because the window was closed.
  bool closedByUser() const { return closed_; }

 private:
  bool open();
  void close();
  void enterBackground(Application& app);
  void enterForeground(Application& app);
  bool frame(double dt);
  void syncWindowSize();

  SdlHostOptions options_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  SdlInput input_;
  std::function<void(int)> frameHook_;
  bool background_ = false;
  bool pausedMusic_ = false;
  bool closed_ = false;
  int frames_ = 0;
};

}  // namespace engine
