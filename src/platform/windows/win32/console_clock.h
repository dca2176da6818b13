#pragma once
// The pause of whole seconds on the Windows clock, spent in the keyboard's
// wait: the screen is shown first, keys typed meanwhile are queued for later.

#include "platform/clock.h"
#include "platform/windows/win32/console_keyboard.h"
#include "platform/windows/win32/console_screen.h"

namespace ft757 {

class ConsoleClock : public Clock {
 public:
  ConsoleClock(ConsoleScreen& screen, ConsoleKeyboard& keyboard) : screen_(screen), keyboard_(keyboard) {}
  void PauseSeconds(int seconds) override;

 private:
  ConsoleScreen& screen_;
  ConsoleKeyboard& keyboard_;
};

}  // namespace ft757
