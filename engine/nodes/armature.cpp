// Armatures: movement timing, events, and drawing the current frame.
#include "engine/nodes/armature.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/log.h"
#include "engine/nodes/armature_data_manager.h"
#include "engine/render/quad.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

namespace engine {

// ---------------------------------------------------------------- ArmatureAnimation

const ArmatureMovement* ArmatureAnimation::movement() const {
  const ArmatureData* data = owner_->getArmatureData();
  // A negative or outdated index answers null, which update and getCurrentFrameIndex take as
  // nothing to time.
  if (!data || movement_ < 0 || movement_ >= int(data->movements.size())) return nullptr;
  return &data->movements[size_t(movement_)];
}

int ArmatureAnimation::getMovementCount() const {
  const ArmatureData* data = owner_->getArmatureData();
  return data ? int(data->movements.size()) : 0;
}

void ArmatureAnimation::play(const std::string& movementName, int, int, int loop, int) {
  const ArmatureData* data = owner_->getArmatureData();
  int index = data ? data->movementIndex(movementName) : -1;
  // An unknown name leaves whatever is playing untouched. The unnamed parameters have no effect,
  // here or in playWithIndex.
  if (index < 0) {
    ZS_LOG_WARN("armature \"%s\": no movement \"%s\"", owner_->getArmatureName().c_str(), movementName.c_str());
    return;
  }
  start(index, loop);
}

void ArmatureAnimation::playWithIndex(int index, int, int, int loop, int) {
  if (index < 0 || index >= getMovementCount()) {
    ZS_LOG_WARN("armature \"%s\": no movement with index %d", owner_->getArmatureName().c_str(), index);
    return;
  }
  start(index, loop);
}

// Both callers have checked the index, so the movement is used below without a null test.
void ArmatureAnimation::start(int index, int loop) {
  movement_ = index;
  const ArmatureMovement* m = movement();
  movementName_ = m->name;
  // A negative loop takes the movement's own setting, 0 plays once and a positive value repeats.
  looping_ = loop < 0 ? m->loop : loop > 0;
  playing_ = true;
  paused_ = false;
  complete_ = false;
  time_ = 0;
  // Tells an update that is in the middle of its callbacks that playback has changed, so it drops
  // its remaining events.
  ++generation_;
  // The Start event waits for the next update, so play itself never calls back.
  startPending_ = true;
}

void ArmatureAnimation::stop() {
  // Stopping sends no Complete event and drops a Start not yet sent. The movement and time stay,
  // so the current frame remains on show.
  playing_ = false;
  paused_ = false;
  startPending_ = false;
  ++generation_;
}

void ArmatureAnimation::pause() {
  // Pausing does nothing unless playing, and resume only clears the flag, so it cannot restart a
  // stopped movement.
  if (playing_) paused_ = true;
}

void ArmatureAnimation::resume() { paused_ = false; }

void ArmatureAnimation::setMovementEventCallFunc(MovementEventCallback callback, unsigned events) {
  callback_ = std::move(callback);
  events_ = events;
}

int ArmatureAnimation::getCurrentFrameIndex() const {
  const ArmatureMovement* m = movement();
  if (!m || m->frames.empty()) return 0;
  float t = 0;
  for (size_t i = 0; i < m->frames.size(); ++i) {
    t += m->frames[i].duration;
    // With durations 1 and 2, time 0.5 is frame 0 and time 1 is already frame 1. Time 3, where a
    // finished movement rests, falls through to the last frame.
    if (time_ < t) return int(i);
  }
  return int(m->frames.size()) - 1;
}

void ArmatureAnimation::update(float dt) {
  if (!playing_ || paused_) return;
  const ArmatureMovement* m = movement();
  if (!m) return;

  std::vector<MovementEventType> events;
  if (startPending_) {
    // Cleared even when no callback is set, so one installed later does not hear this Start.
    startPending_ = false;
    events.push_back(MovementEventType::Start);
  }
  time_ += dt * speedScale_;
  const float total = m->totalDuration();
  if (time_ >= total) {
    // A looping movement of zero length completes instead, since fmod by zero gives no usable
    // time.
    if (looping_ && total > 0) {
      // A long stall can wrap more than once; one event says the pass is over.
      time_ = std::fmod(time_, total);
      events.push_back(MovementEventType::LoopComplete);
    } else {
      time_ = total;
      playing_ = false;
      complete_ = true;
      events.push_back(MovementEventType::Complete);
    }
  }
  if (!callback_ || events.empty()) return;

  const unsigned generation = generation_;
  // A copy, because a callback that plays another movement overwrites movementName_.
  const std::string id = movementName_;
  // The callback may remove the armature; it lives until the frame ends.
  owner_->retain();
  for (MovementEventType type : events) {
    // Checked before each event: if the Start callback plays or stops something, a LoopComplete
    // from the old movement is not sent.
    if (generation != generation_ || !callback_) break;
    unsigned bit = type == MovementEventType::Start      ? kMovementStart
                   : type == MovementEventType::Complete ? kMovementComplete
                                                         : kMovementLoopComplete;
    if (!(events_ & bit)) continue;
    MovementEventCallback callback = callback_;  // the callback may replace itself
    callback(owner_, type, id);
  }
  owner_->autorelease();
}

// ---------------------------------------------------------------- Armature

Armature::Armature() : animation_(this) { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Armature* Armature::create() { return createAndInit<Armature>(); }

Armature* Armature::create(const std::string& name) { return createAndInit<Armature>(name); }

bool Armature::init() { return Node::init(); }

bool Armature::init(const std::string& name) {
  if (!Node::init()) return false;
  armatureName_ = name;
  data_ = ArmatureDataManager::getInstance()->getArmatureData(name);
  images_.clear();
  placeholder_.reset();
  // Starts from a fresh animation, so a callback or movement set before this init is gone.
  animation_ = ArmatureAnimation(this);
  if (!data_) {
    static std::set<std::string> reported;
    // The static set limits the error to one line per name, however many such armatures are made.
    if (reported.insert(name).second) ZS_LOG_ERROR("armature: \"%s\" is not registered", name.c_str());
    placeholder_ = TextureCache::instance().placeholder();
  } else {
    for (const ArmatureMovement& m : data_->movements) {
      for (const ArmatureFrame& f : m.frames) {
        // Images are loaded once per name up front, so draw only has to look them up.
        if (!f.image.empty() && !images_.count(f.image)) images_[f.image] = TextureCache::instance().addImage(f.image);
      }
    }
  }
  fitContentSize();
  return true;
}

void Armature::fitContentSize() {
  if (placeholder_) {
    setContentSize(Size(float(placeholder_->width()), float(placeholder_->height())));
    return;
  }
  // Finds the largest reach from the armature's origin over all frames, then doubles it so the
  // origin sits in the centre. A box from -10 to 30 across gives a half width of 30 and a width of
  // 60.
  float halfW = 0, halfH = 0;
  for (const ArmatureMovement& m : data_->movements) {
    for (const ArmatureFrame& f : m.frames) {
      auto it = images_.find(f.image);
      if (it == images_.end()) continue;
      float w = float(it->second->width()), h = float(it->second->height());
      AffineTransform t = concat(concat(AffineTransform::scaling(f.scaleX, f.scaleY), AffineTransform::rotation(f.rotation)),
                                 AffineTransform::translation(f.x, f.y));
      Rect box = t.apply(Rect(-w / 2, -h / 2, w, h));
      halfW = std::max({halfW, std::fabs(box.getMinX()), std::fabs(box.getMaxX())});
      halfH = std::max({halfH, std::fabs(box.getMinY()), std::fabs(box.getMaxY())});
    }
  }
  setContentSize(Size(halfW * 2, halfH * 2));
}

const ArmatureFrame* Armature::currentFrame() const {
  if (!data_ || data_->movements.empty()) return nullptr;
  int m = animation_.getCurrentMovementIndex();
  // Before anything has played, the first frame of the first movement is shown.
  const ArmatureMovement& movement = data_->movements[size_t(m < 0 ? 0 : m)];
  if (movement.frames.empty()) return nullptr;
  int f = m < 0 ? 0 : animation_.getCurrentFrameIndex();
  return &movement.frames[size_t(f)];
}

void Armature::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void Armature::update(float dt) { animation_.update(dt); }

void Armature::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
  if (displayedOpacity <= 0.f) return;
  const Size& size = getContentSize();
  if (placeholder_) {
    Vertex quad[4];
    makeQuad(quad, nodeToWorld, Rect(0, 0, size.width, size.height), UvRect{}, withOpacity(Color3B::white(), displayedOpacity));
    renderer.drawQuad(placeholder_.get(), quad);
    return;
  }
  const ArmatureFrame* frame = currentFrame();
  if (!frame || frame->image.empty()) return;
  auto it = images_.find(frame->image);
  if (it == images_.end()) return;
  const Image& image = *it->second;
  float w = float(image.width()), h = float(image.height());
  // The frame is scaled and turned about its own centre, then moved from the content centre: with
  // a width of 60 and a frame x of 10, the image centre lands at 40.
  AffineTransform local = concat(concat(AffineTransform::scaling(frame->scaleX, frame->scaleY),
                                        AffineTransform::rotation(frame->rotation)),
                                 AffineTransform::translation(size.width / 2 + frame->x, size.height / 2 + frame->y));
  Vertex quad[4];
  // Frame opacity runs to 255 and the displayed one to 1: a frame at 51 under 0.5 draws at 0.1.
  makeQuad(quad, concat(local, nodeToWorld), Rect(-w / 2, -h / 2, w, h), UvRect{},
           withOpacity(Color3B::white(), displayedOpacity * frame->opacity / 255.f));
  renderer.drawQuad(&image, quad);
}

}  // namespace engine
