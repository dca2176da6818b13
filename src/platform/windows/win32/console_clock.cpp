/*
 * Presents the screen once, then hands PumpedPause the keyboard's Pump as its wait.
 */
#include "platform/windows/win32/console_clock.h"

#include "platform/pumped_pause.h"

namespace ft757 {

void ConsoleClock::PauseSeconds(int seconds) {
  screen_.Present();
  PumpedPause(seconds, [this](int ms) { keyboard_.Pump(ms); });
}

}  // namespace ft757
