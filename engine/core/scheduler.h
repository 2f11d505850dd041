// Per-frame updates by priority and keyed interval timers on any target pointer, with pause per target.
#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using SchedulerFunc = std::function<void(float)>;

// Targets are plain pointers (a node, an action runner, any object): the scheduler never owns or
// dereferences them. Whoever schedules must unschedule before the target dies (Node does so in
// cleanup and in its destructor).
//
// One tick (`update(dt)`):
//   1. per-frame updates in ascending priority; equal priorities in the order they were scheduled;
//   2. interval timers in the order they were first scheduled.
// Changes made from inside a callback are safe: a removed entry is not called again (not even later
// in the same tick); an entry added during a tick is first called in the next tick.
class Scheduler final {
 public:
  // Engine-internal work (the action manager) that must run before every game update.
  static constexpr int kPrioritySystem = INT_MIN;
  static constexpr unsigned kRepeatForever = UINT_MAX;

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // One per-frame update per target; a second call for a target that already has one is ignored
  // (logged) — unschedule first to change its priority.
  void scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc func);
  void unscheduleUpdate(void* target);
  bool isUpdateScheduled(void* target) const;

  // A timer that calls `func(elapsed)` every `interval` seconds (0: every tick), `repeat` extra
  // times after the first call (kRepeatForever: until unscheduled). The elapsed time passed is the
  // time since the last call. Scheduling a key that is already armed on the target only sets the
  // new interval (its function, repeat count and time already accumulated stay as they are).
  void schedule(void* target, const std::string& key, SchedulerFunc func, float interval, bool paused);
  void schedule(void* target, const std::string& key, SchedulerFunc func, float interval, unsigned repeat,
                bool paused);
  // Calls `func` once after `delay` seconds.
  void scheduleOnce(void* target, const std::string& key, SchedulerFunc func, float delay);
  void unschedule(void* target, const std::string& key);
  bool isScheduled(void* target, const std::string& key) const;

  // Removes the update and every timer of the target.
  void unscheduleAllForTarget(void* target);
  void unscheduleAll();

  // Paused entries keep their state but are skipped. Pausing touches the target's current entries
  // only; whatever it schedules later takes the paused flag given then.
  void pauseTarget(void* target);
  void resumeTarget(void* target);
  bool isTargetPaused(void* target) const;

  // Multiplies every dt (1 by default; 0 freezes time).
  void setTimeScale(float scale) { timeScale_ = scale; }
  float getTimeScale() const { return timeScale_; }

  void update(float dt);

 private:
  struct UpdateEntry;
  struct TimerEntry;

  UpdateEntry* findUpdate(void* target) const;
  TimerEntry* findTimer(void* target, const std::string& key) const;
  void insertUpdate(std::unique_ptr<UpdateEntry> entry);
  void purge();
  template <class Fn>
  void forEachEntry(Fn fn) const;

  std::vector<std::unique_ptr<UpdateEntry>> updates_;  // sorted by priority, then order of arrival
  std::vector<std::unique_ptr<TimerEntry>> timers_;    // order of arrival
  std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;
  std::vector<std::unique_ptr<TimerEntry>> pendingTimers_;
  bool ticking_ = false;
  bool needsPurge_ = false;
  float timeScale_ = 1.0f;
};

}  // namespace engine
