#pragma once
// The real clock. WallClock needs no terminal: it tells the local time and
// sleeps through a pause. SystemClock is the screen program's: the screen is
// shown first, keys typed meanwhile are queued for later and a resize is
// redrawn at once.

#include "platform/clock.h"
#include "platform/posix/terminal_keyboard.h"
#include "platform/posix/terminal_screen.h"

namespace ft757 {

class WallClock : public Clock {
 public:
  void PauseSeconds(int seconds) override;
  LocalTime Now() override;
};

class SystemClock : public WallClock {
 public:
  SystemClock(TerminalScreen& screen, TerminalKeyboard& keyboard) : screen_(screen), keyboard_(keyboard) {}
  void PauseSeconds(int seconds) override;

 private:
  TerminalScreen& screen_;
  TerminalKeyboard& keyboard_;
};

}  // namespace ft757
