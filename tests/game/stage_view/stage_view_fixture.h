// Stage screen test bench: a fixture stage on the shipped tables, a running headless scene and helpers to reach views.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/prop_manager.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/host/headless_host.h"
#include "engine/nodes/clipping_node.h"
#include "game/stage/stage_fixture.h"
#include "pet/pet_entity.h"
#include "pet/pet_manager.h"
#include "stage_view/star_view_node.h"
#include "stage_view/stars_layer.h"
#include "ui/touch_node.h"

namespace stage_view_test {

// Claims every touch that reaches its priority and counts them: stands in for whatever lies below.
class CatchAllTouches : public TouchNode {
 public:
  explicit CatchAllTouches(int priority) : TouchNode(priority) {}
  static CatchAllTouches* create(int priority) {
    auto* node = new CatchAllTouches(priority);
    node->init();
    node->setContentSize(engine::Size(480, 800));
    node->autorelease();
    return node;
  }
  using TouchNode::onTouchBegan;
  bool onTouchBegan(const engine::Vec2&, bool) override {
    ++began;
    return true;
  }
  int began = 0;
};

class StageViewTest : public stage_test::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
  }

  // One stage with the given board (rows[0] is the top row), models loaded as the launch does.
  void prepareStage(const std::vector<std::string>& rows, const stage_test::StageRow& row = {}) {
    addStage(1, row);
    setBoard(1, rows);
    loadGame();
    PropManager::propMgr()->loadPropData();
    PetManager::petMgr()->init();
    StarsController::theModel()->resetStage(0);
    recorder.attach();
  }

  // A catch-all on the running scene at `priority`, standing in for the layers a view sits on.
  CatchAllTouches* addTouchCatcher(int priority = 0) {
    CatchAllTouches* node = CatchAllTouches::create(priority);
    scene->addChild(node);
    return node;
  }

  // The board view on the running scene, with taps going to `owner`.
  StarsLayer* addBoard(StageStateOwner* owner) {
    StarsLayer* layer = StarsLayer::create(owner);
    scene->addChild(layer);
    return layer;
  }

  // World position of the centre of a board cell, through the board view's clip node.
  static engine::Vec2 cellWorld(const StarsLayer* layer, const LogicGrid& cell) {
    return layer->getClipNode()->convertToWorldSpace(StarsLayer::getPosByGrid(cell));
  }
  void tapCell(const StarsLayer* layer, const LogicGrid& cell) {
    const engine::Vec2 p = cellWorld(layer, cell);
    host.tap(p.x, p.y);
  }

  static StarViewNode* viewAt(int x, int y) { return StarViewNode::viewOf(at(x, y)); }

  static PetEntity* chargedPet(int id) {
    PetEntity* pet = PetManager::petMgr()->getPetById(id);
    if (pet != nullptr) pet->setEnergy(pet->getPetData().maxEnergy);
    return pet;
  }

  void stepSeconds(float seconds) { step(static_cast<int>(seconds * 60.f + 0.5f)); }

  engine::HeadlessHost host;
  engine::Scene* scene = nullptr;
};

// An empty stage with a catch-all below: for the small views that must claim their own touches and no others.
class StageViewOverCatcherTest : public StageViewTest {
 protected:
  void SetUp() override {
    StageViewTest::SetUp();
    prepareStage({});
    below = addTouchCatcher();
  }

  CatchAllTouches* below = nullptr;
};

}  // namespace stage_view_test
