// One erase target of the stage: the piece's picture and how many are still to go, or a done mark.
#pragma once

#include "engine/core/node.h"
#include "stage/stage_target.h"
#include "stage/stars_controller.h"

class UiLayout;

class StageTargetView : public engine::Node, public IStarsControlView {
 public:
  static constexpr const char* kLayoutFile = "layout/stage_target.xml";
  static constexpr float kLayoutScale = 0.7f;
  // Layout widgets.
  static constexpr int kPieceWidget = 1;
  static constexpr int kOverlayWidget = 2;
  static constexpr int kBornWidget = 3;
  static constexpr int kCountWidget = 4;
  static constexpr int kDoneWidget = 5;

  static StageTargetView* create(const EraseStarsData& target);
  ~StageTargetView() override;

  // The count still to go, or the done mark once none is left.
  void refreshNum();
  // Re-reads the stage target's list; an entry of this type and colour gives the new count.
  void onStarRemove() override;

  void onEnter() override;
  void onExit() override;

  int getType() const { return type; }
  int getColor() const { return color; }
  int getCount() const { return count; }
  UiLayout* getLayout() const { return layout; }

 protected:
  explicit StageTargetView(const EraseStarsData& target)
      : type(target.type), color(target.color), count(target.count) {}
  bool init() override;

 private:
  void initLayout();

  int type;
  int color;
  int count;
  UiLayout* layout = nullptr;
};
