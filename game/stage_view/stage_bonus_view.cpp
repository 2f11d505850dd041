// The treasure pop-up of the stage (see stage_bonus_view.h).
#include "stage_view/stage_bonus_view.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/nodes/label_atlas.h"
#include "engine/nodes/sprite.h"
#include "stage_view/view_factory.h"
#include "ui/ui_layout.h"

// Builds the pop-up for collected treasure and plays its short life. The icon table is also the
// list of accepted goods kinds, since init looks the kind up there and fails without an entry.
// Creating the view starts no animation: the caller has to add it to the scene and call
// scaleAndFadeOut, which ends by removing it.
const std::map<int, std::string>& StageBonusView::icons() {
  static const std::map<int, std::string> kIcons = {
      {0, "common/title_diamond.png"},
      {1, "common/title_food.png"},
      {2, "common/title_strength.png"},
      {4, "stage/stars/key.png"},
  };
  return kIcons;
}

StageBonusView* StageBonusView::create(const GoodsData& goods) {
  return stage_view::initAndAutorelease(new StageBonusView(goods));
}

bool StageBonusView::init() {
  if (!engine::Node::init()) return false;
  // Kind 3, for instance, has no entry in the table, so init fails before any layout is loaded.
  const auto icon = icons().find(kind);
  // Its pop would address widgets that do not exist: refuse the kind instead.
  if (icon == icons().end()) return false;
  layout = UiLayout::create(kLayoutFile);
  addChild(layout);
  if (auto* image = dynamic_cast<engine::Sprite*>(layout->getChildById(kIconWidget))) image->initWithFile(icon->second);
  if (auto* digits = dynamic_cast<engine::LabelAtlas*>(layout->getChildById(kAmountWidget))) {
    digits->setString(std::to_string(amount));
  }
  setContentSize(layout->getContentSize());
  // Anchored at the middle of the bottom edge, so the view grows upwards and to both sides from
  // its position.
  setAnchorPoint(engine::Vec2(0.5f, 0.f));
  return true;
}

void StageBonusView::scaleAndFadeOut() {
  const engine::Size& size = getContentSize();
  // Growth and drift share the first second; a 100 by 50 view moves by (10, 5). The fade starts at
  // 1.5 s as separate actions on the widgets, so the 0.2 s delay after it must last as long as the
  // fade, or the view would vanish half faded.
  runAction(engine::Sequence::create(
      engine::Spawn::create(engine::ScaleTo::create(1.0f, 1.4f),
                            engine::EaseExponentialInOut::create(engine::MoveBy::create(
                                1.0f, engine::Vec2(0.1f * size.width, 0.1f * size.height)))),
      engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { fadeout(0.2f); }),
      engine::DelayTime::create(0.2f), engine::RemoveSelf::create()));
}

void StageBonusView::fadeout(float seconds) {
  // The fade runs on the icon and the digits themselves, and a widget missing from the layout is
  // skipped.
  for (int id : {kIconWidget, kAmountWidget}) {
    if (engine::Node* widget = layout->getChildById(id)) widget->runAction(engine::FadeOut::create(seconds));
  }
}
