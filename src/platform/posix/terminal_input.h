#pragma once
// The keys from a terminal: what ncurses reads is decoded into PC keys and
// queued, while the program's io_context is served and its signals acted on.

#include <span>
#include <stdexcept>

#include <asio/io_context.hpp>

#include "platform/backend/key_input.h"
#include "platform/backend/key_queue.h"
#include "platform/posix/key_decoder.h"
#include "platform/posix/program_wait.h"
#include "platform/posix/terminal_screen.h"

namespace ft757::platform::posix {

// The terminal hung up: no key can come any more.
struct TerminalClosed : std::runtime_error {
  TerminalClosed() : std::runtime_error("the terminal has closed its input") {}
};

class TerminalInput final : public backend::KeyInput {
 public:
  // The keys go into `keys`; the wait runs the handlers of `io` meanwhile.
  TerminalInput(TerminalScreen& screen, backend::KeyQueue& keys, asio::io_context& io);

  // A resize is handled here and is no key; keys typed while the size
  // message stands instead of the page are thrown away. Throws
  // TerminalClosed when the terminal has hung up. The program's signals are
  // acted on here: one that ends the program throws Interrupted, Ctrl-Z
  // suspends it until it is continued.
  void Pump(int timeoutMs, const Errands* errands) override;
  void Present() override { screen_.Present(); }

 private:
  bool TakeInput();
  void Queue(std::span<const TerminalReport> reports);
  void ActOnSignals();

  TerminalScreen& screen_;
  backend::KeyQueue& keys_;
  ProgramWait wait_;
};

}  // namespace ft757::platform::posix
