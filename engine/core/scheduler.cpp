// Scheduler: entries removed during a tick are marked and swept afterwards; additions wait for the next tick.
#include "engine/core/scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {
// Timers compare accumulated time with a little slack so that n frames of interval/n always fire.
constexpr double kTimerSlack = 1e-6;
}  // namespace

// `removed` is a tombstone: findUpdate passes over a marked entry and purge frees it after the
// tick, so update's pointer to an entry stays valid while its callback runs.
struct Scheduler::UpdateEntry {
  void* target = nullptr;
  int priority = 0;
  bool paused = false;
  bool removed = false;
  SchedulerFunc func;
};

// `elapsed` gathers scaled time toward the next call. `repeatsLeft` counts the calls after the
// next one, so 0 means the next call is the last.
struct Scheduler::TimerEntry {
  void* target = nullptr;
  std::string key;
  SchedulerFunc func;
  double interval = 0.0;
  double elapsed = 0.0;
  unsigned repeatsLeft = kRepeatForever;
  bool paused = false;
  bool removed = false;
};

// Constructor and destructor are defined here because destroying the unique_ptr lists needs the
// complete entry types.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// Waiting entries count too, so a target added during a tick is scheduled at once. Skipping marked
// ones lets a callback unschedule and reschedule its target within one tick.
Scheduler::UpdateEntry* Scheduler::findUpdate(void* target) const {
  for (const auto& list : {&updates_, &pendingUpdates_}) {
    for (const auto& e : *list) {
      if (e->target == target && !e->removed) return e.get();
    }
  }
  return nullptr;
}

Scheduler::TimerEntry* Scheduler::findTimer(void* target, const std::string& key) const {
  for (const auto& list : {&timers_, &pendingTimers_}) {
    for (const auto& e : *list) {
      if (e->target == target && !e->removed && e->key == key) return e.get();
    }
  }
  return nullptr;
}

void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
  // upper_bound places the entry behind its equals: into priorities 0, 0, 5 a new 0 goes to index
  // 2.
  auto pos = std::upper_bound(updates_.begin(), updates_.end(), entry->priority,
                              [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
  updates_.insert(pos, std::move(entry));
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc func) {
  if (!target || !func) {
    ZS_LOG_ERROR("Scheduler::scheduleUpdate needs a target and a function");
    return;
  }
  if (findUpdate(target)) {
    ZS_LOG_WARN("Scheduler::scheduleUpdate: target already has a per-frame update");
    return;
  }
  auto entry = std::make_unique<UpdateEntry>();
  entry->target = target;
  entry->priority = priority;
  entry->paused = paused;
  entry->func = std::move(func);
  // Inserting into updates_ during a tick would shift the indices update is walking.
  if (ticking_) {
    pendingUpdates_.push_back(std::move(entry));
  } else {
    insertUpdate(std::move(entry));
  }
}

void Scheduler::unscheduleUpdate(void* target) {
  if (UpdateEntry* e = findUpdate(target)) {
    e->removed = true;
    needsPurge_ = true;
    if (!ticking_) purge();
  }
}

bool Scheduler::isUpdateScheduled(void* target) const { return findUpdate(target) != nullptr; }

void Scheduler::schedule(void* target, const std::string& key, SchedulerFunc func, float interval, bool paused) {
  schedule(target, key, std::move(func), interval, kRepeatForever, paused);
}

void Scheduler::schedule(void* target, const std::string& key, SchedulerFunc func, float interval,
                         unsigned repeat, bool paused) {
  if (!target || !func) {
    ZS_LOG_ERROR("Scheduler::schedule needs a target and a function (key \"%s\")", key.c_str());
    return;
  }
  // A negative interval becomes 0, which fires every tick.
  const double newInterval = std::max(0.0f, interval);
  if (TimerEntry* e = findTimer(target, key)) {
    e->interval = newInterval;
    return;
  }
  auto entry = std::make_unique<TimerEntry>();
  entry->target = target;
  entry->key = key;
  entry->func = std::move(func);
  entry->interval = newInterval;
  entry->repeatsLeft = repeat;
  entry->paused = paused;
  (ticking_ ? pendingTimers_ : timers_).push_back(std::move(entry));
}

void Scheduler::scheduleOnce(void* target, const std::string& key, SchedulerFunc func, float delay) {
  // Repeat 0 leaves a single call. If the key is already armed, the delay only replaces its
  // interval and the old function stays.
  schedule(target, key, std::move(func), delay, 0, false);
}

void Scheduler::unschedule(void* target, const std::string& key) {
  if (TimerEntry* e = findTimer(target, key)) {
    e->removed = true;
    needsPurge_ = true;
    if (!ticking_) purge();
  }
}

bool Scheduler::isScheduled(void* target, const std::string& key) const { return findTimer(target, key) != nullptr; }

// Entries of both kinds, running or waiting for the next tick; `fn` may mark them.
template <class Fn>
void Scheduler::forEachEntry(Fn fn) const {
  // The constness of a unique_ptr does not extend to the entry, so this const method can hand out
  // mutable ones. `fn` must accept both entry types and must not add or erase entries, which would
  // invalidate the iteration.
  for (const auto* list : {&updates_, &pendingUpdates_}) {
    for (const auto& e : *list) fn(*e);
  }
  for (const auto* list : {&timers_, &pendingTimers_}) {
    for (const auto& e : *list) fn(*e);
  }
}

void Scheduler::unscheduleAllForTarget(void* target) {
  forEachEntry([target](auto& e) {
    if (e.target == target) e.removed = true;
  });
  needsPurge_ = true;
  if (!ticking_) purge();
}

void Scheduler::unscheduleAll() {
  forEachEntry([](auto& e) { e.removed = true; });
  needsPurge_ = true;
  if (!ticking_) purge();
}

// A timer keeps its elapsed time: paused at 0.4 of 1 second, it needs another 0.6 after resuming.
// The flag is read as the loop reaches each entry, so a pause from a callback also holds back the
// target's later entries in that tick.
void Scheduler::pauseTarget(void* target) {
  forEachEntry([target](auto& e) {
    if (e.target == target) e.paused = true;
  });
}

void Scheduler::resumeTarget(void* target) {
  forEachEntry([target](auto& e) {
    if (e.target == target) e.paused = false;
  });
}

bool Scheduler::isTargetPaused(void* target) const {
  // Paused when it has live entries and every one of them is paused.
  bool any = false;
  bool allPaused = true;
  forEachEntry([&](const auto& e) {
    if (e.target != target || e.removed) return;
    any = true;
    if (!e.paused) allPaused = false;
  });
  return any && allPaused;
}

// Must not run during a tick: it frees entries and shifts the indices that update relies on.
void Scheduler::purge() {
  std::erase_if(updates_, [](const std::unique_ptr<UpdateEntry>& e) { return e->removed; });
  std::erase_if(timers_, [](const std::unique_ptr<TimerEntry>& e) { return e->removed; });
  std::erase_if(pendingUpdates_, [](const std::unique_ptr<UpdateEntry>& e) { return e->removed; });
  std::erase_if(pendingTimers_, [](const std::unique_ptr<TimerEntry>& e) { return e->removed; });
  needsPurge_ = false;
}

void Scheduler::update(float rawDt) {
  if (ticking_) {
    ZS_LOG_ERROR("Scheduler::update called from inside a tick; ignored");
    return;
  }
  // Timers gather scaled time, so at scale 0.5 a 1-second timer takes 2 real seconds. At scale 0
  // per-frame updates are still called, with dt 0.
  const float dt = rawDt * timeScale_;
  ticking_ = true;

  // Entries stay where they are during the tick (removal only marks them), so indices are stable.
  for (std::size_t i = 0; i < updates_.size(); ++i) {
    UpdateEntry* e = updates_[i].get();
    if (e->removed || e->paused) continue;
    SchedulerFunc func = e->func;  // the callback may unschedule itself
    func(dt);
  }

  for (std::size_t i = 0; i < timers_.size(); ++i) {
    TimerEntry* e = timers_[i].get();
    if (e->removed || e->paused) continue;
    e->elapsed += dt;
    if (e->elapsed + kTimerSlack < e->interval) continue;
    const float reported = static_cast<float>(e->elapsed);
    // Keep the timer in phase with time: a long frame fires once, the remainder carries over.
    if (e->interval > 0.0) {
      // With interval 0.5 and elapsed 1.2, the callback gets 1.2 once, subtraction leaves 0.7 and
      // fmod reduces it to 0.2. The max covers a timer that fired within the slack, just short of
      // its interval, where the difference is negative.
      e->elapsed = std::max(0.0, e->elapsed - e->interval);
      if (e->elapsed >= e->interval) e->elapsed = std::fmod(e->elapsed, e->interval);
    } else {
      e->elapsed = 0.0;
    }
    // The count is settled before the callback runs. With repeat 2 it goes 2, 1, 0 and the third
    // call marks the entry, so that last callback can arm the same key again as a new entry.
    if (e->repeatsLeft == 0) {
      e->removed = true;
      needsPurge_ = true;
    } else if (e->repeatsLeft != kRepeatForever) {
      --e->repeatsLeft;
    }
    SchedulerFunc func = e->func;
    func(reported);
  }

  ticking_ = false;
  // Purging first drops waiting entries that were unscheduled before they ever ran.
  if (needsPurge_) purge();
  for (auto& e : pendingUpdates_) insertUpdate(std::move(e));
  // The moved-from pointers are null, and the find methods and purge would dereference them if
  // they stayed in the list.
  pendingUpdates_.clear();
  for (auto& e : pendingTimers_) timers_.push_back(std::move(e));
  pendingTimers_.clear();
}

}  // namespace engine
