// Records of the stage tables (stages, opening boards, piece types, colours, refill rows, bonuses, system row).
#pragma once

#include <string>
#include <vector>

// One row of "stages_config" (stage.db).
struct StageConfig {
  int id = 0;
  int targetKind = 0;             // 0 erase targets and score, 1 a cell target
  int targetScore = 0;
  std::vector<int> targetList;    // kind 0: (type, colour, count) triples; kind 1: x, y
  int stepLimit = 0;
  std::vector<int> directions;    // direction codes used cyclically, one per fall
  std::vector<int> recommendPets; // pet ids pictured on the loss panel
  std::vector<int> winReward;     // food, diamonds, keys
  std::vector<int> failReward;    // food, diamonds, keys
};

// One cell of a stage's opening board ("stage%d_stars"): the cell text "type,color".
struct StageStarInfo {
  int type = 0;   // 1…12
  int color = 0;  // 0 colourless, or random for the coloured kinds

  bool operator==(const StageStarInfo&) const = default;
};

// Eight rows of eight cells; row 0 is the top row of the board (y = 7), row 7 the bottom (y = 0),
// and cell c of a row is column x = c.
using StageStarRows = std::vector<std::vector<StageStarInfo>>;

// One row of "stars" (config.db): a piece type.
struct StarsConfig {
  int type = 0;
  std::string title;
  int score = 0;
  std::string bornAnimation;    // ".ExportJson" file, empty for none
  std::string resPath;          // picture of the piece (vines: the overlay)
  std::string explosionPath;    // particle picture on erase, empty for none
  std::vector<int> linkTypes;   // types that join a group with this type
  std::vector<int> eraseTypes;  // EraseType values
};

// EraseType values the rules read from StarsConfig::eraseTypes.
enum EraseType {
  kEraseByNeighbour = 2,  // removed when an orthogonal neighbour is erased in a tapped group
  kEraseNotByArea = 4,    // immune to area, random, blast and skill erases
};

// One row of "stars_color" (config.db); row c is colour c (0 = no colour).
struct StarsColorConfig {
  int color = 0;
  std::string starImage;
  std::string ballImage;
};

// One row of "stars_loader" (stage.db): a special piece a stage may bring in with its refills.
struct StarsLoaderConfig {
  int id = 0;
  int stage = 0;
  int type = 0;
  int minScore = 0;
  int percent = 0;
  int count = 0;
};

// One row of "erase_bonus" (stage.db): food paid for a group of linkCount pieces.
struct EraseBonus {
  int id = 0;
  int linkCount = 0;
  int bonus = 0;
};

// One row of "game_win_bonus" (stage.db): a weighted prize for steps left over after a win.
struct GameWinBonusConfig {
  int id = 0;
  int goodsType = 0;  // 0 diamond, 1 food, 4 key; other kinds pay nothing
  int percent = 0;
  int amount = 0;
};

// The first row of "system" (config.db): the game's global constants.
struct SystemConfig {
  int stageAmount = 0;
  int petEnergyPerStar = 0;
  std::vector<int> runeStoneReward;  // food, diamonds, keys for five rune stones
  int lotteryPetStage = 0;
  int maxStrength = 0;
  int oneRoundStrength = 0;
  int strengthRefillMinutes = 0;
  int lotteryCost = 0;
  int foodPerDiamond = 0;
  int petPackageStage = 0;
};
