// Actions made of actions: Sequence, Spawn, Repeat, RepeatForever.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/action.h"

namespace engine {

// Runs its actions one after another. Time that a finished action leaves over in a frame goes to
// the next one, so durations add up exactly (a 0.1 s delay then a call: the call happens in the
// frame in which 0.1 s has accumulated). Instant actions run the moment their turn comes.
// nullptr entries are skipped (logged).
class Sequence : public ActionInterval {
 public:
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  template <class... A>
  static Sequence* create(FiniteTimeAction* first, A*... rest) {
    return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
  }
  static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
  ~Sequence() override;

  bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
  Sequence* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  const std::vector<FiniteTimeAction*>& getActions() const { return actions_; }

 private:
  std::vector<FiniteTimeAction*> actions_;  // retained
  std::vector<double> starts_;
  std::size_t current_ = 0;  // first action not yet finished
  bool currentStarted_ = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  template <class... A>
  static Spawn* create(FiniteTimeAction* first, A*... rest) {
    return create(std::vector<FiniteTimeAction*>{first, static_cast<FiniteTimeAction*>(rest)...});
  }
  ~Spawn() override;

  bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
  Spawn* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  std::vector<FiniteTimeAction*> actions_;  // retained
  std::vector<bool> finished_;
};

// Runs an action `times` times back to back (restarting it each time from the node's then state).
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);

  bool initWithAction(FiniteTimeAction* action, unsigned times);
  Repeat* clone() const override;
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  FiniteTimeAction* getInnerAction() const { return inner_.get(); }

 private:
  RefPtr<FiniteTimeAction> inner_;
  unsigned times_ = 1;
  unsigned completed_ = 0;
};

// Restarts an interval action whenever it ends, until stopped; never done. Time left over when the
// inner action ends goes into its next run.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(ActionInterval* action);

  bool initWithAction(ActionInterval* action);
  RepeatForever* clone() const override;
  bool isDone() const override { return false; }
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  ActionInterval* getInnerAction() const { return inner_.get(); }

 private:
  RefPtr<ActionInterval> inner_;
};

}  // namespace engine
