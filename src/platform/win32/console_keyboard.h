#pragma once
// The PC keyboard in a Windows console: key events are read as records,
// decoded into PC keys and queued, so a key can be looked at without taking
// it. The wait blocks on the console's input handle, using no CPU.

#include "platform/backend/queued_keyboard.h"
#include "platform/win32/console_control.h"
#include "platform/win32/console_screen.h"

namespace ft757 {

class ConsoleKeyboard final : public QueuedKeyboard {
 public:
  ConsoleKeyboard(ConsoleScreen& screen, ConsoleControl& control) : screen_(screen), control_(control) {}

  // Reads what the console holds into the queue, waiting up to `timeoutMs`
  // for the first input (-1: without limit, 0: not at all). A resize is
  // handled here and is no key; keys typed while the size message stands are
  // thrown away. Returns whether anything came, perhaps before the time is
  // up. Throws ConsoleEnded once Ctrl-C, Ctrl-Break or a close has come.
  bool Pump(int timeoutMs) override;

 private:
  void PresentScreen() override { screen_.Present(); }
  bool TakeInput();

  ConsoleScreen& screen_;
  ConsoleControl& control_;
};

}  // namespace ft757
