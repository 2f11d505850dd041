// The wall clock in whole seconds on which every time-based rule rests, with a fixed time tests can set.
#pragma once

namespace time_util {

// Seconds since 1970-01-01 00:00 UTC; the fixed time instead while one is set.
long getCurTime();

// For tests and tools only: the game itself never sets the clock.
void setFixedTime(long seconds);
void clearFixedTime();

}  // namespace time_util
