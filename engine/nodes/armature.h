// An armature on screen: plays the movements of a registered ".ExportJson" file, by index or name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/nodes/armature_data.h"
#include "engine/render/image.h"

namespace engine {

class Armature;

enum class MovementEventType { Start, Complete, LoopComplete };

// Which events a movement-event callback hears. Start is opt-in: callers that act on "the first event"
// of a one-shot movement (remove an explosion when it is over, go back to standing after a happy jump)
// mean the end of a pass, so by default only Complete and LoopComplete are reported.
enum MovementEvents : unsigned {
  kMovementStart = 1u << 0,
  kMovementComplete = 1u << 1,
  kMovementLoopComplete = 1u << 2,
  kMovementEnds = kMovementComplete | kMovementLoopComplete,
  kMovementAll = kMovementStart | kMovementEnds,
};

using MovementEventCallback =
    std::function<void(Armature* armature, MovementEventType type, const std::string& movementID)>;

// Plays one movement at a time. The arguments after the movement follow the usual defaults:
// durationTo and durationTween −1 (there is no blending between movements: a new movement starts at
// its first frame), loop −1 = the movement's own "loop", 0 = once, above 0 = repeat until stopped,
// tweenEasing 10000 = none given (frames are shown as they are, not tweened).
//
// Time advances in the armature's frame update by dt × speed scale. A once-only movement stops on
// its last frame and reports Complete; a looping one reports LoopComplete at each wrap. Events are
// delivered from the update, after the state has advanced; a callback may play another movement,
// change the callback or remove the armature.
class ArmatureAnimation {
 public:
  explicit ArmatureAnimation(Armature* owner) : owner_(owner) {}

  // An unknown name is logged and changes nothing (nothing starts playing).
  void play(const std::string& movementName, int durationTo = -1, int durationTween = -1, int loop = -1,
            int tweenEasing = 10000);
  // An index outside the movements is logged and changes nothing.
  void playWithIndex(int index, int durationTo = -1, int durationTween = -1, int loop = -1, int tweenEasing = 10000);
  void stop();
  void pause();
  void resume();

  void setSpeedScale(float scale) { speedScale_ = scale < 0 ? 0 : scale; }
  float getSpeedScale() const { return speedScale_; }

  void setMovementEventCallFunc(MovementEventCallback callback, unsigned events = kMovementEnds);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isComplete() const { return complete_; }
  // The movement last started ("" before any).
  const std::string& getCurrentMovementID() const { return movementName_; }
  int getCurrentMovementIndex() const { return movement_; }
  // The frame shown, within the current movement (0 before any movement).
  int getCurrentFrameIndex() const;
  int getMovementCount() const;
  bool isLooping() const { return looping_; }

  // Driven by the armature.
  void update(float dt);

 private:
  void start(int index, int loop);
  const ArmatureMovement* movement() const;

  Armature* owner_;
  int movement_ = -1;
  std::string movementName_;
  bool playing_ = false;
  bool paused_ = false;
  bool complete_ = false;
  bool looping_ = false;
  float time_ = 0;
  float speedScale_ = 1;
  unsigned generation_ = 0;  // bumps on every start, so stale events of a replaced movement are dropped
  bool startPending_ = false;
  MovementEventCallback callback_;
  unsigned events_ = kMovementEnds;
};

// Created by armature name from the registered files (ArmatureDataManager). An unknown name is logged
// once and gives an armature that shows the magenta placeholder and has no movements.
//
// The armature's origin (where frame offsets are measured from) is the centre of its content box; the
// content box is the smallest one centred there that holds every frame of every movement, and the
// anchor starts at the centre, so the position places the origin. Until a movement plays it shows the
// first frame of its first movement.
class Armature : public Node {
 public:
  Armature();
  static Armature* create();
  static Armature* create(const std::string& name);
  bool init() override;
  // Re-initialisable: shows another armature from now on (the animation is reset).
  bool init(const std::string& name);

  const std::string& getArmatureName() const { return armatureName_; }
  const ArmatureData* getArmatureData() const { return data_.get(); }
  ArmatureAnimation* getAnimation() { return &animation_; }
  bool isPlaceholder() const { return placeholder_ != nullptr; }
  // The picture of the frame shown, or nullptr.
  const ArmatureFrame* currentFrame() const;

  void onEnter() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) override;

 private:
  friend class ArmatureAnimation;
  void fitContentSize();

  std::string armatureName_;
  std::shared_ptr<const ArmatureData> data_;
  std::map<std::string, std::shared_ptr<Image>> images_;
  std::shared_ptr<Image> placeholder_;
  ArmatureAnimation animation_;
};

}  // namespace engine
