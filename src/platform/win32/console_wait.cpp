/*
 * Keeps at most one asynchronous wait pending on each handle; RunOnce clears the result flags,
 * arms what is not armed and runs handlers, which may set the flags again.
 */
#include "platform/win32/console_wait.h"

namespace ft757::platform::win32 {
namespace {

HANDLE Duplicate(HANDLE handle) {
  HANDLE copy = nullptr;
  if (handle == nullptr ||
      !DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
    return nullptr;
  }
  return copy;
}

}  // namespace

ConsoleWait::ConsoleWait(asio::io_context& io, HANDLE input, HANDLE wake)
    : input_(io), wake_(io), turn_(io) {
  // A null handle or a failed duplication leaves the object closed, and Arm then skips it.
  if (HANDLE copy = Duplicate(input)) input_.assign(copy);
  if (HANDLE copy = Duplicate(wake)) wake_.assign(copy);
}

void ConsoleWait::Arm() {
  // A wait still pending after a timed-out call stays armed, so the next call does not stack a
  // second one.
  if (input_.is_open() && !inputArmed_) {
    inputArmed_ = true;
    input_.async_wait([this](const asio::error_code& error) {
      inputArmed_ = false;
      if (!error) inputReady_ = true;
    });
  }
  if (wake_.is_open() && !wakeArmed_) {
    wakeArmed_ = true;
    wake_.async_wait([this](const asio::error_code&) {
      wakeArmed_ = false;
      woken_ = true;
    });
  }
}

bool ConsoleWait::RunOnce(int timeoutMs) {
  inputReady_ = false;
  woken_ = false;
  Arm();
  turn_.Run(timeoutMs);
  return inputReady_ || woken_;
}

}  // namespace ft757::platform::win32
