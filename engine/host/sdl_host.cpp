// The desktop host's window, main loop and background handling.
#include "engine/host/sdl_host.h"

#include <SDL.h>

#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "engine/core/log.h"
#include "engine/host/application.h"
#include "engine/nodes/text_input.h"
#include "engine/render/sdl/sdl_renderer.h"

namespace engine {

// Runs the game in one SDL window: run opens the window, renderer and audio, launches the
// application, then loops over events and frames until something ends it. Each pass first drains
// the SDL queue through input_, which feeds the engine and answers signals that only this loop can
// act on, then steps and draws one frame and sleeps off the rest of the interval. The background_
// flag stops frames while the window is hidden. Teardown ends the director first, then drops the
// audio, the renderer and the window.
SdlHost::SdlHost(SdlHostOptions options) : options_(std::move(options)) {}

SdlHost::~SdlHost() { close(); }

bool SdlHost::open() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    ZS_LOG_ERROR("host: cannot start the video system: %s", SDL_GetError());
    return false;
  }
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options_.windowWidth, options_.windowHeight, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    ZS_LOG_ERROR("host: cannot open a %d x %d window: %s", options_.windowWidth, options_.windowHeight, SDL_GetError());
    return false;
  }
  renderer_ = SdlRenderer::createForWindow(window_);
  if (!renderer_) return false;
  renderer_->setDesignWidth(Director::kDesignWidth);

  Director* director = Director::getInstance();
  director->setDesignResolutionSize(Director::kDesignWidth, Director::kDesignHeight, ResolutionPolicy::FixedWidth);
  syncWindowSize();
  director->setRenderer(renderer_.get());
  Audio::setShared(createAudio(options_.audio));
  // Keyboard text only while an edit box has the focus, so plain keys stay keys.
  SDL_StopTextInput();
  TextInput::instance().setPlatformHook([](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); });
  // Creating the renderer can hide and show the window again; those are not the player's doing.
  SDL_PumpEvents();
  // Left in the queue, a hidden event from here would reach the main loop as a Background signal.
  SDL_FlushEvent(SDL_WINDOWEVENT);
  ZS_LOG("host: window %d x %d, renderer %s", options_.windowWidth, options_.windowHeight, renderer_->backendName());
  return true;
}

void SdlHost::close() {
  // Runs at the end of run and again from the destructor, so it must stand a second call; window_
  // going null keeps SDL_Quit to one.
  TextInput::instance().setPlatformHook(nullptr);
  Director* director = Director::getInstance();
  // The director holds a plain pointer to the renderer, so it has to let go before the reset
  // below.
  if (director->getRenderer() == renderer_.get()) director->setRenderer(nullptr);
  renderer_.reset();
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    // All of SDL, not just video: only a full quit releases its session-bus connection.
    SDL_Quit();
  }
}

void SdlHost::syncWindowSize() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // A window without area is ignored, and the last usable size stays in force.
  if (w <= 0 || h <= 0) return;
  Director::getInstance()->setWindowSize(w, h);
  input_.setWindowSize(w, h);
}

void SdlHost::enterBackground(Application& app) {
  // Minimising can bring both a minimised and a hidden event. A second pass would find the music
  // already paused, set pausedMusic_ to false and leave the tune silent on return.
  if (background_) return;
  background_ = true;
  ZS_LOG("host: entered the background");
  Director::getInstance()->getTouchDispatcher()->cancelAllTouches();
  // The application goes first, so music it pauses here itself is not counted as paused by the
  // host.
  app.applicationDidEnterBackground();
  // Only what the host paused is resumed later: a tune the game paused itself (muted) stays paused.
  Audio& audio = Audio::shared();
  pausedMusic_ = audio.isBackgroundMusicPlaying();
  if (pausedMusic_) audio.pauseBackgroundMusic();
}

void SdlHost::enterForeground(Application& app) {
  if (!background_) return;
  background_ = false;
  ZS_LOG("host: back in the foreground");
  app.applicationWillEnterForeground();
  if (pausedMusic_) Audio::shared().resumeBackgroundMusic();
  pausedMusic_ = false;
}

bool SdlHost::frame(double dt) {
  Director* director = Director::getInstance();
  director->step(static_cast<float>(dt));
  // The step may end the director; that frame is neither drawn nor counted, and the hook is not
  // called.
  if (director->isEnding()) return false;
  renderer_->beginFrame();
  director->drawScene();
  ++frames_;
  // With maxFrames 3, frames 1 and 2 answer true; the third is drawn, saved if asked, and answers
  // false.
  bool last = options_.maxFrames > 0 && frames_ >= options_.maxFrames;
  if (last && !options_.screenshot.empty()) renderer_->screenshot(options_.screenshot);
  renderer_->endFrame();
  if (frameHook_) frameHook_(frames_);
  return !last;
}

int SdlHost::run(Application& app) {
  if (!open()) {
    close();
    return 1;
  }
  if (!app.applicationDidFinishLaunching()) {
    ZS_LOG_ERROR("host: the application did not launch");
    close();
    return 1;
  }
  Director* director = Director::getInstance();
  const double frequency = double(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  bool running = true;
  while (running && !director->isEnding()) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      switch (input_.handle(event)) {
        case SdlInput::Signal::Quit:
          closed_ = true;
          // The break leaves only the switch, so events still queued are handled before the loop
          // stops.
          running = false;
          break;
        case SdlInput::Signal::Background:
          enterBackground(app);
          break;
        case SdlInput::Signal::Foreground:
          enterForeground(app);
          break;
        case SdlInput::Signal::Resized:
          syncWindowSize();
          break;
        case SdlInput::Signal::None:
          break;
      }
    }
    if (!running) break;
    if (background_) {
      // No frames while hidden: wait for the window to come back.
      SDL_WaitEventTimeout(nullptr, 100);
      // Restarting the clock keeps the hidden time out of the next dt.
      last = SDL_GetPerformanceCounter();
      continue;
    }
    const double interval = director->getAnimationInterval() > 0 ? director->getAnimationInterval() : 1.0 / 60.0;
    const Uint64 now = SDL_GetPerformanceCounter();
    double dt = double(now - last) / frequency;
    last = now;
    // A 0.4 s stall becomes one interval, while a slow 0.1 s frame passes through as it is.
    if (dt <= 0 || dt > kMaxFrameTime) dt = interval;
    if (!director->isAnimating()) {
      SDL_Delay(static_cast<Uint32>(interval * 1000));
      continue;
    }
    if (!frame(dt)) break;
    const double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
    // At 1/60 s with 5 ms spent, 11.67 ms remain and are cut to 11. The next dt is measured, so
    // game time does not drift with the sleep.
    if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000));
  }
  if (closed_) ZS_LOG("host: window closed");
  // Reached when the window closed or the frame limit hit; the director ends while the audio and
  // renderer are still there.
  if (!director->isEnding()) director->end();
  Audio::setShared(nullptr);
  close();
  return 0;
}

}  // namespace engine
