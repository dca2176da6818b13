#pragma once
// The PC keyboard on a terminal: what ncurses reads is decoded into PC keys
// and queued, so a key can be looked at without taking it.

#include <span>
#include <stdexcept>

#include "platform/backend/queued_keyboard.h"
#include "platform/posix/key_decoder.h"
#include "platform/posix/program_wait.h"
#include "platform/posix/terminal_screen.h"

namespace ft757 {

// The terminal hung up: no key can come any more.
struct TerminalClosed : std::runtime_error {
  TerminalClosed() : std::runtime_error("the terminal has closed its input") {}
};

class TerminalKeyboard final : public QueuedKeyboard {
 public:
  // The wait runs the handlers of `io` meanwhile.
  TerminalKeyboard(TerminalScreen& screen, asio::io_context& io);

  // Reads what the terminal has sent into the queue, waiting up to
  // `timeoutMs` for the first input (-1: without limit, 0: not at all).
  // A resize is handled here and is no key; keys typed while the size
  // message stands instead of the page are thrown away. Returns whether anything came,
  // perhaps before the time is up; throws TerminalClosed when the terminal
  // has hung up. The program's signals are acted on here: one that ends the
  // program throws Interrupted, Ctrl-Z suspends it until it is continued.
  // Each handler of the io_context that runs meanwhile ends the wait, so
  // that what it brought is done before the next.
  bool Pump(int timeoutMs) override;

 private:
  void PresentScreen() override { screen_.Present(); }
  bool TakeInput();
  void Queue(std::span<const TerminalReport> reports);
  void ActOnSignals();

  TerminalScreen& screen_;
  ProgramWait wait_;
};

}  // namespace ft757
