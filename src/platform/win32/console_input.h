#pragma once
// The keys from a Windows console: key events are read as records, decoded
// into PC keys and queued. The wait blocks on the console's input handle and
// the program's io_context together, using no CPU.

#include <asio/io_context.hpp>

#include "platform/backend/key_input.h"
#include "platform/backend/key_queue.h"
#include "platform/win32/console_control.h"
#include "platform/win32/console_screen.h"
#include "platform/win32/console_wait.h"

namespace ft757::platform::win32 {

class ConsoleInput final : public backend::KeyInput {
 public:
  // The keys go into `keys`; the wait runs the handlers of `io` meanwhile.
  ConsoleInput(ConsoleScreen& screen, backend::KeyQueue& keys, ConsoleControl& control, asio::io_context& io)
      : screen_(screen), keys_(keys), control_(control), wait_(io, screen.Input(), control.WakeEvent()) {}

  // A resize is handled here and is no key; keys typed while the size
  // message stands are thrown away. Throws ConsoleEnded once Ctrl-C,
  // Ctrl-Break or a close has come.
  void Pump(int timeoutMs, const Errands* errands) override;
  void Present() override { screen_.Present(); }

 private:
  bool TakeInput();

  ConsoleScreen& screen_;
  backend::KeyQueue& keys_;
  ConsoleControl& control_;
  ConsoleWait wait_;
};

}  // namespace ft757::platform::win32
