// One lottery box (see lottery_node.h).
#include "economy/lottery_node.h"

#include <string>

#include "economy/lottery_model.h"
#include "economy/lottery_scene.h"
#include "economy/my_purchase.h"
#include "economy/user_info.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "guide/guide_mgr.h"
#include "pet/pet_manager.h"
#include "pet/pet_scene_support.h"
#include "storage/data_manager.h"
#include "ui/ui_layout.h"

// Runs one box from tap to prize. A tap that can be paid for goes to handleTouch, which marks the
// box opened and asks the scene to fly a key to it; when the key lands, openReward draws the
// prize, shows it and has LotteryModel grant it. Once the prize has risen, openCallback tells the
// owner, which counts the opening. The scene's open-all enters at handleTouch directly.
LotteryNode* LotteryNode::create(LotteryScene* owner, int priority) {
  auto* node = new LotteryNode(priority);
  if (!node->init(owner)) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

bool LotteryNode::init(LotteryScene* owner) {
  if (!TouchNode::init()) return false;
  scene = owner;
  layout = pet_screens::addSizedLayout(this, kLayoutFile);
  pet_screens::setWidgetVisible(layout, kOpenBoxId, false);
  return true;
}

bool LotteryNode::onTouchBegan(const engine::Vec2&, bool inside) {
  if (!inside) return false;
  if (opened) return true;
  UserInfo* user = UserInfo::theInfo();
  const int cost = DataManager::GetSelf()->getSystemConfig().lotteryCost;
  // One key is enough; without a key the diamonds must cover the full cost. Short of both, the box
  // stays closed and can be tapped again.
  if (user->getKey() < 1 && !user->hasEnoughDiamond(cost)) {
    pet_screens::showPackageDialog(kDiamondPackage);
    MyPurchase::sharedPurchase()->showToast(kNoDiamondToast);
    return true;
  }
  handleTouch();
  return true;
}

void LotteryNode::handleTouch() {
  if (opened) return;
  // Set before the key takes off, so a second tap during the flight cannot start another draw.
  opened = true;
  const engine::Size& size = getContentSize();
  const engine::Vec2 centre = convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
  // The callback holds this reference, so the box outlives the key's flight even if its set is
  // taken off the panel meanwhile.
  engine::RefPtr<LotteryNode> self(this);
  if (scene) {
    scene->runKeyMoveAction(centre, [self] { self->openReward(); });
  } else {
    openReward();
  }
  GuideMgr::theMgr()->endGuide(kGuideEndOpen, 0);
}

void LotteryNode::openReward() {
  pet_screens::playClick();
  pet_screens::setWidgetVisible(layout, kClosedBoxId, false);
  pet_screens::setWidgetVisible(layout, kOpenBoxId, true);

  // Drawn once and kept, so the picture shown and the prize granted below come from the same draw.
  result = LotteryModel::theModel()->getLotteryResult();
  std::string picture;
  int number = result.value;
  if (result.outputIndex == LotteryModel::kPetRow) {
    const PetEntity* pet = PetManager::petMgr()->getPetById(result.value);
    if (pet) picture = pet->getPetData().slotImage;
    // For a pet, value is an id and not an amount, so the label shows 1.
    number = 1;
  } else {
    const auto& rows = DataManager::GetSelf()->getLotteryOutputConfigs();
    if (result.outputIndex >= 0 && result.outputIndex < static_cast<int>(rows.size())) {
      picture = rows[result.outputIndex].image;
    }
  }

  rewardLayout = UiLayout::create(kRewardLayoutFile);
  rewardLayout->setAnchorPoint({0.5f, 0.5f});
  const engine::Size& size = getContentSize();
  rewardLayout->setPosition(size.width / 2, size.height / 2);
  pet_screens::setPicture(rewardLayout->getChildById(kRewardPictureId), picture);
  pet_screens::setWidgetVisible(rewardLayout, kRewardNumberId, false);
  addChild(rewardLayout, 1);

  UiLayout* reward = rewardLayout;
  rewardLayout->runAction(engine::Sequence::create(
      engine::EaseBackInOut::create(engine::MoveBy::create(kRewardRiseTime, engine::Vec2(0, kRewardRise))),
      engine::CallFunc::create([this, reward, number] {
        // Keeps the box alive until the callback returns, in case openCallback drops the last
        // other reference to it.
        engine::RefPtr<LotteryNode> keep(this);
        if (engine::Node* label = reward->getChildById(kRewardNumberId)) {
          UiLayout::setWidgetText(label, std::to_string(number));
          label->setVisible(true);
        }
        if (openCallback) openCallback();
      })));

  LotteryModel::theModel()->doLottery(result);
}
