// Stage layer broadcasts: registration without duplicates, order, each broadcast to its operation, safe removal.
#include "stage_view/stage_layers_mgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Turns every call into one text line, "name:what", in a log that several layers can share. One
// comparison then checks which layers were called, in which order and with what arguments.
class LogLayer : public IStageLayer {
 public:
  // The log is borrowed, not owned, so it must outlive the layer; the tests declare it first for
  // that reason.
  LogLayer(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
  void onInitStarsDone() override { add("initDone"); }
  void onTargetPanelDone() override { add("targetDone"); }
  void onHighLightStars(const std::vector<LogicGrid>& cells, int w, int h) override {
    add("stars " + std::to_string(cells.size()) + " " + std::to_string(w) + "x" + std::to_string(h));
  }
  void onToNormalState() override { add("normal"); }
  // The cast cuts off the fraction, so a position of (120.5, 40) is logged as "120,40".
  void onStarErased(const engine::Vec2& p, int type, int color) override {
    add("erased " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + " " +
        std::to_string(type) + "/" + std::to_string(color));
  }
  void onLinkErase(int count) override { add("link " + std::to_string(count)); }
  void onHighLightPets(const std::vector<int>& ids) override { add("pets " + std::to_string(ids.size())); }
  void onScoreBouble() override { add("double"); }
  void onTouchEnable(bool on) override { add(on ? "touch on" : "touch off"); }
  void onEraseStarsStart() override { add("start"); }
  void onEraseStarsEnd() override { add("end"); }
  void onExplodeGrid(const LogicGrid& g) override { add("explode " + std::to_string(g.x) + "," + std::to_string(g.y)); }
  void onGuideViewRemoved() override { add("guideRemoved"); }

  std::function<void()> onStart;  // runs inside onEraseStarsStart when set

 private:
  void add(const std::string& what) {
    log->push_back(name + ":" + what);
    // The hook runs after the line is logged and while the broadcast is still under way, which
    // lets a test change the registered layers in the middle of it.
    if (what == "start" && onStart) onStart();
  }
  std::vector<std::string>* log;
  std::string name;
};

using Log = std::vector<std::string>;

TEST(StageLayersMgr, EveryBroadcastReachesItsOperationWithItsArguments) {
  Log log;
  LogLayer layer(&log, "a");
  StageLayersMgr* mgr = StageLayersMgr::theMgr();
  mgr->addLayer(&layer);
  mgr->initStarDone();
  mgr->targetPanelDone();
  mgr->highLightStars({{1, 1}, {2, 2}}, 1, 0);
  mgr->toNormalState();
  mgr->starErased({120.5f, 40.0f}, 4, 2);
  mgr->linkErase(6);
  mgr->highLightPets({3, 5, 7});
  mgr->doubleScore();
  mgr->touchEnable(false);
  mgr->eraseStarsStart();
  mgr->eraseStarsEnd();
  mgr->explodeGrid({6, 2});
  mgr->removeGuideView();
  EXPECT_EQ(log, (Log{"a:initDone", "a:targetDone", "a:stars 2 1x0", "a:normal", "a:erased 120,40 4/2", "a:link 6",
                      "a:pets 3", "a:double", "a:touch off", "a:start", "a:end", "a:explode 6,2", "a:guideRemoved"}));
  // The manager is shared by all the tests and keeps a pointer to this local layer. Leaving it
  // registered would let a later broadcast reach a destroyed object.
  mgr->removeLayer(&layer);
}

TEST(StageLayersMgr, LayersHearInRegistrationOrderOnceEachAndRemovalKeepsTheRestInOrder) {
  Log log;
  LogLayer a(&log, "a"), b(&log, "b"), c(&log, "c");
  StageLayersMgr* mgr = StageLayersMgr::theMgr();
  mgr->addLayer(&a);
  mgr->addLayer(&b);
  // Adding a again changes neither the count nor its place, and the null below is dropped, so five
  // calls leave three layers.
  mgr->addLayer(&a);
  mgr->addLayer(&c);
  mgr->addLayer(nullptr);
  EXPECT_EQ(mgr->getLayers().size(), 3u);
  mgr->linkErase(2);
  EXPECT_EQ(log, (Log{"a:link 2", "b:link 2", "c:link 2"}));
  log.clear();
  mgr->removeLayer(&b);
  // Removing a layer that is no longer registered must do nothing and leave a and c as they are.
  mgr->removeLayer(&b);
  mgr->linkErase(3);
  EXPECT_EQ(log, (Log{"a:link 3", "c:link 3"}));
  mgr->removeLayer(&a);
  mgr->removeLayer(&c);
}

TEST(StageLayersMgr, WithNoLayerEveryBroadcastDoesNothing) {
  StageLayersMgr* mgr = StageLayersMgr::theMgr();
  // Holds only if the tests that ran before have removed their own layers.
  ASSERT_TRUE(mgr->getLayers().empty());
  mgr->eraseStarsStart();
  mgr->explodeGrid({0, 0});
  mgr->eraseStarsEnd();
  EXPECT_TRUE(mgr->getLayers().empty());
}

TEST(StageLayersMgr, ALayerLeavingDuringABroadcastIsNotCalledAgainAndANewOneWaitsForTheNext) {
  Log log;
  LogLayer a(&log, "a"), b(&log, "b"), late(&log, "late");
  StageLayersMgr* mgr = StageLayersMgr::theMgr();
  mgr->addLayer(&a);
  mgr->addLayer(&b);
  // While a is being told of the start, b leaves before its turn and late joins. The log must then
  // show a alone: b is skipped, and late was not there when the broadcast began.
  a.onStart = [&] {
    mgr->removeLayer(&b);
    mgr->addLayer(&late);
  };
  mgr->eraseStarsStart();
  EXPECT_EQ(log, (Log{"a:start"}));
  a.onStart = nullptr;
  log.clear();
  mgr->eraseStarsEnd();
  // The next broadcast reaches the new layer, after a, because it was registered later.
  EXPECT_EQ(log, (Log{"a:end", "late:end"}));
  mgr->removeLayer(&a);
  mgr->removeLayer(&late);
}

}  // namespace
