#pragma once
// The program's one wait on Windows: the handlers of the program's
// io_context (the network's among them) run until the console has input,
// Ctrl-C or the like has been noted, or the time is up. Nothing is polled:
// the handles are waited on by the system.

#include <windows.h>

#include <asio/io_context.hpp>
#include <asio/windows/object_handle.hpp>

#include "platform/backend/handler_turn.h"

namespace ft757::platform::win32 {

class ConsoleWait {
 public:
  // `input` null: no console, only the wake event and the io_context.
  ConsoleWait(asio::io_context& io, HANDLE input, HANDLE wake);
  ConsoleWait(const ConsoleWait&) = delete;
  ConsoleWait& operator=(const ConsoleWait&) = delete;

  // Runs the handlers that are ready, or waits up to `timeoutMs` (-1: without
  // limit) for the first; returns once one has run. True when the console
  // reported input or the wake event came: what the keyboard has to look at.
  bool RunOnce(int timeoutMs);

 private:
  void Arm();

  // Duplicates of the handles: an object_handle closes its own.
  asio::windows::object_handle input_;
  asio::windows::object_handle wake_;
  backend::HandlerTurn turn_;
  bool inputArmed_ = false;
  bool wakeArmed_ = false;
  bool inputReady_ = false;
  bool woken_ = false;
};

}  // namespace ft757::platform::win32
