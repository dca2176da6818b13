// What the network port alone says when it starts and when it stops.

#include <csignal>

#include <gtest/gtest.h>

#include "run/service_lines.h"

namespace ft757::run {
namespace {

// ServingLine joins each address list the same way: two entries take "and", three take a comma
// before the last "and". A delay of 0 is left out, while 20 adds "20 ms after each byte" inside
// the parentheses. The device "simulated-radio" is worded differently and loses the serial
// settings. The newline in a device name comes out as the characters \x0a, so the message stays on
// one line.
TEST(ServiceLines, TheStartNamesTheAddressesTheDeviceAndTheLine) {
  const struct {
    std::vector<std::string> addresses;
    std::vector<std::string> xmlRpcAddresses;
    std::string device;
    int byteDelayMs;
    std::string line;
  } cases[] = {
      {{"127.0.0.1:4532"}, {}, "/dev/ttyUSB0", 0, "serving 127.0.0.1:4532 for /dev/ttyUSB0 (4800 8N2)"},
      {{"127.0.0.1:4532", "[::1]:4532"}, {}, "/dev/ttyUSB0", 0,
       "serving 127.0.0.1:4532 and [::1]:4532 for /dev/ttyUSB0 (4800 8N2)"},
      {{"0.0.0.0:4532", "[::]:4532", "[::1]:4533"}, {}, "/dev/ttyS0", 20,
       "serving 0.0.0.0:4532, [::]:4532 and [::1]:4533 for /dev/ttyS0 (4800 8N2, 20 ms after each byte)"},
      {{"127.0.0.1:4532"}, {}, "simulated-radio", 0, "serving 127.0.0.1:4532 for the simulated radio"},
      {{"127.0.0.1:4532"}, {}, "/dev/tty\nUSB0", 0, "serving 127.0.0.1:4532 for /dev/tty\\x0aUSB0 (4800 8N2)"},
      // The XML-RPC port's addresses after the line protocol's, or alone.
      {{"127.0.0.1:4532"}, {"127.0.0.1:12345", "[::1]:12345"}, "/dev/ttyUSB0", 0,
       "serving 127.0.0.1:4532, XML-RPC on 127.0.0.1:12345 and [::1]:12345 for /dev/ttyUSB0 (4800 8N2)"},
      {{}, {"127.0.0.1:12345"}, "/dev/ttyUSB0", 0, "serving XML-RPC on 127.0.0.1:12345 for /dev/ttyUSB0 (4800 8N2)"},
  };
  for (const auto& c : cases) EXPECT_EQ(ServingLine(c.addresses, c.xmlRpcAddresses, c.device, c.byteDelayMs), c.line);
}

TEST(ServiceLines, TheStopSaysWhyAndTheStatusFollows) {
  EXPECT_EQ(StoppedLine(SIGTERM), "stopped by SIGTERM (systemctl stop, or kill)");
  EXPECT_EQ(StoppedLine(SIGINT), "stopped by SIGINT (Ctrl-C)");
  // Both ordinary ways to stop the program end with 0, so whoever started it sees success rather
  // than a failure.
  EXPECT_EQ(StatusOfEndingSignal(SIGTERM), 0);
  EXPECT_EQ(StatusOfEndingSignal(SIGINT), 0);
#ifdef SIGHUP
  EXPECT_EQ(StoppedLine(SIGHUP), "stopped by SIGHUP (the terminal hung up)");
  EXPECT_EQ(StoppedLine(SIGQUIT), "stopped by SIGQUIT (Ctrl-\\)");
  // The shell convention for a run ended by a signal: SIGHUP is 1 and gives 129, SIGQUIT is 3 and
  // gives 131.
  EXPECT_EQ(StatusOfEndingSignal(SIGHUP), 128 + SIGHUP);
  EXPECT_EQ(StatusOfEndingSignal(SIGQUIT), 128 + SIGQUIT);
#else
  // A console closed ends the run as a hang-up would.
  EXPECT_EQ(StoppedLine(1), "stopped: the console was closed, or the user logged off");
  // The same 128 + 1 that a hang-up gives where SIGHUP exists.
  EXPECT_EQ(StatusOfEndingSignal(1), 129);
#endif
}

}  // namespace
}  // namespace ft757::run
