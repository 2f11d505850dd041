// One row of the ranking list: the player's own look or the common one, texts and the filling pet bar.
#include "ranking/ranking_node.h"

#include "engine/actions/progress_to.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/sprite.h"
#include "ui/empty_box.h"
#include "ui/ui_layout.h"

// Builds a ranking row from a rank and a copy of the entry's values, then fills the widgets of the
// layout that suits the entry's kind. The row takes its size from that layout, which is what a
// containing list can measure. The pet bar is added last and fills by itself through an action.
RankingNode* RankingNode::create(int rank, const RankingData& data) {
  return engine::createAndInit<RankingNode>(rank, data);
}

bool RankingNode::init(int position, const RankingData& data) {
  if (!engine::Node::init()) return false;
  rank = position;
  kind = data.kind;
  name = data.name;
  stage = data.stage;
  petPercent = data.petPercent;

  layout = UiLayout::create(kind == RankingData::kPlayer ? kPlayerLayoutFile : kCommonLayoutFile);
  layout->setAnchorPoint({0.f, 0.f});
  layout->setPosition(0.f, 0.f);
  addChild(layout);
  setContentSize(layout->getContentSize());

  // Plain table rows share the common layout with the opponent, so the opponent's mark has to be
  // hidden for them.
  if (kind == RankingData::kTableRow) {
    if (engine::Node* mark = layout->getChildById(kOpponentMarkId)) mark->setVisible(false);
  }
  UiLayout::setWidgetText(layout->getChildById(kNameLabelId), name);
  UiLayout::setWidgetText(layout->getChildById(kRankLabelId), std::to_string(rank));
  UiLayout::setWidgetText(layout->getChildById(kStageLabelId), std::to_string(stage));
  UiLayout::setWidgetText(layout->getChildById(kPercentLabelId), std::to_string(petPercent));
  addBar();
  return true;
}

void RankingNode::addBar() {
  auto* box = dynamic_cast<EmptyBox*>(layout->getChildById(kBarBoxId));
  if (!box) return;
  bar = engine::ProgressTimer::create(engine::Sprite::create(kBarPicture));
  bar->setType(engine::ProgressTimer::Type::Bar);
  // Midpoint x 0 with a change rate of 1 in x and 0 in y makes the bar grow from its left edge at
  // full height.
  bar->setMidpoint({0.f, 1.f});
  bar->setBarChangeRate({1.f, 0.f});
  bar->setPercentage(0.f);
  box->setNode(bar);
  bar->runAction(engine::ProgressTo::create(kBarFillTime, static_cast<float>(petPercent)));
}
