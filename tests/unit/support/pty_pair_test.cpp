// The pseudo-terminal pair the tests and the benchmark share.

#include <fcntl.h>
#include <termios.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "support/pty_pair.h"

namespace ft757::support {
namespace {

TEST(PtyPair, TheSizeIsTheSlavesAsSetAndAsChanged) {
  PtyPair pty({.columns = 80, .rows = 25});
  // The kernel fills this in through the slave, so the test sees what a program on the terminal
  // would be told.
  winsize size{};
  ASSERT_EQ(ioctl(pty.Slave(), TIOCGWINSZ, &size), 0);
  EXPECT_EQ(size.ws_col, 80);
  EXPECT_EQ(size.ws_row, 25);
  pty.Resize(60, 20);
  ASSERT_EQ(ioctl(pty.Slave(), TIOCGWINSZ, &size), 0);
  EXPECT_EQ(size.ws_col, 60);
  EXPECT_EQ(size.ws_row, 20);
}

// What a program wrote and closed is still there to read: the pair holds its
// own slave, so the line does not hang up with the program's end.
TEST(PtyPair, BytesOfAClosedWriterStayReadable) {
  for (const bool nonBlocking : {false, true}) {
    SCOPED_TRACE(nonBlocking ? "master not blocking" : "master blocking");
    PtyPair pty({.nonBlocking = nonBlocking});
    std::vector<std::uint8_t> received;
    EXPECT_EQ(pty.ReadNow(received), 0u) << "nothing yet, and no waiting for it";
    termios raw{};
    ASSERT_EQ(tcgetattr(pty.Slave(), &raw), 0);
    // Raw mode turns off output processing. Without it the line would send \n as \r\n, and five
    // bytes would arrive instead of four.
    cfmakeraw(&raw);
    ASSERT_EQ(tcsetattr(pty.Slave(), TCSANOW, &raw), 0);
    const int writer = open(pty.SlavePath().c_str(), O_WRONLY | O_NOCTTY);
    ASSERT_GE(writer, 0);
    // The length is given because the first byte is zero, which would end a C string at once.
    ASSERT_EQ(write(writer, "\x00\r\n\xff", 4), 4);
    close(writer);
    ASSERT_TRUE(pty.WaitReadable(2000));
    EXPECT_EQ(pty.ReadNow(received), 4u);
    EXPECT_EQ(received, (std::vector<std::uint8_t>{0x00, '\r', '\n', 0xFF}));
  }
}

TEST(PtyPair, WhatIsWrittenIntoTheMasterReachesTheSlave) {
  PtyPair pty;
  termios raw{};
  ASSERT_EQ(tcgetattr(pty.Slave(), &raw), 0);
  // In raw mode read returns as soon as bytes are there. In line mode it would wait for a line
  // end, which these five bytes do not contain.
  cfmakeraw(&raw);
  ASSERT_EQ(tcsetattr(pty.Slave(), TCSANOW, &raw), 0);
  pty.Write(std::string("\x1b[A q", 5));
  char buffer[16];
  ASSERT_EQ(read(pty.Slave(), buffer, sizeof buffer), 5);
  EXPECT_EQ(std::string(buffer, 5), "\x1b[A q");
}

TEST(PtyPair, ClosingTheMasterHangsUpTheLine) {
  PtyPair pty;
  // The slave's descriptor is taken while both ends are open; after the master is closed, a write
  // to it must fail with EIO.
  const int line = pty.Slave();
  pty.CloseMaster();
  EXPECT_EQ(pty.Master(), -1);
  EXPECT_EQ(write(line, "x", 1), -1);
  EXPECT_EQ(errno, EIO);
}

}  // namespace
}  // namespace ft757::support
