// Action manager: per-node action lists that tolerate changes made while they are stepped.
#include "engine/actions/action_manager.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/core/log.h"
#include "engine/core/node.h"

namespace engine {

// Keeps one element per node, found through index_ and walked in order through elements_, and
// holds a reference to the node and to its actions. While update walks the lists, removals only
// blank action slots and mark elements as removed, so indexes and element pointers stay valid;
// compact sweeps them out afterwards. Outside an update, removals erase at once. Code that drops
// an action must hold its own reference if it still needs to call stop, because dropping gives up
// the manager's.
struct ActionManager::Element {
  Node* target = nullptr;         // retained
  std::vector<Action*> actions;   // retained; nullptr marks a slot dropped during an update
  bool paused = false;
  bool removed = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
  for (auto& e : elements_) {
    for (Action* a : e->actions) {
      if (a) a->release();
    }
    // A removed element has already released its node.
    if (!e->removed) e->target->release();
  }
}

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = index_.find(target);
  return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) {
    ZS_LOG_ERROR("ActionManager::addAction needs an action and a target");
    return;
  }
  // The search covers all nodes, not just this one, because an action stores a single target and
  // can't serve two.
  for (const auto& e : elements_) {
    if (std::find(e->actions.begin(), e->actions.end(), action) != e->actions.end()) {
      ZS_LOG_ERROR("ActionManager::addAction: the action is already running; run a clone() instead");
      return;
    }
  }
  Element* element = find(target);
  if (!element) {
    auto fresh = std::make_unique<Element>();
    fresh->target = target;
    fresh->paused = paused;
    target->retain();
    element = fresh.get();
    index_[target] = element;
    elements_.push_back(std::move(fresh));
  }
  action->retain();
  element->actions.push_back(action);
  action->startWithTarget(target);
}

// Releases the manager's reference, which may destroy the action. A slot already blanked is
// ignored, so no action is released twice.
void ActionManager::dropAction(Element* element, std::size_t index) {
  Action* action = element->actions[index];
  if (!action) return;
  if (updating_) {
    element->actions[index] = nullptr;
  } else {
    element->actions.erase(element->actions.begin() + static_cast<std::ptrdiff_t>(index));
  }
  action->release();
}

void ActionManager::removeElementIfEmpty(Element* element) {
  const bool empty = std::all_of(element->actions.begin(), element->actions.end(), [](Action* a) { return !a; });
  // The removed check keeps the node from being released a second time.
  if (!empty || element->removed) return;
  element->removed = true;
  // Copied out first, because erasing from elements_ below frees the element.
  Node* target = element->target;
  auto found = index_.find(target);
  if (found != index_.end() && found->second == element) index_.erase(found);
  if (!updating_) {
    auto it = std::find_if(elements_.begin(), elements_.end(), [element](const auto& e) { return e.get() == element; });
    elements_.erase(it);
  }
  target->release();  // may destroy the node, which calls back into removeAllActionsFromTarget (a no-op now)
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    Element* e = elements_[i].get();
    if (e->removed) continue;
    auto it = std::find(e->actions.begin(), e->actions.end(), action);
    if (it == e->actions.end()) continue;
    action->retain();
    dropAction(e, static_cast<std::size_t>(it - e->actions.begin()));
    action->stop();
    action->release();
    removeElementIfEmpty(e);
    return;
  }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Element* e = find(target);
  if (!e) return;
  for (Action* a : e->actions) {
    if (a && a->getTag() == tag) {
      // The removal may alter the list being walked or free its element, so the loop must end
      // here. Only the first action with the tag goes.
      removeAction(a);
      return;
    }
  }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Element* e = find(target);
  if (!e) return;
  std::vector<Action*> actions;
  for (Action* a : e->actions) {
    if (a) actions.push_back(a);
  }
  for (Action* a : actions) a->retain();
  // Going backwards keeps the remaining indexes right when slots are erased. All slots are emptied
  // before any stop call, and the references taken above keep the actions alive until then.
  for (std::size_t i = e->actions.size(); i-- > 0;) dropAction(e, i);
  for (Action* a : actions) {
    a->stop();
    a->release();
  }
  removeElementIfEmpty(e);
}

void ActionManager::removeAllActions() {
  // The nodes are listed first because each removal can erase from elements_.
  std::vector<Node*> targets;
  for (const auto& e : elements_) {
    if (!e->removed) targets.push_back(e->target);
  }
  for (Node* t : targets) removeAllActionsFromTarget(t);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Element* e = find(target);
  if (!e) return nullptr;
  for (Action* a : e->actions) {
    if (a && a->getTag() == tag) return a;
  }
  return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  Element* e = find(target);
  if (!e) return 0;
  return static_cast<std::size_t>(std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a; }));
}

void ActionManager::pauseTarget(Node* target) {
  if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Element* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
  Element* e = find(target);
  return e && e->paused;
}

void ActionManager::compact() {
  for (auto& e : elements_) {
    std::erase(e->actions, nullptr);
  }
  std::erase_if(elements_, [](const std::unique_ptr<Element>& e) { return e->removed; });
}

// A nested call does nothing, so the outer walk alone decides when to compact.
void ActionManager::update(float dt) {
  if (updating_) return;
  updating_ = true;
  // Targets and actions added during this walk sit past the counts taken here: they wait a frame.
  const std::size_t elementCount = elements_.size();
  for (std::size_t i = 0; i < elementCount; ++i) {
    // The element lives on the heap, so this pointer survives elements_ growing during a step.
    Element* e = elements_[i].get();
    const std::size_t actionCount = e->actions.size();
    // Checked before each action, so one that pauses or clears its node also holds back the node's
    // later actions in this frame.
    for (std::size_t j = 0; j < actionCount && !e->removed && !e->paused; ++j) {
      Action* action = e->actions[j];
      if (!action) continue;
      action->retain();  // the step may stop it
      action->step(dt);
      // If the step removed the action, its slot is now null and stop has already been called; the
      // comparison prevents a second call.
      if (e->actions[j] == action && action->isDone()) {
        dropAction(e, j);
        action->stop();
        removeElementIfEmpty(e);
      }
      action->release();
    }
  }
  updating_ = false;
  compact();
}

}  // namespace engine
