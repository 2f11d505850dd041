// Tests for the wall clock and the fixed time tests set.
#include "storage/time_util.h"

#include <gtest/gtest.h>

#include <ctime>

TEST(TimeUtil, FollowsTheWallClockUntilATimeIsFixed) {
  const long before = static_cast<long>(std::time(nullptr));
  const long now = time_util::getCurTime();
  EXPECT_GE(now, before);
  EXPECT_LE(now, before + 2);

  time_util::setFixedTime(86400L * 365);
  EXPECT_EQ(time_util::getCurTime(), 86400L * 365);
  time_util::setFixedTime(5);  // a fixed clock may also go back
  EXPECT_EQ(time_util::getCurTime(), 5);

  time_util::clearFixedTime();
  EXPECT_GE(time_util::getCurTime(), before);
}
