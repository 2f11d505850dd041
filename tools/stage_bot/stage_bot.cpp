// The campaign bot's play loop: the stage screen's answers to the rules, the two move choosers and pet skills.
#include "stage_bot/stage_bot.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>

#include "engine/core/director.h"
#include "engine/core/file_utils.h"
#include "pet/pet_entity.h"
#include "pet/pet_manager.h"
#include "stage/i_star_view.h"
#include "stage/stage_data_mgr.h"
#include "stage/stage_operator.h"
#include "stage/star_node.h"
#include "stage/stars_controller.h"
#include "stage/stars_erase_module.h"
#include "stage_bot/board_model.h"
#include "storage/data_manager.h"
#include "storage/game_data_pre_loader.h"

namespace stage_bot {

namespace {

// No drawing happens, so one frame may cover a whole erase: the action runners hand the unused part
// of a frame on to the actions behind, and a frame this long finishes any tap, blast chain or win
// sequence in one or two steps.
constexpr float kFrame = 10.0f;
constexpr int kMaxFramesPerWait = 100;
constexpr int kMaxDecisions = 400;  // far above any step limit: a run that gets here is stuck
constexpr int kMaxSkillsInARow = 8;

constexpr int kNormalStar = 1;
constexpr int kStone1 = 10;
constexpr int kStone3 = 12;

PieceRules loadRules() {
  PieceRules rules{};
  for (int type = 1; type <= 12; ++type) {
    const StarsConfig& config = DataManager::GetSelf()->getStarsConfig(type);
    PieceRule& rule = rules[static_cast<size_t>(type)];
    rule.score = config.score;
    for (int t : config.linkTypes)
      if (t >= 0 && t < 32) rule.linkMask |= 1u << t;
    for (int e : config.eraseTypes) {
      if (e == kEraseByNeighbour) rule.byNeighbour = true;
      if (e == kEraseNotByArea) rule.areaProof = true;
    }
  }
  return rules;
}

Board snapshot() {
  Board board;
  for (const StarNode* star : StarsController::theModel()->getStars()) {
    const LogicGrid& g = star->getGrid();
    if (isValidGrid(g)) board.at(g.x, g.y) = {star->getType(), star->getColor()};
  }
  return board;
}

bool targetMatches(const EraseStarsData& target, const Removal& r) {
  const int color = (r.type == 3 || r.type == 4) ? 0 : r.color;
  return target.type == r.type && target.color == color;
}

// How a move or a skill would serve the stage: 10 per target piece still wanted, a little for stones
// hit on their way to a wanted strength, and the score still missing, in stars.
double targetValue(const Outcome& o, double scoreRate) {
  const StageTarget& target = StarsController::theModel()->target;
  double value = 0.0;
  bool allDone = true;
  for (const EraseStarsData& t : target.eraseTargets) {
    int hits = 0;
    int steps = 0;
    for (const Removal& r : o.removed) {
      if (targetMatches(t, r)) ++hits;
      if (t.type > kStone1 && t.type <= kStone3 && r.type >= kStone1 && r.type < t.type) ++steps;
    }
    value += 10.0 * std::min(hits, t.count) + 3.0 * std::min(steps, std::max(t.count - hits, 0));
    if (t.count - hits > 0) allDone = false;
  }
  const int curScore = StageDataMgr::theMgr()->curScore;
  const int missing = std::max(0, target.targetScore - curScore);
  const double gained = o.score * scoreRate;
  value += std::min(gained, static_cast<double>(missing)) / 20.0;
  if (allDone && curScore + gained >= target.targetScore) value += 1e6;  // this move wins
  return value;
}

class Player;

// The view a piece reports to; it only forwards what the screen would act on.
class PieceView final : public IStarView {
 public:
  PieceView(Player* player, StarNode* star) : player_(player), star_(star) {}
  void doMove(const LogicGrid& cell) override;
  void removeSelf(bool withEffect) override;

 private:
  Player* player_;
  StarNode* star_;
};

// The stage screen as far as the rules can tell: it follows the board, charges pets and answers the
// ends of the stage. Registered once for the whole process.
class Player final : public IStarsControlView {
 public:
  static Player& instance() {
    static Player player;
    return player;
  }

  void init() {
    rules_ = loadRules();
    energyPerStar_ = DataManager::GetSelf()->getSystemConfig().petEnergyPerStar;
    startPets_ = PetManager::petMgr()->getCurPets();
    StarsController::theModel()->addView(this);
  }

  RunResult play(int stage, BotKind bot, long seed, const PetChoice& pets);

  void starErased(const StarNode* star) {
    if (star->getType() != kNormalStar) return;
    // The screen flies one star to every pet of that colour, which then gains its energy.
    for (const auto& [id, color] : petColors_)
      if (color == star->getColor()) PetManager::petMgr()->addPetEnergy(id, energyPerStar_);
  }

  void starMoved(const StarNode* star, const LogicGrid& to) {
    const LogicGrid& from = star->getGrid();
    if (!isValidGrid(from)) return;  // a refill piece falling in
    // A fall keeps the line and moves toward the current direction; anything else is the no-move
    // reshuffle trading cells among the normal pieces.
    const int d = StageDataMgr::theMgr()->getCurDirection();
    const bool fallMove = (d == 0 && to.x == from.x && to.y > from.y) || (d == 1 && to.x == from.x && to.y < from.y) ||
                          (d == 2 && to.y == from.y && to.x < from.x) || (d == 3 && to.y == from.y && to.x > from.x);
    if (!fallMove) reshuffledThisRound_ = true;
  }

  // IStarsControlView
  void onCreateNewStar(StarNode* star) override { attach(star); }
  void onShowGameResult(int win) override {
    if (result_ < 0) result_ = win;
    if (!win && !closingByBot_) reshuffleLoss_ = true;
  }
  // The score is taken when the stage is decided: a win moves the progress on and clears it.
  void onRunOutSteps() override {
    runOut_ = true;
    finalScore_ = StageDataMgr::theMgr()->curScore;
  }
  void onGameWin() override {
    gameWin_ = true;
    finalScore_ = StageDataMgr::theMgr()->curScore;
  }
  void onOneRoundBegan() override {
    ++roundsBegan_;
    if (reshuffledThisRound_) ++reshuffleRounds_;
    reshuffledThisRound_ = false;
  }

 private:
  Player() = default;

  void attach(StarNode* star);
  void choosePets(const PetChoice& pets, int stage);
  bool waitFor(const std::function<bool()>& done);
  bool useSkills(BotKind bot, RunResult& run);
  bool useSkill(PetEntity* pet, BotKind bot);
  LogicGrid chooseMove(BotKind bot, const std::vector<CellSet>& groups) const;
  // After a move: how many wanted pieces the best-placed group would hit next.
  int setUpHits(const Board& board) const;

  PieceRules rules_{};
  int energyPerStar_ = 0;
  std::vector<int> startPets_;
  std::vector<int> curPets_{-1};  // what the rules were last told; -1 forces the first setCurPets
  std::vector<std::pair<int, int>> petColors_;  // id, colour of the current pets
  std::deque<PieceView> views_;

  int result_ = -1;
  bool gameWin_ = false;
  bool runOut_ = false;
  bool closingByBot_ = false;
  bool reshuffleLoss_ = false;
  bool reshuffledThisRound_ = false;
  int reshuffleRounds_ = 0;
  int roundsBegan_ = 0;
  int finalScore_ = -1;
};

void PieceView::doMove(const LogicGrid& cell) { player_->starMoved(star_, cell); }

void PieceView::removeSelf(bool withEffect) {
  if (withEffect) player_->starErased(star_);
}

void Player::attach(StarNode* star) {
  views_.emplace_back(this, star);
  star->setView(&views_.back());
}

void Player::choosePets(const PetChoice& pets, int stage) {
  std::vector<int> ids;
  switch (pets.mode) {
    case PetChoice::Mode::None: break;
    case PetChoice::Mode::Start: ids = startPets_; break;
    case PetChoice::Mode::Recommended: ids = DataManager::GetSelf()->getStageConfig(stage).recommendPets; break;
    case PetChoice::Mode::Fixed: ids = pets.ids; break;
  }
  // The stage screen has four pet slots.
  std::vector<int> valid;
  for (int id : ids)
    if (valid.size() < 4 && PetManager::petMgr()->getPetById(id) != nullptr &&
        std::find(valid.begin(), valid.end(), id) == valid.end())
      valid.push_back(id);
  std::sort(valid.begin(), valid.end());
  if (valid != curPets_) {
    PetManager::petMgr()->setCurPets(valid);  // saved: only when it changes
    curPets_ = valid;
  }
  petColors_.clear();
  for (int id : valid) petColors_.push_back({id, PetManager::petMgr()->getPetById(id)->getPetData().color});
}

bool Player::waitFor(const std::function<bool()>& done) {
  for (int i = 0; i < kMaxFramesPerWait && !done(); ++i) engine::Director::getInstance()->step(kFrame);
  return done();
}

LogicGrid Player::chooseMove(BotKind bot, const std::vector<CellSet>& groups) const {
  CellSet best = groups.front();
  if (bot == BotKind::Greedy) {
    for (CellSet g : groups)
      if (popCount(g) > popCount(best)) best = g;
  } else {
    const Board board = snapshot();
    const StageConfig& config = StageDataMgr::theMgr()->getCurStageConfig();
    const std::vector<int>& dirs = config.directions;
    // The fall after this move uses the entry of the step count before it.
    const int step = std::max(StageDataMgr::theMgr()->curStep, 0);
    const int nextDirection = dirs.empty() ? 1 : dirs[static_cast<size_t>(step) % dirs.size()];
    const double rate = 1.0 + StageDataMgr::theMgr()->scoreBonus;
    double bestValue = -1.0;
    for (CellSet g : groups) {
      Board after = board;
      const Outcome o = applyTap(after, g, rules_);
      fall(after, nextDirection);
      const double value = targetValue(o, rate) + 0.5 * largestGroup(after, rules_) + 3.0 * setUpHits(after) +
                           0.01 * o.score;
      if (value > bestValue) {
        bestValue = value;
        best = g;
      }
    }
  }
  const int c = std::countr_zero(best);
  return {c % kSide, c / kSide};
}

bool wantedByTargets(const Piece& piece) {
  for (const EraseStarsData& t : StarsController::theModel()->target.eraseTargets) {
    if (t.count <= 0) continue;
    const int color = (piece.type == 3 || piece.type == 4) ? 0 : piece.color;
    if (t.type == piece.type && t.color == color) return true;
    if (t.type > kStone1 && t.type <= kStone3 && piece.type >= kStone1 && piece.type < t.type) return true;
  }
  return false;
}

int Player::setUpHits(const Board& board) const {
  // Pieces a target still wants that break at a touch, and the most of them one group now touches.
  CellSet wanted = 0;
  for (int c = 0; c < kCells; ++c) {
    const Piece& p = board.cells[static_cast<size_t>(c)];
    if (p.type >= 1 && rules_[static_cast<size_t>(p.type)].byNeighbour && wantedByTargets(p)) wanted |= CellSet{1} << c;
  }
  if (wanted == 0) return 0;
  int best = 0;
  for (CellSet g : findGroups(board, rules_)) best = std::max(best, popCount(neighbourCells(g) & wanted));
  return best;
}

bool Player::useSkill(PetEntity* pet, BotKind bot) {
  const PetData& data = pet->getPetData();
  const int p = data.skillPower;
  const int began = roundsBegan_;
  if (data.skillTarget == 1) {
    pet->useNoTargetSkill();
    // The goat's random erase closes its move (and refills) before it returns or once its blasts end.
    if (data.kind == kPetKindGoat) waitFor([&] { return roundsBegan_ > began || result_ >= 0; });
    return true;
  }
  if (data.kind == kPetKindMonkey) {
    PetEntity* bestPet = nullptr;
    for (const auto& [id, color] : petColors_) {
      PetEntity* other = PetManager::petMgr()->getPetById(id);
      if (other == nullptr || other == pet || other->isEnergyFull()) continue;
      if (bestPet == nullptr || other->getEnergy() * bestPet->getPetData().maxEnergy >
                                    bestPet->getEnergy() * other->getPetData().maxEnergy)
        bestPet = other;
    }
    if (bestPet == nullptr) return false;
    pet->skillInit();
    pet->useToPetSkill(bestPet->getId());
    return true;
  }
  int w = 0, h = 0;
  switch (data.kind) {
    case kPetKindRat: w = p / 2; break;
    case kPetKindOx: h = p / 2; break;
    case kPetKindSnake: w = h = p; break;
    default: return false;
  }
  // The screen lets the player aim only at the highlighted stars: the pet's own colour.
  const Board board = snapshot();
  double bestValue = -1.0;
  LogicGrid aim{-1, -1};
  for (int x = 0; x < kSide; ++x) {
    for (int y = 0; y < kSide; ++y) {
      const Piece& piece = board.at(x, y);
      if (piece.type != kNormalStar || piece.color != data.color) continue;
      Board after = board;
      const Outcome o = applyArea(after, x, y, w, h, rules_);
      const double value = bot == BotKind::Greedy
                               ? static_cast<double>(o.removed.size()) + 20.0 * o.bombsReached
                               : targetValue(o, 1.0 + StageDataMgr::theMgr()->scoreBonus) + 40.0 * o.bombsReached +
                                     0.1 * o.removed.size();
      if (value > bestValue) {
        bestValue = value;
        aim = {x, y};
      }
    }
  }
  if (aim.x < 0) return false;
  pet->skillInit();
  pet->useToStarSkill(aim);
  waitFor([&] { return roundsBegan_ > began || result_ >= 0; });
  return true;
}

bool Player::useSkills(BotKind bot, RunResult& run) {
  bool used = false;
  for (int n = 0; n < kMaxSkillsInARow && result_ < 0 && !gameWin_ && !runOut_; ++n) {
    bool any = false;
    for (const auto& [id, color] : petColors_) {
      PetEntity* pet = PetManager::petMgr()->getPetById(id);
      if (pet == nullptr || !pet->isEnergyFull() || pet->getPetData().maxEnergy <= 0) continue;
      if (useSkill(pet, bot)) {
        ++run.skills;
        any = used = true;
        break;
      }
    }
    if (!any) break;
  }
  return used;
}

RunResult Player::play(int stage, BotKind bot, long seed, const PetChoice& pets) {
  RunResult run;
  srand48(seed);
  choosePets(pets, stage);
  StageDataMgr* progress = StageDataMgr::theMgr();
  StarsController* controller = StarsController::theModel();
  progress->topStage = stage;  // reset takes the stage to play from the top stage
  controller->resetStage(0);
  views_.clear();  // the last stage's pieces are gone with the reset
  PetManager::petMgr()->newStageInit();
  result_ = -1;
  gameWin_ = runOut_ = closingByBot_ = reshuffleLoss_ = reshuffledThisRound_ = false;
  reshuffleRounds_ = 0;
  roundsBegan_ = 0;
  finalScore_ = -1;

  controller->initStarsData();
  for (StarNode* star : controller->getStars()) attach(star);
  controller->onOneRoundBegan();  // the board view does this when the opening drop has landed

  for (int decision = 0; decision < kMaxDecisions && result_ < 0; ++decision) {
    if (gameWin_) {
      run.stepsLeft = progress->getLeftSteps();
      StageOperator::theOperator()->gameOverRandomReplace();
      if (!waitFor([&] { return result_ >= 0; })) run.stuck = true;
      break;
    }
    if (runOut_) {
      closingByBot_ = true;  // the player turns down the offer of more steps
      controller->gameOver(false);
      break;
    }
    if (useSkills(bot, run)) continue;
    const std::vector<CellSet> groups = findGroups(snapshot(), rules_);
    if (groups.empty()) {
      run.stuck = true;  // the rules reshuffle a board without a move before handing it over
      break;
    }
    const int began = roundsBegan_;
    StarsEraseModule::theModel()->handleClick(chooseMove(bot, groups));
    ++run.moves;
    if (!waitFor([&] { return roundsBegan_ > began; })) {
      run.stuck = true;
      break;
    }
  }
  if (result_ < 0) run.stuck = true;
  run.won = result_ == 1;
  if (!run.won) run.stepsLeft = 0;
  run.score = finalScore_ >= 0 ? finalScore_ : progress->curScore;
  run.reshuffleRounds = reshuffleRounds_;
  run.reshuffleLoss = reshuffleLoss_;
  for (const EraseStarsData& t : controller->target.eraseTargets) run.targetsLeft.push_back(t.count);
  run.scoreShort = std::max(0, controller->target.targetScore - run.score);
  return run;
}

}  // namespace

const char* botName(BotKind kind) { return kind == BotKind::Greedy ? "greedy" : "lookahead"; }

void StageStats::add(const RunResult& r) {
  ++runs;
  if (r.won) {
    ++wins;
    stepsLeftOnWins += r.stepsLeft;
  }
  score += r.score;
  if (r.reshuffleRounds > 0) ++runsWithReshuffle;
  reshuffleRounds += r.reshuffleRounds;
  if (r.reshuffleLoss) ++reshuffleLosses;
  if (r.stuck) ++stuck;
  moves += r.moves;
  skills += r.skills;
  if (!r.won) {
    if (targetsLeftOnLosses.size() < r.targetsLeft.size()) targetsLeftOnLosses.resize(r.targetsLeft.size(), 0);
    for (size_t i = 0; i < r.targetsLeft.size(); ++i) targetsLeftOnLosses[i] += r.targetsLeft[i];
    scoreShortOnLosses += r.scoreShort;
  }
}

bool openSession(const SessionOptions& options, std::string& error) {
  namespace fs = std::filesystem;
  engine::FileUtils& files = engine::FileUtils::instance();
  files.setResourceRoot(options.assetsDir);
  files.setWritablePath(options.workDir);
  for (const char* name : {"config.db", "stage.db", "saving.db"}) {
    if (!fs::exists(fs::path(options.assetsDir) / "data" / name)) {
      error = options.assetsDir + "/data/" + name + " is missing (build the content target first)";
      return false;
    }
  }
  if (!options.stageDb.empty()) {
    std::error_code ec;
    fs::copy_file(options.stageDb, fs::path(files.getWritablePath()) / "stage.db", fs::copy_options::overwrite_existing,
                  ec);
    if (ec) {
      error = "cannot use " + options.stageDb + ": " + ec.message();
      return false;
    }
  }
  GameDataPreLoader::initGameData();
  if (DataManager::GetSelf()->getStageConfigs().empty()) {
    error = "no stage could be read from stage.db";
    return false;
  }
  Player::instance().init();
  return true;
}

int stageCount() { return static_cast<int>(DataManager::GetSelf()->getStageConfigs().size()); }

long runSeed(long baseSeed, int stage, int run) {
  // A fixed mix of the three numbers, so a run's seed does not depend on which runs came before it.
  unsigned long long h = static_cast<unsigned long long>(baseSeed) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<unsigned long long>(stage) * 0xC2B2AE3D27D4EB4Full + static_cast<unsigned long long>(run);
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return static_cast<long>(h & 0x7FFFFFFFull);
}

RunResult playOnce(int stage, BotKind bot, long seed, const PetChoice& pets) {
  return Player::instance().play(stage, bot, seed, pets);
}

StageStats playStage(int stage, BotKind bot, int runs, long baseSeed, const PetChoice& pets) {
  StageStats stats;
  stats.stage = stage;
  stats.bot = bot;
  for (int run = 0; run < runs; ++run) stats.add(playOnce(stage, bot, runSeed(baseSeed, stage, run), pets));
  return stats;
}

}  // namespace stage_bot
