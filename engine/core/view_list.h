// The views a model tells about its changes: each registered once, told in order of registration.
#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// A view may unregister itself or others (leave the screen) while it is told: telling walks a
// snapshot and skips any view that has left meanwhile, so none is called after it unregistered.
template <class View>
class ViewList {
 public:
  // A null view or one already registered is ignored.
  void add(View* view) {
    if (view != nullptr && !contains(view)) views_.push_back(view);
  }
  void remove(View* view) {
    const auto it = std::find(views_.begin(), views_.end(), view);
    if (it != views_.end()) views_.erase(it);
  }
  bool contains(const View* view) const { return std::find(views_.begin(), views_.end(), view) != views_.end(); }

  template <class Fn>
  void notify(Fn fn) const {
    const std::vector<View*> snapshot = views_;
    for (View* view : snapshot) {
      if (contains(view)) fn(view);
    }
  }

  const std::vector<View*>& all() const { return views_; }

 private:
  std::vector<View*> views_;
};

}  // namespace engine
