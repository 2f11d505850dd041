// A pet in the stage's top bar (or on the mask): its figure, its energy ring, its colour indicator, tap to use it.
#pragma once

#include <functional>

#include "engine/core/node.h"
#include "engine/core/touch.h"
#include "stage/stars_controller.h"

namespace engine {
class Armature;
}
class PetEntity;
class StagePetSkillIconProgress;
class UiLayout;

class StagePetNode : public engine::Node, public engine::TouchDelegate, public IStarsControlView {
 public:
  static constexpr int kTopBarTouchPriority = -30;
  // Layout widgets.
  static constexpr int kStateBoxWidget = 3;
  static constexpr int kArmatureWidget = 4;
  static constexpr int kSkillIconWidget = 5;
  static constexpr int kStateStarWidget = 4;
  static constexpr int kStateTurnsWidget = 5;
  // The pet whose skill fixes the colour of new stars shows that colour and the turns left.
  static constexpr int kDesignatingPetKind = 10;

  // An id the roster does not know gives a node without a figure or skill ring.
  static StagePetNode* create(int petId, int touchPriority);
  ~StagePetNode() override;

  bool isInside(const engine::Vec2& worldPoint) const;
  // repeat: keeps jumping until told otherwise; else one jump, then back to standing.
  void playHappyAction(bool repeat);
  int getColor() const;

  void setClickCallback(std::function<void(int)> callback) { clickCallback = std::move(callback); }
  void onDesignatedStarChanged(int type, int color, int rounds) override;

  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  int getPetId() const { return petId; }
  int getTouchPriority() const { return touchPriority; }
  PetEntity* getPet() const { return pet; }
  UiLayout* getLayout() const { return layout; }
  UiLayout* getStateLayout() const { return stateLayout; }
  engine::Armature* getArmature() const { return armature; }
  StagePetSkillIconProgress* getSkillIcon() const { return skillIcon; }

 protected:
  StagePetNode(int id, int priority);
  bool init() override;

 private:
  void initLayout();

  int petId;
  int touchPriority;
  PetEntity* pet = nullptr;  // the roster owns it
  UiLayout* layout = nullptr;
  UiLayout* stateLayout = nullptr;
  engine::Armature* armature = nullptr;
  StagePetSkillIconProgress* skillIcon = nullptr;
  std::function<void(int)> clickCallback;
};
