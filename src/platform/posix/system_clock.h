#pragma once
// The pause of whole seconds on the real clock. The screen is shown first;
// keys typed meanwhile are queued for later and a resize is redrawn at once.

#include "platform/clock.h"
#include "platform/posix/terminal_keyboard.h"
#include "platform/posix/terminal_screen.h"

namespace ft757 {

class SystemClock : public Clock {
 public:
  SystemClock(TerminalScreen& screen, TerminalKeyboard& keyboard) : screen_(screen), keyboard_(keyboard) {}
  void PauseSeconds(int seconds) override;

 private:
  TerminalScreen& screen_;
  TerminalKeyboard& keyboard_;
};

}  // namespace ft757
