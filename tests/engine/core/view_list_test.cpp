// ViewList: each view once, told in order, and safe against views leaving or joining while they are told.
#include "engine/core/view_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using engine::ViewList;

struct Probe {
  int id = 0;
  std::vector<int>* heard = nullptr;
  std::function<void()> onTold;  // runs after the probe records itself
  void tell() {
    heard->push_back(id);
    if (onTold) onTold();
  }
};

TEST(ViewList, NullAndRepeatedViewsAreIgnoredAndOrderIsRegistration) {
  std::vector<int> heard;
  Probe a{1, &heard}, b{2, &heard};
  ViewList<Probe> views;
  views.add(&b);
  views.add(nullptr);
  views.add(&a);
  views.add(&b);
  views.notify([](Probe* p) { p->tell(); });
  EXPECT_EQ(heard, (std::vector<int>{2, 1}));

  views.remove(&b);
  views.remove(&b);  // a second removal is harmless
  EXPECT_FALSE(views.contains(&b));
  EXPECT_EQ(views.all(), (std::vector<Probe*>{&a}));
}

TEST(ViewList, AViewRemovedWhileOthersAreToldIsNotToldAfterwards) {
  std::vector<int> heard;
  Probe a{1, &heard}, b{2, &heard}, c{3, &heard};
  ViewList<Probe> views;
  a.onTold = [&] { views.remove(&b); };
  c.onTold = [&] { views.remove(&c); };  // leaving itself mid-walk is fine too
  for (Probe* p : {&a, &b, &c}) views.add(p);

  views.notify([](Probe* p) { p->tell(); });
  EXPECT_EQ(heard, (std::vector<int>{1, 3}));
  EXPECT_EQ(views.all(), (std::vector<Probe*>{&a}));
}

TEST(ViewList, AViewAddedWhileOthersAreToldWaitsForTheNextChange) {
  std::vector<int> heard;
  Probe a{1, &heard}, late{9, &heard};
  ViewList<Probe> views;
  a.onTold = [&] { views.add(&late); };
  views.add(&a);

  views.notify([](Probe* p) { p->tell(); });
  EXPECT_EQ(heard, (std::vector<int>{1}));
  heard.clear();
  a.onTold = nullptr;
  views.notify([](Probe* p) { p->tell(); });
  EXPECT_EQ(heard, (std::vector<int>{1, 9}));
}

}  // namespace
