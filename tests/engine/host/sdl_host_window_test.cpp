// The desktop host in a real X window under Xvfb: injected X mouse clicks arrive as touches, unmapping and
// mapping the window send the game to the background and back, closing the window ends the loop cleanly.
// Skipped when Xvfb or xdotool is not installed.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/host/application.h"
#include "engine/host/sdl_host.h"

extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string findTool(const char* name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string candidate = dir + "/" + name;
    if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {};
}

// An Xvfb server on a free display number, stopped when this object dies.
class Xvfb {
 public:
  bool start(const std::string& binary) {
    for (int n = 90 + getpid() % 50; n < 400; ++n) {
      if (fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) continue;
      display_ = ":" + std::to_string(n);
      std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      const char* argv[] = {binary.c_str(), display_.c_str(), "-screen", "0", "640x1000x24", "-nolisten", "tcp", nullptr};
      posix_spawn_file_actions_t io;
      posix_spawn_file_actions_init(&io);
      posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
      int rc = posix_spawn(&pid_, binary.c_str(), &io, nullptr, const_cast<char**>(argv), environ);
      posix_spawn_file_actions_destroy(&io);
      if (rc != 0) return false;
      for (auto until = Clock::now() + std::chrono::seconds(5); Clock::now() < until;) {
        if (fs::exists(socket)) return true;
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) break;  // lost a race for the number: try the next
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      stop();
    }
    return false;
  }
  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }
  ~Xvfb() { stop(); }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Runs a shell command on `display` (bounded by `timeout`) and answers its first output line.
std::string run(const std::string& display, const std::string& command) {
  std::string out;
  if (FILE* p = popen(("DISPLAY=" + display + " timeout 5 " + command + " 2>/dev/null").c_str(), "r")) {
    char buf[256];
    if (fgets(buf, sizeof buf, p)) out = buf;
    pclose(p);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// Xlib's client message event, laid out as on 64-bit Linux; Xlib's own header is not included because
// its macros (None, Bool, Status) break other headers. The library is loaded at run time, so the tests
// do not link it.
union XEventBytes {
  struct {
    int type;
    unsigned long serial;
    int sendEvent;
    void* display;
    unsigned long window;
    unsigned long messageType;
    int format;
    long data[5];
  } client;
  long pad[24];
};
constexpr int kClientMessage = 33;

// What a window manager sends when the close button is pressed (there is none under bare Xvfb).
bool sendWindowClose(const std::string& display, unsigned long window) {
  void* x11 = dlopen("libX11.so.6", RTLD_NOW);
  if (!x11) return false;
  auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
  auto atom = reinterpret_cast<unsigned long (*)(void*, const char*, int)>(dlsym(x11, "XInternAtom"));
  auto send = reinterpret_cast<int (*)(void*, unsigned long, int, long, XEventBytes*)>(dlsym(x11, "XSendEvent"));
  auto flush = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XFlush"));
  auto close = reinterpret_cast<int (*)(void*)>(dlsym(x11, "XCloseDisplay"));
  bool ok = false;
  if (open && atom && send && flush && close) {
    if (void* d = open(display.c_str())) {
      XEventBytes e{};
      e.client.type = kClientMessage;
      e.client.window = window;
      e.client.messageType = atom(d, "WM_PROTOCOLS", 0);
      e.client.format = 32;
      e.client.data[0] = long(atom(d, "WM_DELETE_WINDOW", 0));
      e.client.data[1] = 0;  // CurrentTime
      ok = send(d, window, 0, 0, &e) != 0;
      flush(d);
      close(d);
    }
  }
  dlclose(x11);
  return ok;
}

// The game side, in the child process: every touch and state change becomes a line on a pipe.
class ReportingApp final : public Application, public TouchDelegate {
 public:
  explicit ReportingApp(int fd) : fd_(fd) {}
  bool applicationDidFinishLaunching() override {
    Director::getInstance()->runWithScene(Scene::create());
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
    say("launched");
    return true;
  }
  void applicationDidEnterBackground() override { say("background"); }
  void applicationWillEnterForeground() override { say("foreground"); }
  bool onTouchBegan(Touch* t, Event*) override {
    say("began " + where(t));
    return true;
  }
  void onTouchEnded(Touch* t, Event*) override { say("ended " + where(t)); }
  void say(const std::string& line) {
    std::string l = line + "\n";
    (void)!write(fd_, l.data(), l.size());
  }

 private:
  static std::string where(Touch* t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f %.0f", t->getLocation().x, t->getLocation().y);
    return buf;
  }
  int fd_;
};

// Reads the child's lines as they come.
class Lines {
 public:
  explicit Lines(int fd) : fd_(fd) {}
  // Waits (up to `seconds`) for a line equal to `wanted`; lines before it are skipped.
  bool waitFor(const std::string& wanted, double seconds = 5) {
    auto until = Clock::now() + std::chrono::milliseconds(int(seconds * 1000));
    for (;;) {
      size_t nl;
      while ((nl = buffer_.find('\n')) != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        seen_ += line + "; ";
        if (line == wanted) return true;
      }
      int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count());
      if (left <= 0) return false;
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, left) <= 0) return false;
      char buf[256];
      ssize_t n = read(fd_, buf, sizeof buf);
      if (n <= 0) return false;
      buffer_.append(buf, size_t(n));
    }
  }
  const std::string& seen() const { return seen_; }

 private:
  int fd_;
  std::string buffer_;
  std::string seen_;
};

TEST(SdlHostWindow, AnswersInjectedClicksAsTouchesGoesToTheBackgroundAndExitsOnClose) {
  const std::string xvfb = findTool("Xvfb");
  const std::string xdotool = findTool("xdotool");
  if (xvfb.empty() || xdotool.empty()) GTEST_SKIP() << "needs Xvfb and xdotool";
  Xvfb server;
  ASSERT_TRUE(server.start(xvfb)) << "Xvfb did not start";

  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string title = "zs-window-check-" + std::to_string(getpid());
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    setenv("DISPLAY", server.display().c_str(), 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ReportingApp app(fds[1]);
    SdlHostOptions options;
    options.title = title;
    options.maxFrames = 20 * 60;  // a bound, never reached when the test goes well
    SdlHost host(options);
    int rc = host.run(app);
    app.say(host.closedByUser() ? "closed" : "frame limit");
    app.say("exit " + std::to_string(rc));
    // Straight out: the display libraries' exit-time leaks are not ours to report.
    _exit(0);
  }
  close(fds[1]);
  // Whatever happens below, the child does not outlive the test.
  struct Reaper {
    pid_t pid;
    int fd;
    ~Reaper() {
      if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
      }
      close(fd);
    }
  } reaper{child, fds[0]};
  Lines lines(fds[0]);
  auto x = [&](const std::string& command) { return run(server.display(), xdotool + " " + command); };

  EXPECT_TRUE(lines.waitFor("launched")) << lines.seen();
  const std::string window = x("search --sync --name " + title);
  ASSERT_FALSE(window.empty()) << "no window appeared; " << lines.seen();

  // Window pixel (120, 200) is design (120, 800 − 200) in a 480 × 800 window.
  x("mousemove --window " + window + " 120 200 click 1");
  EXPECT_TRUE(lines.waitFor("began 120 600")) << lines.seen();
  EXPECT_TRUE(lines.waitFor("ended 120 600")) << lines.seen();

  x("windowunmap " + window);
  EXPECT_TRUE(lines.waitFor("background")) << lines.seen();
  x("windowmap " + window);
  EXPECT_TRUE(lines.waitFor("foreground")) << lines.seen();

  ASSERT_TRUE(sendWindowClose(server.display(), std::stoul(window, nullptr, 0)));
  EXPECT_TRUE(lines.waitFor("closed")) << lines.seen();
  EXPECT_TRUE(lines.waitFor("exit 0")) << lines.seen();
  int status = -1;
  for (auto until = Clock::now() + std::chrono::seconds(5); Clock::now() < until;) {
    if (waitpid(child, &status, WNOHANG) == child) {
      reaper.pid = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(reaper.pid, -1) << "the host did not exit after the window closed";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace engine
