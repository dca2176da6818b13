#include "platform/posix/system_clock.h"

#include "platform/pumped_pause.h"

namespace ft757 {

void SystemClock::PauseSeconds(int seconds) {
  screen_.Present();
  // Sleeps in the kernel on the terminal.
  PumpedPause(seconds, [this](int ms) { keyboard_.Pump(ms); });
}

}  // namespace ft757
