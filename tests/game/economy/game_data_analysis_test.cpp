// Analytics names: what each kind of diamond spending and each prop is reported as.
#include "economy/game_data_analysis.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/economy/analytics_log.h"
#include "game/economy/model_db_fixture.h"

namespace {

TEST(GameDataAnalysisTest, DiamondSpendingIsNamedByKindAndPet) {
  model_fixture::install();  // pets 1 "rat" and 2 "ox"
  // Kinds 0 and 1 have fixed names. Kinds 2 and 3 join a prefix to the pet's stat_name, so kind 2
  // with pet 1 gives "shengji_" + "rat". Kind 4 has no name, yet the spending is still reported,
  // with an empty item.
  struct Case {
    int kind;
    int petId;
    const char* name;
  } cases[] = {{0, 0, "tili_libao"}, {1, 0, "chou_jiang"}, {2, 1, "shengji_rat"}, {3, 2, "goumai_ox"}, {4, 1, ""}};
  for (const Case& c : cases) {
    engine::LogCapture log;
    GameDataAnalysis::theModel()->consumeDiamond(c.kind, c.petId, 20);
    EXPECT_TRUE(log.contains(std::string("GameDataAnalysis::consumeDiamond name: ") + c.name + " cost: 20")) << c.kind;
    // The report just made is the last line of the file, hence back().
    EXPECT_EQ(model_fixture::analyticsLines().back()["item"], c.name);
    EXPECT_EQ(model_fixture::analyticsLines().back()["amount"], 20);
  }
}

TEST(GameDataAnalysisTest, PropUsesAreNamedByIndex) {
  model_fixture::install();
  engine::LogCapture log;
  GameDataAnalysis::theModel()->consumeProps(2);
  EXPECT_TRUE(log.contains("GameDataAnalysis::consumeProps name: zha_dan"));
  EXPECT_EQ(GameDataAnalysis::propName(0), "chong_pai");
  EXPECT_EQ(GameDataAnalysis::propName(1), "shua_zi");
  // Names exist for indexes 0 to 2; an index past them gives an empty string.
  EXPECT_EQ(GameDataAnalysis::propName(3), "");
}

}  // namespace
