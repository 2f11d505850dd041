// Desktop entry point: parses the flags, sets up the file roots and runs the game on a host.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app/app_delegate.h"
#include "app/game_info.h"
#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "engine/core/file_utils.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/host/application.h"
#include "engine/host/headless_host.h"
#include "engine/host/sdl_host.h"
#include "engine/render/screenshot.h"
#include "platform/desktop_pay_api.h"

namespace {

namespace fs = std::filesystem;

// Command-line flags choose how the game runs, and the outcome becomes the exit status: 2 for bad
// usage, 1 for failed file setup, otherwise what the chosen runner returns. The arguments become
// one options value, whose empty folders are filled with defaults and handed to FileUtils before
// old databases are deleted on request. The store settings follow, and last the AppDelegate goes
// either to a headless host, stepped a given number of frames, or to a window host whose run call
// supplies the status.
struct Options {
  bool headless = false;
  int frames = 0;
  int windowWidth = 480;
  int windowHeight = 800;
  std::string dataDir;
  std::string assetsDir;
  std::string screenshot;
  bool business = false;
  bool resetSave = false;
};

void printUsage() {
  std::fprintf(stderr,
               "usage: desktop [--headless] [--frames N] [--window WxH] [--data-dir DIR] [--assets DIR]\n"
               "               [--screenshot FILE] [--business] [--reset-save]\n");
}

// The trailing %c catches leftovers: "480x800" converts two fields and passes, "480x800px"
// converts three and fails. Each side must be 1 to 16384, and the outputs are written only on
// success, so a failed parse leaves the defaults alone.
bool parseWindow(const char* text, int& width, int& height) {
  int w = 0, h = 0;
  char extra = 0;
  if (std::sscanf(text, "%dx%d%c", &w, &h, &extra) != 2) return false;
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
  width = w;
  height = h;
  return true;
}

bool parseCount(const char* text, int& value) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  // Text without digits leaves end at the start, and "60s" leaves it at the s; both are refused.
  // The upper limit also keeps the cast to int in range.
  if (end == text || *end != '\0' || v < 0 || v > 100000000) return false;
  value = static_cast<int>(v);
  return true;
}

// Stops at the first bad argument and returns nothing, so a partly filled result never gets out.
// When a flag is repeated, the last value wins.
std::optional<Options> parseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "desktop: %s needs a value\n", name);
        return nullptr;
      }
      // Moves the loop's own index, so the value is not read again as a flag. Whatever follows is
      // taken as it stands: "--data-dir --headless" names a folder called "--headless".
      return argv[++i];
    };
    if (std::strcmp(arg, "--headless") == 0) {
      o.headless = true;
    } else if (std::strcmp(arg, "--business") == 0) {
      o.business = true;
    } else if (std::strcmp(arg, "--reset-save") == 0) {
      o.resetSave = true;
    } else if (std::strcmp(arg, "--frames") == 0) {
      const char* v = value(arg);
      if (!v || !parseCount(v, o.frames)) {
        std::fprintf(stderr, "desktop: --frames wants a whole number of frames\n");
        return std::nullopt;
      }
    } else if (std::strcmp(arg, "--window") == 0) {
      const char* v = value(arg);
      if (!v || !parseWindow(v, o.windowWidth, o.windowHeight)) {
        std::fprintf(stderr, "desktop: --window wants WIDTHxHEIGHT, e.g. 480x800\n");
        return std::nullopt;
      }
    } else if (std::strcmp(arg, "--data-dir") == 0) {
      const char* v = value(arg);
      if (!v) return std::nullopt;
      o.dataDir = v;
    } else if (std::strcmp(arg, "--assets") == 0) {
      const char* v = value(arg);
      if (!v) return std::nullopt;
      o.assetsDir = v;
    } else if (std::strcmp(arg, "--screenshot") == 0) {
      const char* v = value(arg);
      if (!v) return std::nullopt;
      o.screenshot = v;
    } else {
      std::fprintf(stderr, "desktop: unknown option %s\n", arg);
      return std::nullopt;
    }
  }
  return o;
}

fs::path executableDir(const char* argv0) {
  std::error_code ec;
  // The link gives the real location even when the program was found through PATH. If it can't be
  // read, argv[0] is resolved against the current directory instead.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  return exe.parent_path();
}

// `assets/` next to the executable, else one level up (build/<preset>/bin/desktop → build/<preset>/assets).
std::string defaultAssetsDir(const char* argv0) {
  const fs::path dir = executableDir(argv0);
  std::error_code ec;
  for (const fs::path& candidate : {dir / "assets", dir.parent_path() / "assets"}) {
    if (fs::is_directory(candidate, ec)) return candidate.string();
  }
  // With neither folder present the first choice is still returned, so the warning in prepareFiles
  // can name a path.
  return (dir / "assets").string();
}

// An environment variable that is set but empty counts as unset. The order is XDG_DATA_HOME, then
// .local/share under HOME, then the current directory.
std::string defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return (fs::path(xdg) / game_info::kDataFolder).string();
  const char* home = std::getenv("HOME");
  if (home && *home) return (fs::path(home) / ".local" / "share" / game_info::kDataFolder).string();
  return (fs::current_path() / game_info::kDataFolder).string();
}

bool prepareFiles(Options& o, const char* argv0) {
  if (o.assetsDir.empty()) o.assetsDir = defaultAssetsDir(argv0);
  if (o.dataDir.empty()) o.dataDir = defaultDataDir();
  std::error_code ec;
  // Missing assets only earn a warning, while a missing data folder ends the launch below.
  if (!fs::is_directory(o.assetsDir, ec)) ZS_LOG_WARN("desktop: no assets folder at %s", o.assetsDir.c_str());
  fs::create_directories(o.dataDir, ec);
  // The folder itself is tested because create_directories also returns false when it already
  // exists.
  if (!fs::is_directory(o.dataDir, ec)) {
    ZS_LOG_ERROR("desktop: cannot create the data folder %s", o.dataDir.c_str());
    return false;
  }
  engine::FileUtils::instance().setResourceRoot(o.assetsDir);
  engine::FileUtils::instance().setWritablePath(o.dataDir);
  return true;
}

// A fresh start: the game copies new databases from the resources at launch.
void resetSave(const std::string& dataDir) {
  for (const char* name : {"config.db", "stage.db", "saving.db"}) {
    std::error_code ec;
    const fs::path file = fs::path(dataDir) / name;
    // A file that isn't there returns false with no error set, so it is passed over silently; one
    // failed removal doesn't stop the others.
    if (fs::remove(file, ec)) {
      ZS_LOG("desktop: removed %s", file.string().c_str());
    } else if (ec) {
      ZS_LOG_ERROR("desktop: cannot remove %s: %s", file.string().c_str(), ec.message().c_str());
    }
  }
}

// Fixed 1/60 s frames, no window, no sound; the last frame is drawn offscreen when a screenshot is asked for.
int runHeadless(const Options& o, engine::Application& app) {
  engine::HeadlessHost host(o.windowWidth, o.windowHeight);
  engine::Director* director = engine::Director::getInstance();
  engine::Audio::setShared(engine::createAudio(false));
  if (!host.launch(app)) {
    ZS_LOG_ERROR("desktop: the game did not launch");
    return 1;
  }
  host.stepFrames(o.frames);
  int status = 0;
  // A failed screenshot changes the exit status but still lets the shutdown below run.
  if (!o.screenshot.empty() && !engine::saveRunningSceneScreenshot(o.screenshot)) status = 1;
  ZS_LOG("%s: ran %u headless frames", game_info::title(), director->getTotalFrames());
  director->end();
  engine::Audio::setShared(nullptr);
  return status;
}

int runWindowed(const Options& o, engine::Application& app) {
  engine::SdlHostOptions options;
  options.windowWidth = o.windowWidth;
  options.windowHeight = o.windowHeight;
  options.title = game_info::title();
  options.maxFrames = o.frames;
  options.screenshot = o.screenshot;
  engine::SdlHost host(options);
  return host.run(app);
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<Options> options = parseOptions(argc, argv);
  if (!options) {
    printUsage();
    return 2;
  }
  // This must come before resetSave, which needs the data folder filled in here.
  if (!prepareFiles(*options, argv[0])) return 1;
  if (options->resetSave) resetSave(options->dataDir);
  // The store must know both before the game data loads: the business flag is read at launch.
  DesktopPayApi::theApi()->setForBusiness(options->business);
  DesktopPayApi::theApi()->setExitHandler([] { engine::Director::getInstance()->end(); });
  AppDelegate app;
  return options->headless ? runHeadless(*options, app) : runWindowed(*options, app);
}
