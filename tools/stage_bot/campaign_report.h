// The bot's results for a set of stages, as a console table and as the Markdown page docs/campaign.md.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "stage_bot/stage_bot.h"

namespace stage_bot {

struct CampaignReport {
  int runs = 0;
  long seed = 0;
  std::string pets;                    // how the pets were chosen, for the header
  std::map<int, std::string> titles;   // by stage id; may be empty
  std::map<int, StageStats> greedy;    // by stage id
  std::map<int, StageStats> lookahead;
};

// What the campaign must show: the first five stages easy for the greedy bot, no stage hopeless for the
// lookahead bot, and harder stages at the end than at the start.
struct CampaignChecks {
  bool greedyFirstFive = true;       // stages 1–5 won by greedy in at least 90 % of runs
  bool lookaheadFloor = true;        // no stage below 20 % for lookahead
  bool rising = true;                // lookahead win rate of the first ten above that of the last ten
  double firstTen = 0.0;             // mean lookahead win rate, stages 1–10
  double lastTen = 0.0;              // mean lookahead win rate, the last ten stages
  std::vector<int> failing;          // stages that break the first two checks
  bool complete = false;             // both bots played every stage, so the checks mean something
};
CampaignChecks checkCampaign(const CampaignReport& report);

// Fixed-width text, one line per stage and bot.
std::string formatText(const CampaignReport& report);

// The Markdown page: the command that regenerates it, the checks, one row per stage.
std::string formatMarkdown(const CampaignReport& report, const std::string& command);

// One stage's stats as one text line and back (worker processes report to the parent this way).
std::string encodeStats(const StageStats& stats);
bool decodeStats(const std::string& line, StageStats& stats);

}  // namespace stage_bot
