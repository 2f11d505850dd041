// The campaign bot: plays stages headless on the real stage rules, answering them as the stage screen would.
#pragma once

#include <string>
#include <vector>

namespace stage_bot {

enum class BotKind { Greedy = 0, Lookahead = 1 };
const char* botName(BotKind kind);

// One stage played once.
struct RunResult {
  bool won = false;
  int stepsLeft = 0;        // steps left when the target was reached (the win sequence pays for them)
  int score = 0;
  int moves = 0;            // taps
  int skills = 0;           // pet skills released
  int reshuffleRounds = 0;  // rounds that began with no legal move and were reshuffled
  bool reshuffleLoss = false;  // three reshuffles in a row found no move: lost
  bool stuck = false;       // the rules did not answer a move as the screen expects; a fault to look into
  std::vector<int> targetsLeft;  // each erase target's count still open when the stage ended
  int scoreShort = 0;            // target score minus the score reached, when short of it
};

// Many runs of one stage by one bot, summed.
struct StageStats {
  int stage = 0;
  BotKind bot = BotKind::Greedy;
  int runs = 0;
  int wins = 0;
  long stepsLeftOnWins = 0;
  long score = 0;
  int runsWithReshuffle = 0;
  int reshuffleRounds = 0;
  int reshuffleLosses = 0;
  int stuck = 0;
  long moves = 0;
  long skills = 0;
  // Summed over the lost runs: what was still missing, to see which target makes a stage hard.
  std::vector<long> targetsLeftOnLosses;
  long scoreShortOnLosses = 0;

  void add(const RunResult& r);
  double winRate() const { return runs ? 100.0 * wins / runs : 0.0; }
  double meanStepsLeftOnWin() const { return wins ? static_cast<double>(stepsLeftOnWins) / wins : 0.0; }
  double meanScore() const { return runs ? static_cast<double>(score) / runs : 0.0; }
  double reshuffleRate() const { return runs ? 100.0 * runsWithReshuffle / runs : 0.0; }
  double reshuffleLossRate() const { return runs ? 100.0 * reshuffleLosses / runs : 0.0; }
};

// Which pets go into every stage.
struct PetChoice {
  enum class Mode { None, Start, Recommended, Fixed };
  Mode mode = Mode::Start;  // Start: the pets a new player takes along (the saved current pets)
  std::vector<int> ids;     // Fixed only
};

// The game's data in a private writable directory. Open once per process, before playing.
struct SessionOptions {
  std::string assetsDir;  // resource root with data/config.db, stage.db, saving.db
  std::string stageDb;    // optional: a stage.db to play instead of the shipped one
  std::string workDir;    // an empty writable directory of this process
};
bool openSession(const SessionOptions& options, std::string& error);

int stageCount();

// The seed of run `run` of a stage; both bots get the same seeds, so they face the same draws.
long runSeed(long baseSeed, int stage, int run);

// One run: srand48(seed), a fresh stage, moves until the stage has ended.
RunResult playOnce(int stage, BotKind bot, long seed, const PetChoice& pets);

StageStats playStage(int stage, BotKind bot, int runs, long baseSeed, const PetChoice& pets);

}  // namespace stage_bot
