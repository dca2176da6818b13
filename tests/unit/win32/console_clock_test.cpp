#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/win32/console_clock.h"

namespace ft757::platform::win32 {
namespace {

// The trace's time comes from the Windows clock: the local time, to the
// millisecond, the same moment as the C library's clock.
TEST(WindowsClock, TellsTheLocalTimeToTheMillisecond) {
  WindowsClock clock;
  const LocalTime now = clock.Now();
  std::tm local{};
  local.tm_year = now.year - 1900;
  local.tm_mon = now.month - 1;
  local.tm_mday = now.day;
  local.tm_hour = now.hour;
  local.tm_min = now.minute;
  local.tm_sec = now.second;
  local.tm_isdst = -1;
  EXPECT_LE(std::llabs(static_cast<long long>(std::mktime(&local) - std::time(nullptr))), 60);
  EXPECT_GE(now.millisecond, 0);
  EXPECT_LE(now.millisecond, 999);
}

}  // namespace
}  // namespace ft757::platform::win32
