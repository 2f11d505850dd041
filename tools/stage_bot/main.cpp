// stage_bot: plays every stage of the campaign many times with two seeded bots and prints how hard each one is.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "stage_bot/campaign_report.h"
#include "stage_bot/stage_bot.h"
#include "stage_text/stage_text.h"

namespace {

using namespace stage_bot;

// Defaults describe a full campaign with both bots. parseArgs overwrites them, and each forked
// worker then plays from its own copy.
struct Options {
  int runs = 200;
  long seed = 1;
  int firstStage = 1;
  int lastStage = 0;  // 0: the last stage of stage.db
  std::vector<BotKind> bots = {BotKind::Greedy, BotKind::Lookahead};
  PetChoice pets;
  // Keeps the --pets value as typed, because petsDescription puts it in the report while the pets
  // field drives the play.
  std::string petsText = "start";
  int jobs = 0;  // 0: one per core
  std::string assetsDir = ZS_ASSETS_DIR;
  // Empty means the stage.db under the assets directory is used; a given file is copied by
  // openSession into each worker's own directory.
  std::string stageDb;
  std::string titlesDir = std::string(ZS_SOURCE_DIR) + "/content/stages";
  // Empty means no page is written.
  std::string markdown;
  bool verbose = false;
};

void usage() {
  std::fprintf(stderr,
               "usage: stage_bot [--runs N] [--seed S] [--stages A[-B]] [--bots greedy,lookahead]\n"
               "                 [--pets start|none|recommended|ID,ID...] [--jobs N] [--assets DIR]\n"
               "                 [--stage-db FILE] [--titles DIR] [--markdown FILE] [--verbose]\n"
               "Plays each stage --runs times with each bot (seeded with srand48) on the real stage rules and\n"
               "prints win rate, steps left on a win, score and reshuffles per stage and bot.\n");
}

// Accepts only a whole decimal number within low and high, both included. Empty text fails on end
// == text and "12x" on the character left over; value is left untouched on failure.
bool parseInt(const char* text, long low, long high, long& value) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < low || v > high) return false;
  value = v;
  return true;
}

// The option that takes a path as it stands, or nullptr when `name` is none of them.
std::string* textOption(Options& o, const std::string& name) {
  // The pointer leads into o itself, so parseArgs can store the path through it with a single
  // branch for the four options.
  if (name == "--assets") return &o.assetsDir;
  if (name == "--stage-db") return &o.stageDb;
  if (name == "--titles") return &o.titlesDir;
  if (name == "--markdown") return &o.markdown;
  return nullptr;
}

// Returns false at the first unknown option, missing value or value out of range. Options read
// before that stay set in o, so a failed o must not be used.
bool parseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Steps i onto the value, so the loop does not read it again as an option. At the end of the
    // arguments it gives nullptr and leaves i alone.
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    long v = 0;
    if (a == "--runs") {
      const char* t = next();
      if (!t || !parseInt(t, 1, 1000000, v)) return false;
      o.runs = static_cast<int>(v);
    } else if (a == "--seed") {
      const char* t = next();
      if (!t || !parseInt(t, 0, 2147483647L, v)) return false;
      o.seed = v;
    } else if (a == "--stages") {
      const char* t = next();
      if (!t) return false;
      const std::string s = t;
      const auto dash = s.find('-');
      long first = 0, last = 0;
      // Without a dash, find gives npos and substr takes the whole text, so "12" means 12 to 12.
      // "3-7" gives 3 and 7; "7-3" is refused because first is the lower bound for last, and "5-"
      // because nothing follows the dash.
      if (!parseInt(s.substr(0, dash).c_str(), 1, 100000, first)) return false;
      last = first;
      if (dash != std::string::npos && !parseInt(s.substr(dash + 1).c_str(), first, 100000, last)) return false;
      o.firstStage = static_cast<int>(first);
      o.lastStage = static_cast<int>(last);
    } else if (a == "--bots") {
      const char* t = next();
      if (!t) return false;
      // The list replaces the default pair instead of adding to it, and its order is the order in
      // which a worker plays the bots on a stage.
      o.bots.clear();
      std::stringstream in(t);
      for (std::string b; std::getline(in, b, ',');) {
        if (b == "greedy") o.bots.push_back(BotKind::Greedy);
        else if (b == "lookahead") o.bots.push_back(BotKind::Lookahead);
        else return false;
      }
      if (o.bots.empty()) return false;
    } else if (a == "--pets") {
      const char* t = next();
      if (!t) return false;
      o.petsText = t;
      if (o.petsText == "start") o.pets.mode = PetChoice::Mode::Start;
      else if (o.petsText == "none") o.pets.mode = PetChoice::Mode::None;
      else if (o.petsText == "recommended") o.pets.mode = PetChoice::Mode::Recommended;
      else {
        o.pets.mode = PetChoice::Mode::Fixed;
        std::stringstream in(o.petsText);
        for (std::string id; std::getline(in, id, ',');) {
          if (!parseInt(id.c_str(), 1, 12, v)) return false;
          o.pets.ids.push_back(static_cast<int>(v));
        }
      }
    } else if (a == "--jobs") {
      const char* t = next();
      if (!t || !parseInt(t, 1, 256, v)) return false;
      o.jobs = static_cast<int>(v);
    } else if (std::string* text = textOption(o, a)) {
      const char* t = next();
      if (!t) return false;
      *text = t;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else {
      return false;
    }
  }
  return true;
}

// Follows the same words parseArgs tests, so a new pet mode needs a branch in both places.
std::string petsDescription(const Options& o) {
  if (o.petsText == "start") return "those a new player takes along (saved current pets)";
  if (o.petsText == "none") return "none";
  if (o.petsText == "recommended") return "each stage's recommended pets";
  return "ids " + o.petsText;
}

// A private scratch directory: memory-backed where the system has one, since every stage end writes
// the save database.
std::string makeScratchDir() {
  namespace fs = std::filesystem;
  std::string base = "/dev/shm";
  // access returns 0 when the directory is writable.
  if (access(base.c_str(), W_OK) != 0) base = fs::temp_directory_path().string();
  std::string pattern = base + "/zs-stage-bot-XXXXXX";
  // mkdtemp replaces the six X characters in place, so pattern holds the real name afterwards. An
  // empty result tells main that it failed.
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern + "/";
}

// Plays the worker's share of the stages and writes one line per stage and bot to fd.
int runWorker(const Options& o, int worker, int workers, const std::string& dir, int fd) {
  SessionOptions session{o.assetsDir, o.stageDb, dir};
  std::string error;
  if (!openSession(session, error)) {
    std::fprintf(stderr, "stage_bot: %s\n", error.c_str());
    return 1;
  }
  const int last = o.lastStage > 0 ? std::min(o.lastStage, stageCount()) : stageCount();
  // k counts from the first stage played, and all workers walk the same range, so each stage falls
  // to exactly one of them. For stages 11 to 20 with 4 workers, worker 1 takes k = 1, 5 and 9:
  // stages 12, 16 and 20.
  for (int stage = o.firstStage, k = 0; stage <= last; ++stage, ++k) {
    if (k % workers != worker) continue;
    for (BotKind bot : o.bots) {
      // The base seed is the same in all workers; playStage mixes in stage and run number, so the
      // seeds do not depend on how many workers share the stages.
      const std::string line = encodeStats(playStage(stage, bot, o.runs, o.seed, o.pets)) + "\n";
      if (write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
    }
  }
  return 0;
}

// Adds one worker's lines to the report. Empty text is fine, as a worker may have had no stage to
// play; one undecodable line fails the whole worker.
bool collect(const std::string& text, CampaignReport& report) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    StageStats s;
    if (!decodeStats(line, s)) return false;
    (s.bot == BotKind::Greedy ? report.greedy : report.lookahead)[s.stage] = s;
  }
  return true;
}

std::string commandLine(int argc, char** argv) {
  std::string out = "build/bench/bin/stage_bot";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Where the tool was built is no part of the command a reader should retype.
    if (a == "--jobs" || a == "--assets" || a == "--titles") {
      // Skips the option's value too: "--runs 50 --jobs 4" comes out with "--runs 50" only.
      ++i;
      continue;
    }
    out += " " + a;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parseArgs(argc, argv, o)) {
    usage();
    return 2;
  }
  // Set before the fork so the workers inherit the level.
  engine::setLogLevel(o.verbose ? engine::LogLevel::Info : engine::LogLevel::Error);
  // hardware_concurrency may return 0 when the count is unknown, which becomes 1 here; 64 cores
  // give 16. An explicit --jobs is not capped at 16.
  if (o.jobs == 0) o.jobs = static_cast<int>(std::max(1u, std::min(std::thread::hardware_concurrency(), 16u)));
  const std::string scratch = makeScratchDir();
  if (scratch.empty()) {
    std::fprintf(stderr, "stage_bot: cannot make a scratch directory\n");
    return 1;
  }
  const auto start = std::chrono::steady_clock::now();

  // Each worker is its own process: the game's models are process-wide singletons.
  struct Worker {
    pid_t pid;
    int fd;
  };
  std::vector<Worker> workers;
  for (int w = 0; w < o.jobs; ++w) {
    int fds[2];
    if (pipe(fds) != 0) return 1;
    const pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
      close(fds[0]);
      const std::string dir = scratch + "w" + std::to_string(w) + "/";
      std::filesystem::create_directories(dir);
      const int rc = runWorker(o, w, o.jobs, dir, fds[1]);
      close(fds[1]);
      // _exit skips the exit handlers and static destructors copied from the parent, and flushes
      // no stdio buffers, hence the flush first.
      std::fflush(nullptr);
      _exit(rc);
    }
    // The parent must drop its write end, or the read loop below would never see end of file.
    // Closing it before the next fork also keeps later workers from inheriting it.
    close(fds[1]);
    workers.push_back({pid, fds[0]});
  }

  CampaignReport report;
  report.runs = o.runs;
  report.seed = o.seed;
  report.pets = petsDescription(o);
  bool ok = true;
  for (const Worker& w : workers) {
    std::string text;
    char buf[4096];
    // Drain before waitpid: a worker blocked on a full pipe could not exit while the parent waited
    // for it. Workers further down the list may block meanwhile, but only until their turn comes.
    for (ssize_t n; (n = read(w.fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(w.fd);
    int status = 0;
    waitpid(w.pid, &status, 0);
    // A failure does not end the loop, so the remaining workers are still read and reaped before
    // the scratch directory is removed. Output is parsed only after a normal exit with code 0.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !collect(text, report)) ok = false;
  }
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  if (!ok) {
    std::fprintf(stderr, "stage_bot: a worker failed\n");
    return 1;
  }

  std::vector<StageText> stages;
  std::string error;
  // Titles are optional: a failed load leaves the map empty and the report goes on without them.
  if (loadCampaignDir(o.titlesDir, stages, error)) {
    for (const StageText& s : stages) report.titles[s.config.id] = s.title;
  }

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fputs(formatText(report).c_str(), stdout);
  const CampaignChecks checks = checkCampaign(report);
  std::printf("\nfirst ten lookahead %.1f %%, last ten %.1f %%; greedy 1-5 >= 90 %%: %s; lookahead >= 20 %%: %s\n",
              checks.firstTen, checks.lastTen, checks.greedyFirstFive ? "yes" : "no",
              checks.lookaheadFloor ? "yes" : "no");
  // Counts pairs of stage and bot, so ten stages with both bots print as 20, each played o.runs
  // times.
  std::printf("%zu stage runs of %d in %.1f s with %d workers\n", report.greedy.size() + report.lookahead.size(), o.runs,
              seconds, o.jobs);
  if (!o.markdown.empty()) {
    std::ofstream out(o.markdown, std::ios::trunc);
    out << formatMarkdown(report, commandLine(argc, argv));
    // A failed open also leaves the stream in a failed state, so this one test covers opening and
    // writing.
    if (!out) {
      std::fprintf(stderr, "stage_bot: cannot write %s\n", o.markdown.c_str());
      return 1;
    }
  }
  return 0;
}
