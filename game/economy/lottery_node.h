// One treasure box of the lottery panel: tapped, a key flies in and the box opens on its prize.
#pragma once

#include <functional>

#include "economy/lottery_data.h"
#include "ui/touch_node.h"

class LotteryScene;
class UiLayout;

class LotteryNode : public TouchNode {
 public:
  static constexpr const char* kLayoutFile = "layout/lottery_node.xml";
  static constexpr const char* kRewardLayoutFile = "layout/goods_view.xml";
  static constexpr int kClosedBoxId = 1;
  static constexpr int kOpenBoxId = 2;
  static constexpr int kRewardPictureId = 1;
  static constexpr int kRewardNumberId = 2;
  static constexpr int kGuideEndOpen = 72;
  static constexpr int kDiamondPackage = 1;
  static constexpr int kNoDiamondToast = 0;
  static constexpr float kRewardRiseTime = 0.5f;
  static constexpr float kRewardRise = 30.f;

  static LotteryNode* create(LotteryScene* scene, int touchPriority);
  bool init(LotteryScene* owner);

  using TouchNode::onTouchBegan;
  bool onTouchBegan(const engine::Vec2& worldLocation, bool inside) override;
  // Starts the box: the key flies in, then openReward.
  void handleTouch();
  // Shows the drawn prize and grants it (the grant happens at once, the number after the rise).
  void openReward();

  bool isOpened() const { return opened; }
  UiLayout* getLayout() const { return layout; }
  // Null until the box has opened.
  UiLayout* getRewardLayout() const { return rewardLayout; }
  const LotteryData& getResult() const { return result; }

  std::function<void()> openCallback;  // may be empty

 protected:
  explicit LotteryNode(int priority) : TouchNode(priority) {}

 private:
  bool opened = false;
  LotteryScene* scene = nullptr;  // the panel that owns this box
  UiLayout* layout = nullptr;
  UiLayout* rewardLayout = nullptr;
  LotteryData result;
};
