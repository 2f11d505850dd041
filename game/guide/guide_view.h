// Tutorial overlay: darkens the screen except a target rectangle, points at it, and lets touches through only there.
#pragma once

#include "engine/core/geometry.h"
#include "engine/core/node.h"
#include "engine/core/touch.h"

class UiLayout;
struct GuideConfig;

class GuideView : public engine::Node, public engine::TouchDelegate {
 public:
  static constexpr const char* kLayoutFile = "layout/guide_view.xml";
  static constexpr const char* kTextDialogFile = "layout/guide_text_dialog.xml";
  static constexpr int kFingerId = 3;
  static constexpr int kHandId = 4;
  static constexpr int kTextSpriteId = 2;
  // After menus at the engine default (-128), before dialogs, panels and lists.
  static constexpr int kTouchPriority = -70;
  static constexpr int kTapEndTrigger = 91;
  static constexpr uint8_t kMaskOpacity = 175;
  static constexpr float kTextGap = 30.f;

  static GuideView* create(int guideId);
  ~GuideView() override;
  bool init(int guideId);

  void initPanel();
  void initTargetRect();
  void initMask();
  void initFinger();
  void initTextDialog();
  void adjustTextDialogPos();
  // A point in world coordinates.
  bool isTargetArea(const engine::Vec2& worldPoint) const;

  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  int getGuideId() const { return guideId; }
  const engine::Rect& getTargetRect() const { return targetRect; }
  UiLayout* getLayout() const { return layout; }
  UiLayout* getTextDialog() const { return textDialog; }
  engine::Node* getMask() const { return mask; }

 protected:
  GuideView() = default;

 private:
  const GuideConfig* config() const;

  int guideId = 0;
  engine::Rect targetRect;
  UiLayout* layout = nullptr;
  UiLayout* textDialog = nullptr;
  engine::Node* mask = nullptr;
  bool registered = false;
};
