#pragma once
// The Windows clock. WindowsClock needs no console: it tells the local time
// and sleeps through a pause. ConsoleClock is the screen program's: the
// screen is shown first, and the pause is spent in the keyboard's wait, so
// keys typed meanwhile are queued for later.

#include "platform/clock.h"
#include "platform/win32/console_keyboard.h"
#include "platform/win32/console_screen.h"

namespace ft757 {

class WindowsClock : public Clock {
 public:
  void PauseSeconds(int seconds) override;
  LocalTime Now() override;
};

class ConsoleClock : public WindowsClock {
 public:
  ConsoleClock(ConsoleScreen& screen, ConsoleKeyboard& keyboard) : screen_(screen), keyboard_(keyboard) {}
  void PauseSeconds(int seconds) override;

 private:
  ConsoleScreen& screen_;
  ConsoleKeyboard& keyboard_;
};

}  // namespace ft757
