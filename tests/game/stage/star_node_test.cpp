// Piece kinds: the factory, drawing paths, group and neighbour rules, and each kind's reaction to removal.
#include "stage/star_node.h"

#include "stage/star_kinds.h"
#include "stage_fixture.h"

namespace {

using stage_test::FakeStarView;
using stage_test::StageFixture;
using Names = std::vector<std::string>;

using StarNodeTest = StageFixture;

TEST_F(StarNodeTest, TheFactoryMakesEveryKindAndDrawsColoursOnlyForColouredKinds) {
  startOpenStage({});
  srand48(1);
  for (int type = 1; type <= 12; ++type) {
    // Colour 0 asks the factory to draw one. Coloured kinds then get 1 to 5, the others keep 0.
    // The new piece has no view and belongs to the caller, who must release it.
    StarNode* star = StarNode::createNodeFatory({type, 0, {2, 3}});
    ASSERT_NE(star, nullptr) << type;
    EXPECT_EQ(star->getType(), type);
    EXPECT_EQ(star->getGrid(), (LogicGrid{2, 3}));
    EXPECT_EQ(star->getView(), nullptr);
    const bool coloured = type <= kStarLiveVine;
    if (coloured) {
      EXPECT_GE(star->getColor(), 1) << type;
      EXPECT_LE(star->getColor(), 5) << type;
    } else {
      EXPECT_EQ(star->getColor(), 0) << type;
    }
    star->release();
  }
  StarNode* blue = StarNode::createNodeFatory({kStarNormal, 3, {0, 0}});
  EXPECT_EQ(blue->getColor(), 3);
  blue->release();
  // Kinds run from 1 to 12, and the values just outside yield null instead of a default piece.
  EXPECT_EQ(StarNode::createNodeFatory({0, 1, {0, 0}}), nullptr);
  EXPECT_EQ(StarNode::createNodeFatory({13, 1, {0, 0}}), nullptr);
}

TEST_F(StarNodeTest, EachKindNamesItsPicturesFromTheTables) {
  // Gives normal pieces and iron the same explosion picture, so the different answers below must
  // come from the kinds and not from the table.
  exec("config.db", "UPDATE stars SET explosion_path = 'boom.png' WHERE type IN (1, 7);");
  startOpenStage({});
  struct Case {
    StarAttr attr;
    std::string res, extra, explosion, born;
  };
  const DataManager* data = DataManager::GetSelf();
  const std::string blue = data->getStarsColorConfig(3).starImage;
  const std::string blueBall = data->getStarsColorConfig(3).ballImage;
  // With an empty picture name the comparisons below could pass without proving anything.
  ASSERT_FALSE(blue.empty());
  const Case cases[] = {
      {{kStarNormal, 3, {}}, blue, "", "", ""},
      {{kStarBounceBall, 3, {}}, blueBall, "", "", "ball.ExportJson"},
      {{kStarDeadVine, 3, {}}, blue, "vine_dead.png", "", ""},
      {{kStarLiveVine, 3, {}}, blue, "vine_live.png", "", ""},
      {{kStarIron, 0, {}}, "iron.png", "", "", ""},
  };
  for (const Case& c : cases) {
    StarNode* star = StarNode::createNodeFatory(c.attr);
    EXPECT_EQ(star->getResPath(), c.res) << c.attr.type;
    EXPECT_EQ(star->getExtraResPath(), c.extra) << c.attr.type;
    // Normal pieces never burst into particles, whatever the table says; iron uses the table.
    EXPECT_EQ(star->getExplosionPath(), c.attr.type == kStarIron ? "boom.png" : c.explosion) << c.attr.type;
    EXPECT_EQ(star->getBornAnimationPath(), c.born) << c.attr.type;
    star->release();
  }
}

// Removal with effects: what is left on the cell, the score and the count for the target.
struct ReactionCase {
  // Board notation of the piece. A digit after the letter is its colour, and a digit alone is a
  // normal piece.
  const char* token;
  int leftType;   // 0: the cell is empty
  int leftColor;
  int score;
  // The kind the piece had before removal, which is the one counted for the target, not the kind
  // left behind.
  int countedType;
};

void PrintTo(const ReactionCase& c, std::ostream* os) { *os << c.token; }

class StarNodeReaction : public StarNodeTest, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(StarNodeReaction, RemovalWithEffectsScoresCountsAndReacts) {
  const ReactionCase& c = GetParam();
  // The fourth token of the second row from the top lands on cell (3, 6).
  startOpenStage({"O1 O1 . . . . . .", std::string(". . . ") + c.token});
  StarNode* star = at(3, 6);
  ASSERT_NE(star, nullptr);
  star->doRemove(true);
  EXPECT_EQ(typeAt(3, 6), c.leftType);
  if (c.leftType != 0) {
    EXPECT_EQ(at(3, 6)->getColor(), c.leftColor);
    // The piece left behind is created before the old one is reported removed, and the score comes
    // before both.
    EXPECT_EQ(recorder.names(), (Names{"score " + std::to_string(c.score), "create(3,6)", "remove"}));
  } else {
    EXPECT_EQ(recorder.names(), (Names{"score " + std::to_string(c.score), "remove"}));
  }
  EXPECT_EQ(StarsController::theModel()->target.getErasedCount(c.countedType), 1);
  // A piece left behind keeps the board at 64, otherwise the cell stays empty and 63 remain.
  EXPECT_EQ(StarsController::theModel()->getStars().size(), c.leftType != 0 ? 64u : 63u);
}

// Stones wear down one level for each removal, S to M to N to nothing, and every level scores and
// counts for itself. Vines leave a normal piece of their own colour, so L2 becomes a normal 2.
INSTANTIATE_TEST_SUITE_P(Kinds, StarNodeReaction,
                         ::testing::Values(ReactionCase{"S", kStarStone2, 0, 100, kStarStone1},
                                           ReactionCase{"M", kStarStone3, 0, 110, kStarStone2},
                                           ReactionCase{"N", 0, 0, 120, kStarStone3},
                                           ReactionCase{"L2", kStarNormal, 2, 40, kStarLiveVine},
                                           ReactionCase{"V4", kStarNormal, 4, 30, kStarDeadVine},
                                           ReactionCase{"B", 0, 0, 60, kStarBomb},
                                           ReactionCase{"D", 0, 0, 80, kStarDiamond},
                                           ReactionCase{"K", 0, 0, 90, kStarKey},
                                           ReactionCase{"2", 0, 0, 10, kStarNormal}));

// Replacement removes without effects. With effects the vine would leave its normal piece on the
// cell, score and be counted. The order of events is also reversed: the old piece goes first, then
// the new one is created.
TEST_F(StarNodeTest, ReplacingAVineTakesItsCellWithoutUncoveringOrCounting) {
  startOpenStage({"O1 O1 . . . . . .", ". . . L2"});
  FakeStarView* vineView = viewOf(at(3, 6));
  StarsController::theModel()->replaceStar({kStarBomb, 0, {3, 6}});
  EXPECT_EQ(typeAt(3, 6), kStarBomb);
  EXPECT_EQ(vineView->removals, (std::vector<bool>{false}));
  EXPECT_EQ(recorder.names(), (Names{"remove", "create(3,6)"}));
  EXPECT_EQ(StarsController::theModel()->target.getErasedCount(kStarLiveVine), 0);
  EXPECT_EQ(StageDataMgr::theMgr()->curScore, 0);
}

TEST_F(StarNodeTest, NeighboursComeRightLeftDownUpAndSkipEmptyCells) {
  startOpenStage({". . . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . . . . . .", ". . . . . . . .",
             ". . . . . . . .", ". . . . . . . .", ". . . . . . . ."});
  StarNode* centre = at(3, 3);
  // Since y grows upwards, down is y - 1 and up is y + 1.
  const std::vector<StarNode*> expected = {at(4, 3), at(2, 3), at(3, 2), at(3, 4)};
  EXPECT_EQ(centre->getNeighbours(), expected);
  StarsEraseModule::theModel()->removeStar({2, 3});
  // An empty cell is left out and not returned as null, so a position in the list does not tell
  // the direction.
  EXPECT_EQ(centre->getNeighbours(), (std::vector<StarNode*>{expected[0], expected[2], expected[3]}));
  // The corner has only a right and an upper neighbour, as cells off the board are skipped too.
  EXPECT_EQ(at(0, 0)->getNeighbours().size(), 2u);
}

// Groups: which pieces join depends on the linkTypes of the piece asked and on colour.
struct LinkCase {
  const char* name;
  const char* normalLinks;  // linkTypes of normal pieces
  const char* row;          // bottom row, tapped at (0,0)
  size_t groupSize;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class StarNodeGroup : public StarNodeTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(StarNodeGroup, GroupsFollowLinkTypesAndColour) {
  const LinkCase& c = GetParam();
  // Written before the stage starts, so that the pieces are made with these link types.
  exec("config.db", std::string("UPDATE stars SET link_types = '") + c.normalLinks + "' WHERE type = 1;");
  // Seven rows of iron keep the group inside the bottom row, so its size follows from that row
  // alone.
  startOpenStage({"I I I I I I I I", "I I I I I I I I", "I I I I I I I I", "I I I I I I I I", "I I I I I I I I",
             "I I I I I I I I", "I I I I I I I I", c.row});
  std::vector<StarNode*> group;
  StarNode::getConnectedStars(at(0, 0), group);
  EXPECT_EQ(group.size(), c.groupSize);
  // The piece asked is itself part of the result and comes first, so a lone piece gives a group of
  // 1, which is too small to tap.
  EXPECT_EQ(group.front(), at(0, 0));
  EXPECT_EQ(at(0, 0)->canClickErase(), c.groupSize >= 2);
}

// The piece about to join is checked by its own link types. In "4 O4 4" the ball joins the first 4
// in both cases. The last 4 is then asked whether it links to a ball: with "1,2" it does and the
// group is 3, with "1" it does not and the group stays at 2. A ball of colour 3 does not join, and
// the last 4 cannot be reached past it.
INSTANTIATE_TEST_SUITE_P(
    Links, StarNodeGroup,
    ::testing::Values(LinkCase{"TwoNormalsOfOneColour", "1", "3 3 I I I I I I", 2},
                      LinkCase{"ALoneNormal", "1", "3 I I I I I I I", 1},
                      LinkCase{"ColoursDoNotMix", "1,2", "3 3 2 2 I I I I", 2},
                      LinkCase{"BallJoinsAndPassesOnWhenNormalsLinkBalls", "1,2", "4 O4 4 I I I I I", 3},
                      LinkCase{"BallJoinsButPassesNothingOnWhenNormalsIgnoreBalls", "1", "4 O4 4 I I I I I", 2},
                      LinkCase{"BallOfAnotherColourBreaksTheChain", "1,2", "4 O3 4 I I I I I", 1}));

TEST_F(StarNodeTest, OnlyEraseTypeFourMakesAPieceImmuneToAreaErases) {
  startOpenStage({});
  for (int type = 1; type <= 12; ++type) {
    StarNode* star = StarNode::createNodeFatory({type, 1, {0, 0}});
    // Iron is the one kind of the twelve that refuses.
    EXPECT_EQ(star->canBeRemoved(), type != kStarIron) << type;
    star->release();
  }
}

TEST_F(StarNodeTest, ATappedGroupUncoversANeighbouringVine) {
  // The third row is y = 5. The two 3s form the tapped group, walled in by iron above and below,
  // and the vine touches its right end. The vine has colour 5, so it is not a member and reacts
  // only as a neighbour.
  startOpenStage({"O1 O1 . . . . . .", "I I I I I I I I", "I 3 3 V5 I I I I", "I I I I I I I I"});
  StarsEraseModule::theModel()->handleClick({1, 5});
  step(8);  // both members gone, the move not closed yet
  EXPECT_EQ(typeAt(3, 5), kStarNormal);
  EXPECT_EQ(at(3, 5)->getColor(), 5);
  // Being next to the group counts as a removal of the vine, and it is counted once.
  EXPECT_EQ(StarsController::theModel()->target.getErasedCount(kStarDeadVine), 1);
}

}  // namespace
