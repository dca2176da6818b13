#pragma once
// The PC keyboard in a Windows console: key events are read as records,
// decoded into PC keys and queued, so a key can be looked at without taking
// it. The wait blocks on the console's input handle and the program's
// io_context together, using no CPU.

#include "platform/backend/queued_keyboard.h"
#include "platform/win32/console_control.h"
#include "platform/win32/console_screen.h"
#include "platform/win32/console_wait.h"

namespace ft757 {

class ConsoleKeyboard final : public QueuedKeyboard {
 public:
  // The wait runs the handlers of `io` meanwhile.
  ConsoleKeyboard(ConsoleScreen& screen, ConsoleControl& control, asio::io_context& io)
      : screen_(screen), control_(control), wait_(io, screen.Input(), control.WakeEvent()) {}

  // Reads what the console holds into the queue, waiting up to `timeoutMs`
  // for the first input (-1: without limit, 0: not at all). A resize is
  // handled here and is no key; keys typed while the size message stands are
  // thrown away. Returns whether anything came, perhaps before the time is
  // up. Throws ConsoleEnded once Ctrl-C, Ctrl-Break or a close has come.
  // Each handler of the io_context that runs meanwhile ends the wait, so
  // that what it brought is done before the next.
  bool Pump(int timeoutMs) override;

 private:
  void PresentScreen() override { screen_.Present(); }
  bool TakeInput();

  ConsoleScreen& screen_;
  ConsoleControl& control_;
  ConsoleWait wait_;
};

}  // namespace ft757
