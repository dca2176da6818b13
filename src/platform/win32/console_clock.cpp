/*
 * Pauses block the calling thread; times are read afresh from the system, with no state kept.
 */
#include "platform/win32/console_clock.h"

#include <windows.h>

namespace ft757::platform::win32 {

// Sleep counts milliseconds: 3 seconds become 3000.
void WindowsClock::PauseSeconds(int seconds) { Sleep(static_cast<DWORD>(seconds) * 1000); }

LocalTime WindowsClock::Now() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // SYSTEMTIME's wDayOfWeek is left out.
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

}  // namespace ft757::platform::win32
