#include "platform/posix/program_wait.h"

#include <fcntl.h>

#include "platform/posix/program_signals.h"

namespace ft757::platform::posix {

ProgramWait::ProgramWait(asio::io_context& io, int terminalFd)
    : terminal_(io), wake_(io), turn_(io), hasTerminal_(terminalFd >= 0) {
  if (hasTerminal_) {
    terminal_.assign(terminalFd);
    // Only waited on, never read or written through Asio; yet Asio makes a
    // descriptor non-blocking before its first wait unless told it is
    // already. The terminal's mode is the shell's too, so it is told, and
    // the mode put back.
    const int flags = fcntl(terminalFd, F_GETFL);
    asio::error_code ignored;
    terminal_.non_blocking(true, ignored);
    if (flags >= 0) fcntl(terminalFd, F_SETFL, flags);
  }
  if (SignalWakeFd() >= 0) wake_.assign(SignalWakeFd());
}

ProgramWait::~ProgramWait() {
  // Borrowed, not ours to close.
  if (terminal_.is_open()) terminal_.release();
  if (wake_.is_open()) wake_.release();
}

void ProgramWait::Arm() {
  if (hasTerminal_ && !terminalArmed_) {
    terminalArmed_ = true;
    terminal_.async_wait(asio::posix::stream_descriptor::wait_read, [this](const asio::error_code& error) {
      terminalArmed_ = false;
      if (!error) terminalReady_ = true;
    });
  }
  if (wake_.is_open() && !wakeArmed_) {
    wakeArmed_ = true;
    wake_.async_wait(asio::posix::stream_descriptor::wait_read, [this](const asio::error_code&) {
      wakeArmed_ = false;
      signalled_ = true;
      DrainSignalWake();
    });
  }
}

bool ProgramWait::RunOnce(int timeoutMs) {
  terminalReady_ = false;
  signalled_ = false;
  Arm();
  turn_.Run(timeoutMs);
  return terminalReady_ || signalled_;
}

}  // namespace ft757::platform::posix
