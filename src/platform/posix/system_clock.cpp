#include "platform/posix/system_clock.h"

#include <chrono>

namespace ft757 {

void SystemClock::PauseSeconds(int seconds) {
  screen_.Present();
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return;
    // Sleeps in the kernel on the terminal; what arrives meanwhile is queued.
    keyboard_.Pump(static_cast<int>(left));
  }
}

}  // namespace ft757
