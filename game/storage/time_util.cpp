// The wall clock in whole seconds, replaceable by a fixed time for tests.
#include "storage/time_util.h"

#include <sys/time.h>

namespace time_util {
namespace {

bool gFixed = false;
long gFixedSeconds = 0;

}  // namespace

long getCurTime() {
  if (gFixed) return gFixedSeconds;
  timeval now{};
  gettimeofday(&now, nullptr);
  return static_cast<long>(now.tv_sec);
}

void setFixedTime(long seconds) {
  gFixed = true;
  gFixedSeconds = seconds;
}

void clearFixedTime() { gFixed = false; }

}  // namespace time_util
