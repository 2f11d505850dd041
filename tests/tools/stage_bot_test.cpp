// The stage bot on the real rules: how it ends stages, counts reshuffles, charges pets, and repeats a seeded run.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "stage_bot/campaign_report.h"
#include "stage_bot/stage_bot.h"
#include "tools/tools_fixture.h"

namespace {

using namespace stage_bot;
using tools_fixture::stageText;
using tools_fixture::uniformRows;
using tools_fixture::writablePath;

constexpr BotKind kBots[] = {BotKind::Greedy, BotKind::Lookahead};

// The shipped configuration and saves with the given stages in place of the campaign.
void openWithStages(const std::vector<std::string>& stages) {
  const std::string db = writablePath("fixture_stage.db");
  tools_fixture::makeStageDb(db, stages);
  std::string error;
  ASSERT_TRUE(openSession({test_support::assetsDir(), db, writablePath("")}, error)) << error;
}

PetChoice noPets() { return {PetChoice::Mode::None, {}}; }

TEST(StageBot, WinsWhenTheFirstTapMeetsTheTargetAndKeepsTheStepsLeft) {
  openWithStages({stageText(1, "score 0\nsteps 5\ndirections down", uniformRows("r"))});
  for (BotKind bot : kBots) {
    const RunResult run = playOnce(1, bot, 7, noPets());
    EXPECT_TRUE(run.won) << botName(bot);
    EXPECT_FALSE(run.stuck) << botName(bot);
    EXPECT_EQ(run.moves, 1) << botName(bot);
    EXPECT_EQ(run.stepsLeft, 4) << botName(bot);
    EXPECT_EQ(run.score, 64 * 20) << botName(bot);  // the score before the win moved the progress on
  }
}

TEST(StageBot, LosesWhenTheStepsRunOutWithTheTargetOpen) {
  openWithStages({stageText(1, "score 0\nsteps 3\ndirections down\ntarget star red 500", uniformRows("r"))});
  for (BotKind bot : kBots) {
    const RunResult run = playOnce(1, bot, 7, noPets());
    EXPECT_FALSE(run.won) << botName(bot);
    EXPECT_FALSE(run.stuck) << botName(bot);
    EXPECT_FALSE(run.reshuffleLoss) << botName(bot);
    EXPECT_EQ(run.moves, 3) << botName(bot);
    EXPECT_EQ(run.stepsLeft, 0) << botName(bot);
    ASSERT_EQ(run.targetsLeft.size(), 1u) << botName(bot);
    EXPECT_GT(run.targetsLeft[0], 0) << botName(bot);
  }
}

TEST(StageBot, CountsTheReshuffleAndTheLossOfABoardJammedWithIron) {
  // Only a red pair among iron: once it is gone, two random stars land side by side at the top, and
  // unless they match no shuffle can make a move.
  std::vector<std::string> rows = uniformRows("I");
  rows[7] = "I I I r r I I I";
  openWithStages({stageText(1, "score 0\nsteps 10\ndirections down\ntarget star red 99", rows)});
  const StageStats stats = playStage(1, BotKind::Greedy, 12, 3, noPets());
  EXPECT_EQ(stats.wins, 0);
  EXPECT_EQ(stats.stuck, 0);
  EXPECT_GT(stats.reshuffleLosses, 0);
  EXPECT_GE(stats.runsWithReshuffle, stats.reshuffleLosses);
  EXPECT_GE(stats.reshuffleRounds, stats.runsWithReshuffle);
}

TEST(StageBot, ErasedStarsChargeThePetsOfTheirColourWhoseSkillsAreThenReleased) {
  // The first tap erases 64 red stars: 128 energy for a red pet, more than any pet needs, and none for
  // a yellow one. The second step is the last, so only a pet charged by the first can be released.
  openWithStages({stageText(1, "score 0\nsteps 2\ndirections down\ntarget star red 500", uniformRows("r"))});
  for (BotKind bot : kBots) {
    EXPECT_GE(playOnce(1, bot, 5, {PetChoice::Mode::Fixed, {1}}).skills, 1) << botName(bot);  // the red rat
    EXPECT_EQ(playOnce(1, bot, 5, {PetChoice::Mode::Fixed, {2}}).skills, 0) << botName(bot);  // the yellow ox
    EXPECT_EQ(playOnce(1, bot, 5, noPets()).skills, 0) << botName(bot);
  }
}

TEST(StageBot, AFixedSeedGivesTheSameTableWhateverTheOrderOfPlay) {
  std::string error;
  ASSERT_TRUE(openSession({test_support::assetsDir(), "", writablePath("")}, error)) << error;
  const PetChoice pets;  // those of a new player
  auto play = [&](std::vector<std::pair<int, BotKind>> order) {
    CampaignReport report;
    for (auto [stage, bot] : order)
      (bot == BotKind::Greedy ? report.greedy : report.lookahead)[stage] = playStage(stage, bot, 3, 11, pets);
    return report;
  };
  const CampaignReport first = play({{1, BotKind::Greedy}, {1, BotKind::Lookahead}, {6, BotKind::Greedy}, {6, BotKind::Lookahead}});
  const CampaignReport again = play({{1, BotKind::Greedy}, {1, BotKind::Lookahead}, {6, BotKind::Greedy}, {6, BotKind::Lookahead}});
  const CampaignReport reversed = play({{6, BotKind::Lookahead}, {6, BotKind::Greedy}, {1, BotKind::Lookahead}, {1, BotKind::Greedy}});
  EXPECT_EQ(formatText(first), formatText(again));
  EXPECT_EQ(formatText(first), formatText(reversed));
  EXPECT_EQ(first.greedy.at(1).runs, 3);
  EXPECT_EQ(first.greedy.at(6).stuck + first.lookahead.at(6).stuck, 0);
}

TEST(CampaignReport, WorkerLinesCarryEveryCount) {
  StageStats s;
  s.stage = 12;
  s.bot = BotKind::Lookahead;
  RunResult won;
  won.won = true;
  won.stepsLeft = 4;
  won.score = 2100;
  won.reshuffleRounds = 2;
  won.targetsLeft = {0, 0};
  RunResult lost;
  lost.score = 900;
  lost.reshuffleLoss = true;
  lost.reshuffleRounds = 1;
  lost.targetsLeft = {3, 1};
  lost.scoreShort = 400;
  s.add(won);
  s.add(lost);
  StageStats back;
  ASSERT_TRUE(decodeStats(encodeStats(s), back));
  EXPECT_EQ(encodeStats(back), encodeStats(s));
  EXPECT_EQ(back.bot, BotKind::Lookahead);
  EXPECT_EQ(back.targetsLeftOnLosses, (std::vector<long>{3, 1}));
  EXPECT_DOUBLE_EQ(back.winRate(), 50.0);
  EXPECT_DOUBLE_EQ(back.meanStepsLeftOnWin(), 4.0);
  EXPECT_DOUBLE_EQ(back.reshuffleLossRate(), 50.0);
  EXPECT_FALSE(decodeStats("12 7 1 1", back));
  EXPECT_FALSE(decodeStats("12 1 2 1 4 3000 1 3 1 0 9 0 0 5 1 1 1 1 1", back));  // more targets than a stage has
}

TEST(CampaignReport, ChecksNameTheStagesThatBreakThem) {
  CampaignReport report;
  for (int s = 1; s <= 20; ++s) {
    StageStats g, l;
    g.stage = l.stage = s;
    l.bot = BotKind::Lookahead;
    g.runs = l.runs = 10;
    g.wins = s == 3 ? 8 : 10;         // stage 3 too hard for the greedy bot
    l.wins = s == 17 ? 1 : 12 - s / 2;  // harder toward the end; stage 17 hopeless
    l.wins = std::min(l.wins, 10);
    report.greedy[s] = g;
    report.lookahead[s] = l;
  }
  const CampaignChecks checks = checkCampaign(report);
  EXPECT_TRUE(checks.complete);
  EXPECT_FALSE(checks.greedyFirstFive);
  EXPECT_FALSE(checks.lookaheadFloor);
  EXPECT_EQ(checks.failing, (std::vector<int>{3, 17}));
  EXPECT_TRUE(checks.rising);
  EXPECT_GT(checks.firstTen, checks.lastTen);
  const std::string page = formatMarkdown(report, "stage_bot --runs 10");
  EXPECT_NE(page.find("stage_bot --runs 10"), std::string::npos);
  EXPECT_NE(page.find("| 17 |"), std::string::npos);
}

}  // namespace
