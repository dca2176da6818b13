/*
 * Gives a test the far end of a pseudo-terminal that serves as the serial port: it reads what the
 * program wrote, writes back, and inspects or halts the slave side.
 */
#include "pty_port.h"

#include <sys/ioctl.h>
#include <termios.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace ft757::e2e {
namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error("pseudo-terminal: " + what + ": " + std::strerror(errno));
}

}  // namespace

PtyPort::PtyPort() : pair_(support::PtyOptions{.nonBlocking = true}) {}

bool PtyPort::WaitReadable(int timeoutMs) { return pair_.WaitReadable(timeoutMs); }

const std::vector<std::uint8_t>& PtyPort::Received() {
  // Earlier bytes are not cleared here, so the result holds them along with what has just arrived.
  pair_.ReadNow(received_);
  return received_;
}

void PtyPort::Send(const std::vector<std::uint8_t>& bytes) {
  pair_.Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Suspends output on the slave side, so that the program's bytes stop coming through until
// Unstall.
void PtyPort::Stall() {
  if (tcflow(pair_.Slave(), TCOOFF) != 0) Fail("tcflow on " + SlavePath());
}

void PtyPort::Unstall() { tcflow(pair_.Slave(), TCOON); }

bool PtyPort::HeldExclusively() const {
  int exclusive = 0;
  if (ioctl(pair_.Slave(), TIOCGEXCL, &exclusive) != 0) Fail("TIOCGEXCL on " + SlavePath());
  return exclusive != 0;
}

}  // namespace ft757::e2e
