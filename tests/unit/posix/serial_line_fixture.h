#pragma once
// A pseudo-terminal standing in for the serial port, for the tests of the
// POSIX serial line.

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "support/pty_pair.h"

namespace ft757::testing {


using Bytes = std::vector<std::uint8_t>;

// Whether the terminal behind `fd` lets only root open it again (TIOCEXCL).
inline bool HeldExclusively(int fd) {
  int exclusive = 0;
  EXPECT_EQ(ioctl(fd, TIOCGEXCL, &exclusive), 0) << std::strerror(errno);
  return exclusive != 0;
}

// A pseudo-terminal whose slave stands in for the serial port. The test keeps
// a slave descriptor of its own, opened before the port is, so that it can read
// the settings back even after the port has claimed the line exclusively.
class PtyTest : public ::testing::Test {
 protected:
  // Every byte that reaches the master within the time allowed, up to `count`.
  Bytes ReadFromMaster(std::size_t count, int timeoutMs = 2000) {
    Bytes got;
    while (got.size() < count) {
      pollfd p{pty_.Master(), POLLIN, 0};
      if (poll(&p, 1, timeoutMs) <= 0) break;
      std::uint8_t buffer[4096];
      const ssize_t n = read(pty_.Master(), buffer, sizeof buffer);
      if (n <= 0) break;
      got.insert(got.end(), buffer, buffer + n);
    }
    return got;
  }

  support::PtyPair pty_;
};

}  // namespace ft757::testing
