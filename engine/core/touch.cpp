// Targeted touch dispatch over a handler list that tolerates changes made by the delegates.
#include "engine/core/touch.h"

#include <algorithm>
#include <set>

#include "engine/core/log.h"

namespace engine {

// All three locations start equal, so before the first move the previous location is the current
// one.
Touch::Touch(int id, const Vec2& location)
    : id_(id), location_(location), previousLocation_(location), startLocation_(location) {}

void Touch::moveTo(const Vec2& location) {
  previousLocation_ = location_;
  location_ = location;
}

// A delegate that does not override this claims no touch, so it gets none of the later calls
// either.
bool TouchDelegate::onTouchBegan(Touch*, Event*) { return false; }
void TouchDelegate::onTouchMoved(Touch*, Event*) {}
void TouchDelegate::onTouchEnded(Touch*, Event*) {}
void TouchDelegate::onTouchCancelled(Touch*, Event*) {}

// Registration record for one delegate, which it does not own. `claimed` holds the touches the
// delegate accepted in onTouchBegan; only those are passed on to it later.
struct TouchDispatcher::Handler {
  TouchDelegate* delegate = nullptr;
  int priority = 0;
  bool swallows = true;
  unsigned sequence = 0;
  bool removed = false;
  std::set<Touch*> claimed;
};

TouchDispatcher::TouchDispatcher() = default;

// Handlers are owned as raw pointers in both lists; each touch still down holds the one reference
// taken in touchBegan.
TouchDispatcher::~TouchDispatcher() {
  for (Handler* h : handlers_) delete h;
  for (Handler* h : pending_) delete h;
  for (auto& [id, touch] : touches_) touch->release();
}

TouchDispatcher::Handler* TouchDispatcher::find(TouchDelegate* delegate) const {
  for (const auto* list : {&handlers_, &pending_}) {
    for (Handler* h : *list) {
      if (h->delegate == delegate && !h->removed) return h;
    }
  }
  return nullptr;
}

void TouchDispatcher::insertSorted(Handler* handler) {
  // Sequence numbers break ties, so equal priorities are served in the order of registration.
  auto pos = std::upper_bound(handlers_.begin(), handlers_.end(), handler, [](const Handler* a, const Handler* b) {
    return a->priority != b->priority ? a->priority < b->priority : a->sequence < b->sequence;
  });
  handlers_.insert(pos, handler);
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
  if (!delegate) return;
  if (find(delegate)) {
    ZS_LOG_WARN("TouchDispatcher: delegate already registered");
    return;
  }
  auto* h = new Handler();
  h->delegate = delegate;
  h->priority = priority;
  h->swallows = swallowsTouches;
  h->sequence = nextSequence_++;
  // Growing handlers_ during a dispatch would disturb the loop over it. The waiting handler does
  // not see the current event.
  if (dispatchDepth_ > 0) {
    pending_.push_back(h);
    dirty_ = true;
  } else {
    insertSorted(h);
  }
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
  Handler* h = find(delegate);
  if (!h) return;
  // Only marked here, since a dispatch loop further up the stack may still be using the handler.
  // Its claims are dropped without an onTouchCancelled call.
  h->removed = true;
  h->claimed.clear();
  dirty_ = true;
  if (dispatchDepth_ == 0) endDispatch();
}

void TouchDispatcher::removeAllDelegates() {
  for (auto* list : {&handlers_, &pending_}) {
    for (Handler* h : *list) {
      h->removed = true;
      h->claimed.clear();
    }
  }
  dirty_ = true;
  if (dispatchDepth_ == 0) endDispatch();
}

bool TouchDispatcher::hasDelegate(TouchDelegate* delegate) const { return find(delegate) != nullptr; }

void TouchDispatcher::setPriority(TouchDelegate* delegate, int priority) {
  Handler* h = find(delegate);
  if (!h || h->priority == priority) return;
  // The sequence number is kept: a delegate registered first and moved to the priority of one
  // registered second goes ahead of it.
  h->priority = priority;
  if (dispatchDepth_ > 0) {
    dirty_ = true;  // re-sorted when the dispatch ends
    return;
  }
  // Outside a dispatch pending_ is empty, because endDispatch has merged it, so the handler must
  // be in handlers_.
  handlers_.erase(std::find(handlers_.begin(), handlers_.end(), h));
  insertSorted(h);
}

// Answers 0 for an unregistered delegate too; hasDelegate tells the two cases apart.
int TouchDispatcher::getPriority(TouchDelegate* delegate) const {
  Handler* h = find(delegate);
  return h ? h->priority : 0;
}

// Frees marked handlers and merges the waiting ones, so it may run only when no dispatch loop is
// active.
void TouchDispatcher::endDispatch() {
  if (!dirty_) return;
  dirty_ = false;
  std::vector<Handler*> keep;
  keep.reserve(handlers_.size() + pending_.size());
  for (auto* list : {&handlers_, &pending_}) {
    for (Handler* h : *list) {
      if (h->removed) {
        delete h;
      } else {
        keep.push_back(h);
      }
    }
  }
  pending_.clear();
  std::stable_sort(keep.begin(), keep.end(), [](const Handler* a, const Handler* b) {
    return a->priority != b->priority ? a->priority < b->priority : a->sequence < b->sequence;
  });
  handlers_.swap(keep);
}

void TouchDispatcher::dispatchBegan(Touch* touch) {
  // A depth and not a flag, because a delegate can cause a nested dispatch, for instance through
  // cancelAllTouches. Only the outermost one may tidy the list.
  ++dispatchDepth_;
  const std::size_t count = handlers_.size();  // handlers added meanwhile wait in pending_
  for (std::size_t i = 0; i < count; ++i) {
    Handler* h = handlers_[i];
    if (h->removed) continue;
    Event event;
    if (h->delegate->onTouchBegan(touch, &event)) {
      // The delegate may have removed itself in the callback. The handler still exists then, but
      // must not gain a claim; if it swallows, the touch stops here all the same.
      if (!h->removed) h->claimed.insert(touch);
      if (h->swallows) break;
    }
  }
  if (--dispatchDepth_ == 0) endDispatch();
}

void TouchDispatcher::dispatchRest(Phase phase, Touch* touch) {
  ++dispatchDepth_;
  const std::size_t count = handlers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Handler* h = handlers_[i];
    if (h->removed || !h->claimed.count(touch)) continue;
    // An ended or cancelled touch loses its claim before the callback runs; a move keeps it.
    if (phase != Phase::Moved) h->claimed.erase(touch);
    Event event;
    switch (phase) {
      case Phase::Moved:
        h->delegate->onTouchMoved(touch, &event);
        break;
      case Phase::Ended:
        h->delegate->onTouchEnded(touch, &event);
        break;
      case Phase::Cancelled:
        h->delegate->onTouchCancelled(touch, &event);
        break;
    }
    // If a non-swallowing handler and then a swallowing one claimed the touch, both are called and
    // the loop ends at the second.
    if (h->swallows) break;
  }
  if (phase != Phase::Moved) {
    // The touch is over: no handler may keep a claim on it (its address can be reused).
    for (auto* list : {&handlers_, &pending_}) {
      for (Handler* h : *list) h->claimed.erase(touch);
    }
  }
  if (--dispatchDepth_ == 0) endDispatch();
}

void TouchDispatcher::touchBegan(int id, const Vec2& location) {
  // With dispatch off the touch is not recorded, so its later moves and end find no entry and are
  // ignored.
  if (!dispatchEvents_) return;
  // An id that is already down is cancelled first. Overwriting its map entry would lose the
  // reference and leave claimants without an ending.
  if (touches_.count(id)) touchCancelled(id, touches_[id]->getLocation());
  auto* touch = new Touch(id, location);  // count 1, owned by touches_
  touches_[id] = touch;
  dispatchBegan(touch);
}

void TouchDispatcher::touchMoved(int id, const Vec2& location) {
  auto it = touches_.find(id);
  if (!dispatchEvents_ || it == touches_.end()) return;
  Touch* touch = it->second;
  touch->moveTo(location);
  // A delegate may cancel this touch while handling the move, which releases the map's reference;
  // the extra one keeps the object alive until the dispatch returns.
  touch->retain();
  dispatchRest(Phase::Moved, touch);
  touch->release();
}

void TouchDispatcher::touchEnded(int id, const Vec2& location) { finishTouch(id, location, Phase::Ended); }

void TouchDispatcher::touchCancelled(int id, const Vec2& location) { finishTouch(id, location, Phase::Cancelled); }

void TouchDispatcher::finishTouch(int id, const Vec2& location, Phase phase) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  Touch* touch = it->second;
  // Removed before the delegates run, so a nested cancel of the same id finds nothing and cannot
  // release the touch twice.
  touches_.erase(it);
  // Skipping an unchanged location preserves the last step: after a move from (0,0) to (5,0),
  // ending at (5,0) leaves the previous location at (0,0).
  if (touch->getLocation() != location) touch->moveTo(location);
  // A cancel always reaches the claimants, even with dispatch off, so none is left holding a touch.
  if (dispatchEvents_ || phase == Phase::Cancelled) dispatchRest(phase, touch);
  touch->release();
}

void TouchDispatcher::cancelAllTouches() {
  // Works from a copy because each touchCancelled erases from touches_, which would invalidate a
  // loop over the map.
  std::vector<std::pair<int, Vec2>> down;
  for (auto& [id, touch] : touches_) down.emplace_back(id, touch->getLocation());
  for (auto& [id, location] : down) touchCancelled(id, location);
}

}  // namespace engine
