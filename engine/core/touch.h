// Touches in design coordinates and the targeted touch dispatcher (priorities, claiming, swallowing).
#pragma once

#include <map>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace engine {

class Touch final : public Ref {
 public:
  Touch(int id, const Vec2& location);

  int getID() const { return id_; }
  // Design coordinates (origin lower left, y up).
  const Vec2& getLocation() const { return location_; }
  const Vec2& getPreviousLocation() const { return previousLocation_; }
  const Vec2& getStartLocation() const { return startLocation_; }
  Vec2 getDelta() const { return location_ - previousLocation_; }
  // Moves the touch: the current location becomes the previous one.
  void moveTo(const Vec2& location);

 private:
  int id_;
  Vec2 location_;
  Vec2 previousLocation_;
  Vec2 startLocation_;
};

// Carries nothing yet; kept in the handler signatures so delegates look the same as everywhere else.
class Event {
 public:
  virtual ~Event() = default;
};

class TouchDelegate {
 public:
  virtual ~TouchDelegate() = default;
  // Answer true to claim the touch: only claimers get its moved/ended/cancelled.
  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);
};

// Targeted dispatch. Delegates are asked in ascending priority (lower numbers first); delegates of
// equal priority are asked in the order they were registered (earlier first). A delegate that
// claims a touch at began receives its moved/ended/cancelled; a claiming delegate that swallows
// hides the touch from every delegate after it (for began and for the rest of the touch).
//
// Registering or removing delegates during a dispatch is safe: a removed delegate is not called
// again (not even later in the same dispatch) and forgets its claims; a delegate added during a
// dispatch takes part from the next touch event on.
//
// The dispatcher never owns delegates; a delegate must remove itself before it dies.
class TouchDispatcher final {
 public:
  TouchDispatcher();
  ~TouchDispatcher();
  TouchDispatcher(const TouchDispatcher&) = delete;
  TouchDispatcher& operator=(const TouchDispatcher&) = delete;

  // A delegate already registered keeps its place (logged); use setPriority to move it.
  void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
  void removeDelegate(TouchDelegate* delegate);
  void removeAllDelegates();
  bool hasDelegate(TouchDelegate* delegate) const;
  void setPriority(TouchDelegate* delegate, int priority);
  int getPriority(TouchDelegate* delegate) const;

  // Turns touch input off and on (while off, events are dropped).
  void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
  bool isDispatchEvents() const { return dispatchEvents_; }

  // Input from the host, at design coordinates. A began for an id that is still down first cancels
  // the old touch; moved/ended for an unknown id are ignored.
  void touchBegan(int id, const Vec2& location);
  void touchMoved(int id, const Vec2& location);
  void touchEnded(int id, const Vec2& location);
  void touchCancelled(int id, const Vec2& location);
  // Cancels every touch that is down (the application went to the background).
  void cancelAllTouches();
  std::size_t activeTouchCount() const { return touches_.size(); }

 private:
  enum class Phase { Moved, Ended, Cancelled };
  struct Handler;

  Handler* find(TouchDelegate* delegate) const;
  void insertSorted(Handler* handler);
  void dispatchBegan(Touch* touch);
  void dispatchRest(Phase phase, Touch* touch);
  // The touch leaves the set of touches down and its claimants hear the phase.
  void finishTouch(int id, const Vec2& location, Phase phase);
  void endDispatch();

  std::vector<Handler*> handlers_;  // sorted by priority, then registration
  std::vector<Handler*> pending_;   // added during a dispatch
  std::map<int, Touch*> touches_;   // retained while down
  unsigned nextSequence_ = 0;
  int dispatchDepth_ = 0;
  bool dirty_ = false;  // handlers were added, removed or re-prioritised during a dispatch
  bool dispatchEvents_ = true;
};

}  // namespace engine
