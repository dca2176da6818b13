// The command line of the real program: help and version without a terminal,
// usage errors, the device argument, and a start with standard descriptors
// closed or a port name full of control characters.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "program_run.h"
#include "pty_port.h"
#include "tmux_session.h"

namespace ft757::e2e {
namespace {

using namespace std::chrono_literals;

std::size_t Lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

// Long after the program has ended, what reached the port.
std::vector<std::uint8_t> AfterAWhile(PtyPort& port) {
  std::this_thread::sleep_for(100ms);
  return port.Received();
}

TEST(CommandLineE2e, HelpAndVersionNeedNoTerminalAndOpenNoPort) {
  const struct {
    std::vector<std::string> arguments;
    std::string out;  // the start of standard output
  } cases[] = {
      {{"--help"}, "Usage: ft757cat [OPTION]... [DEVICE]\n"},
      {{"-h", "--send", "usb"}, "Usage: ft757cat [OPTION]... [DEVICE]\n"},
      {{"--version"}, "ft757cat 1.0.0\n"},
      {{"-V"}, "ft757cat 1.0.0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    PtyPort byArgument;
    PtyPort byVariable;
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back(byArgument.SlavePath());
    const ProgramRunResult run = RunProgram({.arguments = arguments, .port = byVariable.SlavePath()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, c.out.size()), c.out);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(AfterAWhile(byArgument).empty());
    EXPECT_TRUE(AfterAWhile(byVariable).empty());
  }
}

TEST(CommandLineE2e, AUsageErrorIsOneLineOnStandardErrorAndStatusTwo) {
  const struct {
    std::vector<std::string> arguments;
    std::string problem;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--byte-delay", "fast"}, "--byte-delay takes a whole number of milliseconds from 0 to 500, not 'fast'"},
      {{"--trace"}, "--trace needs a file name"},
      {{"/dev/a", "/dev/b"}, "only one device can be given, not both /dev/a and /dev/b"},
      {{"--\x1b[2J"}, "unknown option --\\e[2J"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    PtyPort port;
    const ProgramRunResult run = RunProgram({.arguments = c.arguments, .port = port.SlavePath()});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "ft757cat: " + c.problem + " (see ft757cat --help)\n");
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(AfterAWhile(port).empty());
  }
}

TEST(CommandLineE2e, ThePortNameReachesTheTerminalWithItsControlCharactersEscaped) {
  const ProgramRunResult run = RunProgram({.port = "/tmp/ft757-e2e-no-such-\x1b[2J\x07\x9b" "2Jport"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot open serial port /tmp/ft757-e2e-no-such-\\e[2J\\x07\\x9b2Jport: No such file or directory"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
  EXPECT_EQ(run.err.find('\x07'), std::string::npos);
  EXPECT_EQ(run.err.find('\x9b'), std::string::npos);
  EXPECT_EQ(Lines(run.err), 2u) << run.err;  // the message and its hint
}

bool FrameDrawn(const ScreenGrid& screen) { return screen.At(21, 1).ch == "╚" && screen.At(3, 1).ch == "╠"; }

// FT757_PORT names a device that does not exist; the argument is the one used.
TEST(CommandLineE2e, TheDeviceArgumentWinsOverFt757Port) {
  if (!TmuxSession::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  PtyPort port;
  TmuxSession session({.port = "/dev/ft757-e2e-no-such-port", .arguments = {port.SlavePath()}});
  ASSERT_TRUE(session.WaitUntil(FrameDrawn)) << session.Stderr();
  session.SendKeys({"B"});
  session.SendKeys({"Enter"});
  const std::vector<std::uint8_t> lsb = {0x00, 0x00, 0x00, 0x00, 0x0C, 0x0D};
  for (auto deadline = std::chrono::steady_clock::now() + 5s;
       port.Received().size() < lsb.size() && std::chrono::steady_clock::now() < deadline;) {
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(port.Received(), lsb);
  session.SendKeys({"Escape"});
  session.SendKeys({"Escape"});
  const std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << session.CaptureText();
  EXPECT_EQ(*status, 0) << session.Stderr();
  EXPECT_TRUE(session.PortBytes().empty());
}

// Started from a terminal with standard output or input closed, the port
// must not take the free descriptor and pass for the terminal: the program
// finds no terminal there and refuses, and nothing reaches the port.
TEST(CommandLineE2e, AClosedStandardDescriptorIsNeverThePort) {
  if (!TmuxSession::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  for (const bool closeStdin : {false, true}) {
    SCOPED_TRACE(closeStdin ? "stdin closed" : "stdout closed");
    TmuxSession session({.closeStdin = closeStdin, .closeStdout = !closeStdin});
    const std::optional<int> status = session.WaitForExit();
    ASSERT_TRUE(status.has_value()) << session.CaptureText();
    EXPECT_EQ(*status, 1);
    EXPECT_NE(session.Stderr().find("standard input and output are not a terminal"), std::string::npos)
        << session.Stderr();
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(session.PortBytes().empty()) << session.PortBytes().size() << " bytes on the port";
  }
}

}  // namespace
}  // namespace ft757::e2e
