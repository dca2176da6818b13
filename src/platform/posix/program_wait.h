#pragma once
// The program's one wait on POSIX: the handlers of the program's io_context
// (the network's among them) run until the terminal has input, a signal of
// the program has come, or the time is up. Nothing is polled: with nothing
// to do the process sleeps in the kernel.

#include <asio/io_context.hpp>
#include <asio/posix/stream_descriptor.hpp>

#include "platform/backend/handler_turn.h"

namespace ft757::platform::posix {

class ProgramWait {
 public:
  // `terminalFd` -1: no terminal, only the signals and the io_context.
  ProgramWait(asio::io_context& io, int terminalFd);
  ~ProgramWait();
  ProgramWait(const ProgramWait&) = delete;
  ProgramWait& operator=(const ProgramWait&) = delete;

  // Runs the handlers that are ready, or waits up to `timeoutMs` (-1: without
  // limit) for the first; returns once one has run. True when the terminal
  // or a signal woke it: what the keyboard has to look at.
  bool RunOnce(int timeoutMs);
  // Whether the terminal reported input (which may be its hang-up) in the
  // last RunOnce().
  bool TerminalReported() const { return terminalReady_; }

 private:
  void Arm();

  asio::posix::stream_descriptor terminal_;
  asio::posix::stream_descriptor wake_;
  backend::HandlerTurn turn_;
  bool hasTerminal_ = false;
  bool terminalArmed_ = false;
  bool wakeArmed_ = false;
  bool terminalReady_ = false;
  bool signalled_ = false;
};

}  // namespace ft757::platform::posix
