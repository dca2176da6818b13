#include "pty_port.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace ft757::e2e {
namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error("pseudo-terminal: " + what + ": " + std::strerror(errno));
}

}  // namespace

PtyPort::PtyPort() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (master_ < 0) Fail("posix_openpt");
  if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
    close(master_);
    Fail("grantpt/unlockpt");
  }
  slavePath_ = ptsname(master_);
  slave_ = open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) {
    close(master_);
    Fail("open " + slavePath_);
  }
}

PtyPort::~PtyPort() {
  close(slave_);
  close(master_);
}

bool PtyPort::WaitReadable(int timeoutMs) {
  pollfd ready{master_, POLLIN, 0};
  return poll(&ready, 1, timeoutMs) > 0;
}

const std::vector<std::uint8_t>& PtyPort::Received() {
  std::uint8_t buffer[4096];
  for (;;) {
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      received_.insert(received_.end(), buffer, buffer + n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EAGAIN: nothing more for now
    }
  }
  return received_;
}

void PtyPort::Send(const std::vector<std::uint8_t>& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = write(master_, bytes.data() + sent, bytes.size() - sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      Fail("write to " + slavePath_);
    }
  }
}

void PtyPort::Stall() {
  if (tcflow(slave_, TCOOFF) != 0) Fail("tcflow on " + slavePath_);
}

void PtyPort::Unstall() { tcflow(slave_, TCOON); }

bool PtyPort::HeldExclusively() const {
  int exclusive = 0;
  if (ioctl(slave_, TIOCGEXCL, &exclusive) != 0) Fail("TIOCGEXCL on " + slavePath_);
  return exclusive != 0;
}

}  // namespace ft757::e2e
