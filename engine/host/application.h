// Application delegate: what the game does at launch and when it leaves or re-enters the foreground.
#pragma once

namespace engine {

// The game derives from this; a host (desktop window or headless) calls it.
class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The last application constructed and still alive, or nullptr.
  static Application* getInstance();

  // Answer false to stop the host.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
