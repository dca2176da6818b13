/*
 * Tells local time to the millisecond and pauses by blocking the calling thread.
 */
#include "platform/posix/system_clock.h"

#include <time.h>

#include <chrono>
#include <thread>

namespace ft757::platform::posix {

void WallClock::PauseSeconds(int seconds) { std::this_thread::sleep_for(std::chrono::seconds(seconds)); }

LocalTime WallClock::Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1,  local.tm_mday, local.tm_hour,
          local.tm_min,         local.tm_sec, static_cast<int>(now.tv_nsec / 1000000)};
}

}  // namespace ft757::platform::posix
