// Stage UI test bench: a fixture stage played inside the real main scene, with helpers to reach the bars, dialogs and panels.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_scene.h"
#include "app/panel_registry.h"
#include "economy/user_info.h"
#include "engine/nodes/label_atlas.h"
#include "stage_view/stage_scene.h"
#include "stage_view/stage_ui_layer.h"
#include "ui/ui_layout.h"
#include "game/stage_view/stage_view_fixture.h"
#include "support/launched_game.h"

namespace stage_ui_test {

// Two red stars at the left of the bottom row and a blue pair in the middle keep a legal move.
inline std::vector<std::string> plainBoard() { return {"", "", "", ". . . 3 3 . . .", "", "", "", "1 1"}; }

class StageUiTest : public stage_view_test::StageViewTest {
 protected:
  void SetUp() override {
    StageViewTest::SetUp();
    // No tutorial overlays over the stage unless a test asks for them.
    exec("saving.db", "UPDATE save_guide SET enabled = 0 WHERE id = 1;");
  }

  // The stage (fixture tables), shown as panel kind 8 of the real main scene; the greeting dialog is closed.
  void playStage(const std::vector<std::string>& rows = plainBoard(), const stage_test::StageRow& row = defaultRow()) {
    prepareStage(rows, row);
    registerAllPanels();
    main = MainScene::theScene();
    engine::Director::getInstance()->replaceScene(main);
    step(1);
    main->closeDialog();
    main->showPanel(kPanelStage, 0, true);
    step(1);
    stage = StageScene::currentScene();
    ASSERT_NE(stage, nullptr);
    ui = stage->uiLayer;
    ASSERT_NE(ui, nullptr);
  }

  static stage_test::StageRow defaultRow() {
    stage_test::StageRow row;
    row.targetScore = 1000;
    row.stepLimit = 20;
    return row;
  }

  // Past the opening drop and the target introduction (4.5 s), with touches free again.
  void skipIntroduction() { stepSeconds(5.f); }

  engine::Node* top(int id) const { return ui->getTopLayout()->getChildById(id); }
  engine::Node* bottom(int id) const { return ui->getBottomLayout()->getChildById(id); }
  static std::string digits(const engine::Node* node) {
    const auto* label = dynamic_cast<const engine::LabelAtlas*>(node);
    return label != nullptr ? label->getString() : "<not a digit label>";
  }

  // Where a finger would tap a node: the world centre of its box.
  static engine::Vec2 centreOf(const engine::Node* node) { return test_support::centreOf(node); }
  void tapNode(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Vec2 at = centreOf(node);
    host.tap(at.x, at.y);
    step(1);
  }

  template <class T>
  T* dialogOf() const {
    return dynamic_cast<T*>(main->getCurrentDialog());
  }
  template <class T>
  T* panelOf() const {
    return dynamic_cast<T*>(main->getCurrentPanel());
  }
  template <class T>
  static std::vector<T*> childrenOf(const engine::Node* node) {
    std::vector<T*> found;
    for (engine::Node* child : node->getChildren())
      if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
    return found;
  }

  MainScene* main = nullptr;
  StageScene* stage = nullptr;
  StageUiLayer* ui = nullptr;
};

}  // namespace stage_ui_test
