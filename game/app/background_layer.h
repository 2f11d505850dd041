// The shared background behind every panel: a simple and a full picture and three drifting figures.
#pragma once

#include "engine/core/node.h"

class UiLayout;

class BackgroundLayer : public engine::Node {
 public:
  static constexpr const char* kLayoutFile = "layout/common_background.xml";
  static constexpr int kSimpleId = 1;
  static constexpr int kFullId = 2;
  // Armatures: the first drifts right to left, the other two left to right.
  static constexpr int kFigureIds[3] = {5, 6, 7};

  static BackgroundLayer* create();
  bool init() override;

  // Element 1 visible exactly when simple, element 2 exactly when not.
  void showSimpleBk(bool simple);
  bool isSimple() const { return simple; }
  UiLayout* getLayout() const { return layout; }

 protected:
  BackgroundLayer() = default;

 private:
  void startDrift(engine::Node* figure, bool rightToLeft);
  void driftOnce(engine::Node* figure, engine::Vec2 from, engine::Vec2 to, float duration);

  UiLayout* layout = nullptr;
  bool simple = true;
};
