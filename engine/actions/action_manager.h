// Runs every node's actions once per frame; owned by the director.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// While a node has actions here, the node and its actions are retained. Actions are stepped per
// node in the order they were run. Running, stopping or removing actions (and whole nodes) from
// inside a step is safe: a stopped action gets no further step, an action run during the update
// gets its first step in the next frame.
class ActionManager final {
 public:
  ActionManager();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Starts the action on the target. `paused` applies when the target has no actions yet (otherwise
  // the target keeps its current paused state). An action that is already running is refused.
  void addAction(Action* action, Node* target, bool paused);
  // Stops the action (stop() is called) and drops it.
  void removeAction(Action* action);
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(const Node* target) const;

  void update(float dt);

 private:
  struct Element;
  Element* find(const Node* target) const;
  void dropAction(Element* element, std::size_t index);
  void removeElementIfEmpty(Element* element);
  void compact();

  std::vector<std::unique_ptr<Element>> elements_;  // order targets got their first action
  std::unordered_map<const Node*, Element*> index_;
  bool updating_ = false;
};

}  // namespace engine
