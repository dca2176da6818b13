/*
 * Opens and unlocks a pseudo-terminal master, then moves bytes through it with poll around the
 * reads and the blocked writes. The constructor fetches the slave's path before anything else uses
 * it, as opening the slave and the error texts depend on it. The closing methods leave -1 behind,
 * so the destructor can run after either of them.
 */
#include "support/pty_pair.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace ft757::support {
namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error("pseudo-terminal: " + what + ": " + std::strerror(errno));
}

}  // namespace

PtyPair::PtyPair(PtyOptions options) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | (options.nonBlocking ? O_NONBLOCK : 0));
  if (master_ < 0) Fail("posix_openpt");
  if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
    // close may overwrite errno, which Fail puts into its message. The master is closed by hand
    // because no destructor runs when a constructor throws.
    const int error = errno;
    close(master_);
    errno = error;
    Fail("grantpt/unlockpt");
  }
  slavePath_ = ptsname(master_);
  if (options.columns > 0 && options.rows > 0) Resize(options.columns, options.rows);
  if (!options.holdSlave) return;
  slave_ = open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) {
    const int error = errno;
    close(master_);
    errno = error;
    Fail("open " + slavePath_);
  }
}

PtyPair::~PtyPair() {
  CloseSlave();
  CloseMaster();
}

void PtyPair::CloseSlave() {
  if (slave_ >= 0) close(slave_);
  slave_ = -1;
}

void PtyPair::CloseMaster() {
  if (master_ >= 0) close(master_);
  master_ = -1;
}

void PtyPair::Resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  if (ioctl(master_, TIOCSWINSZ, &size) != 0) Fail("TIOCSWINSZ on " + slavePath_);
}

std::size_t PtyPair::ReadNow(std::vector<std::uint8_t>& into) {
  std::size_t total = 0;
  std::uint8_t buffer[16384];
  // The zero timeout keeps a blocking master from stalling in read once the waiting bytes are used
  // up.
  while (WaitReadable(0)) {
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      into.insert(into.end(), buffer, buffer + n);
      total += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EAGAIN, or EIO once the slave side has hung up
    }
  }
  return total;
}

bool PtyPair::WaitReadable(int timeoutMs) const {
  pollfd ready{master_, POLLIN, 0};
  for (;;) {
    const int n = poll(&ready, 1, timeoutMs);
    if (n < 0 && errno == EINTR) continue;
    return n > 0;
  }
}

void PtyPair::Write(std::string_view bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = write(master_, bytes.data() + sent, bytes.size() - sent);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      // A full non-blocking master is waited for at most 100 ms at a time, then the write goes on
      // from `sent`, so bytes already taken are not repeated.
      pollfd ready{master_, POLLOUT, 0};
      poll(&ready, 1, 100);
    } else if (n < 0 && errno != EINTR) {
      Fail("write to " + slavePath_);
    }
  }
}

}  // namespace ft757::support
