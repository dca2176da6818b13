// Commands given on the command line, run the way a script runs them: the
// real program without a terminal, against a pseudo-terminal and against the
// simulated radio; its trace; byte pacing; and a port the screen program holds.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "arrival_watch.h"
#include "program_run.h"
#include "pty_port.h"
#include "simulator_process.h"
#include "tmux_session.h"
#include "trace_file.h"

namespace ft757::e2e {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

TEST(OneShotE2e, SendsEveryWordAndReportsEachBlockWithoutATerminal) {
  PtyPort port;
  TraceFile trace;
  const ProgramRunResult run = RunProgram(
      {.arguments = {"--send", "14.074", "-s", "USB", "--trace", trace.Path(), "-s", "vfo-b", "-s", "split-on", "-s",
                     "ham-steps", "-s", "up", port.SlavePath()},
       .port = "/dev/ft757-e2e-no-such-port"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "00 74 40 01 0a 0d  FREQ 14.07400 MHz\n"
            "00 00 00 01 0c 0d  MODE USB\n"
            "00 00 00 01 05 0d  VFO B\n"
            "00 00 00 01 01 0d  SPLIT on\n"
            "00 00 00 01 0d 0d  STEP-RULE Amateurband\n"
            "00 00 00 00 07 0d  UP\n");
  const Bytes expected = {0x00, 0x74, 0x40, 0x01, 0x0A, 0x0D, 0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D,
                          0x00, 0x00, 0x00, 0x01, 0x05, 0x0D, 0x00, 0x00, 0x00, 0x01, 0x01, 0x0D,
                          0x00, 0x00, 0x00, 0x01, 0x0D, 0x0D, 0x00, 0x00, 0x00, 0x00, 0x07, 0x0D};
  EXPECT_EQ(port.ReceivedOnce(expected.size()), expected);
  const std::string device = port.SlavePath();
  const std::vector<std::string> lines = {
      device + "  00 74 40 01 0a 0d  FREQ 14.07400 MHz", device + "  00 00 00 01 0c 0d  MODE USB",
      device + "  00 00 00 01 05 0d  VFO B",              device + "  00 00 00 01 01 0d  SPLIT on",
      device + "  00 00 00 01 0d 0d  STEP-RULE Amateurband", device + "  00 00 00 00 07 0d  UP",
  };
  EXPECT_EQ(trace.Lines(), lines);
}

// One word that is no command, after valid ones: nothing at all is sent.
TEST(OneShotE2e, AnInvalidWordSendsNothing) {
  PtyPort port;
  const ProgramRunResult run =
      RunProgram({.arguments = {"-s", "usb", "-s", "14.25", "-s", "14.25abc"}, .port = port.SlavePath()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "ft757cat: --send '14.25abc': not a frequency in MHz: digits, a decimal point and digits, nothing else "
            "(e.g. 14.074) (see ft757cat --help)\n");
  EXPECT_EQ(run.out, "");
  std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(port.Received().empty());
}

TEST(OneShotE2e, APortThatCannotBeOpenedIsNamedWithTheBlocksNotSent) {
  TraceFile trace;
  const std::string device = "/dev/ft757-e2e-no-such-port";
  const ProgramRunResult run = RunProgram({.arguments = {"-s", "lsb", "-s", "down", "--trace", trace.Path(), device}});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "ft757cat: cannot open serial port " + device +
                ": No such file or directory\n"
                "is the adapter plugged in? ft757cat --list-ports lists the serial ports there are\n"
                "ft757cat: not sent: 00 00 00 00 0c 0d  MODE LSB\n"
                "ft757cat: not sent: 00 00 00 00 08 0d  DOWN\n");
  EXPECT_EQ(run.out, "");
  const std::string notSent = "  not sent: cannot open serial port " + device + ": No such file or directory";
  const std::vector<std::string> lines = {device + "  00 00 00 00 0c 0d  MODE LSB" + notSent,
                                          device + "  00 00 00 00 08 0d  DOWN" + notSent};
  EXPECT_EQ(trace.Lines(), lines);
}

TEST(OneShotE2e, TheSimulatedRadioTakesTheBlocks) {
  SimulatorProcess radio;
  const ProgramRunResult run = RunProgram({.arguments = {"-s", "7.05", "-s", "cw-n", "-s", "all-steps", "-s", "down",
                                                         radio.LinkPath()}});
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(radio.WaitForLogLine("LINE closed")) << radio.Output();
  const std::vector<std::string> received = {"LINE opened",
                                             "00 50 70 00 0A 0D FREQ 7.05000 MHz",
                                             "00 00 00 03 0C 0D MODE CW-N",
                                             "00 00 00 00 0D 0D STEP-RULE Gesamt",
                                             "00 00 00 00 08 0D DOWN -> 6.55000 MHz",
                                             "LINE closed"};
  EXPECT_EQ(radio.LogLines(), received);
  const std::optional<int> status = radio.Stop();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0) << radio.Output();
}

// With a byte delay the block's six bytes come one by one, spread over at
// least five pauses. The watcher wakes a little after each byte has come, so
// it may see the first one later than it came: 10 ms are allowed for that.
TEST(OneShotE2e, AByteDelaySpreadsTheBlockOverThePauses) {
  PtyPort port;
  ArrivalWatch watch(port, 6);
  const ProgramRunResult run =
      RunProgram({.arguments = {"--byte-delay", "40", "-s", "usb", port.SlavePath()}});
  const auto& arrivals = watch.Stop();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(port.Received(), (Bytes{0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D}));
  ASSERT_EQ(arrivals.size(), 6u);
  EXPECT_GE(arrivals.back() - arrivals.front(), 200ms - 10ms);
}

// A signal that comes while a paced block is going out ends the run once
// that block is whole: it is reported and traced as sent, the next one named
// and traced as not sent, and the status is the signal's. The port's claim
// is given up, so that the next program can open the line. The signal comes
// with the block's first byte; the five pauses after it leave the test a
// wide margin to send it before the block is through.
TEST(OneShotE2e, ASignalEndsTheRunOnlyAfterTheBlockGoingOut) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(signal);
    PtyPort port;
    TraceFile trace;
    const ProgramRunResult run =
        RunProgram({.arguments = {"--byte-delay", "150", "--trace", trace.Path(), "-s", "up", "-s", "fm",
                                  port.SlavePath()},
                    .signal = signal,
                    .signalWhen = [&] { return !port.Received().empty(); }});
    EXPECT_EQ(run.status, 128 + signal) << run.err;
    EXPECT_EQ(port.ReceivedOnce(6), (Bytes{0x00, 0x00, 0x00, 0x00, 0x07, 0x0D}));
    EXPECT_EQ(run.out, "00 00 00 00 07 0d  UP\n");
    EXPECT_EQ(run.err, "ft757cat: not sent: 00 00 00 05 0c 0d  MODE FM\n");
    const std::vector<std::string> lines = {
        port.SlavePath() + "  00 00 00 00 07 0d  UP",
        port.SlavePath() + "  00 00 00 05 0c 0d  MODE FM  not sent: the program was ended by signal " +
            std::to_string(signal)};
    EXPECT_EQ(trace.Lines(), lines);
    EXPECT_FALSE(port.HeldExclusively());
  }
}

// Started from a terminal, a one-shot run leaves the screen alone: its lines
// appear where the shell's output goes, on the port FT757_PORT names.
TEST(OneShotE2e, FromATerminalItPrintsItsLinesAndTakesNoScreen) {
  if (!TmuxSession::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession session({.arguments = {"--send", "am", "--send", "1.805"}});
  const std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << session.CaptureText();
  EXPECT_EQ(*status, 0) << session.Stderr();
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "0");
  const std::string pane = session.CaptureText();
  EXPECT_EQ(pane.substr(0, pane.find("\n\n")),
            "00 00 00 04 0c 0d  MODE AM\n"
            "00 05 18 00 0a 0d  FREQ 1.80500 MHz");
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(session.PortBytes(), (Bytes{0x00, 0x00, 0x00, 0x04, 0x0C, 0x0D, 0x00, 0x05, 0x18, 0x00, 0x0A, 0x0D}));
}

// The screen program holds its port: a one-shot run on it is refused, named,
// and sends nothing; the screen program's own commands still go out.
TEST(OneShotE2e, APortTheScreenProgramHoldsIsRefused) {
  if (!TmuxSession::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  TraceFile trace;
  TmuxSession session({.arguments = {"--trace", trace.Path()}});
  ASSERT_TRUE(session.WaitUntil([](const ScreenGrid& s) { return s.At(21, 1).ch == "╚"; })) << session.Stderr();

  const ProgramRunResult run = RunProgram({.arguments = {"-s", "usb", session.PortPath()}});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot open serial port " + session.PortPath() + ": Device or resource busy\n"
                         "the port is in use by ft757cat (PID "),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("not sent: 00 00 00 01 0c 0d  MODE USB"), std::string::npos) << run.err;

  // The screen program's trace has its own block, and nothing of the refused run.
  session.SendKeys({"B"});
  session.SendKeys({"Enter"});
  session.SendKeys({"Escape"});
  session.SendKeys({"Escape"});
  const std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << session.CaptureText();
  EXPECT_EQ(*status, 0) << session.Stderr();
  EXPECT_EQ(session.PortBytes(), (Bytes{0x00, 0x00, 0x00, 0x00, 0x0C, 0x0D}));
  const std::vector<std::string> lines = {session.PortPath() + "  keys  00 00 00 00 0c 0d  MODE LSB"};
  EXPECT_EQ(trace.Lines(), lines);
}

// A screen session with a trace: a block the stuck line did not take is in
// the trace as not sent, with the reason, between the blocks that went out.
TEST(OneShotE2e, TheTraceOfAScreenSessionHasTheBlockThatFailed) {
  if (!TmuxSession::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  PtyPort port;
  TraceFile trace;
  TmuxSession session({.arguments = {"--trace=" + trace.Path(), port.SlavePath()}});
  auto shows = [&](const std::string& text) {
    return session.WaitUntil([&](const ScreenGrid& screen) { return screen.Text().find(text) != std::string::npos; },
                             10s);
  };
  ASSERT_TRUE(shows("Betriebsart")) << session.Stderr();
  session.SendKeys({"B"});
  session.SendKeys({"Enter"});  // LSB
  ASSERT_EQ(port.ReceivedOnce(6).size(), 6u);
  port.Stall();
  session.SendKeys({"Down"});
  session.SendKeys({"Enter"});  // USB, which the line does not take
  ASSERT_TRUE(shows("Der Befehl konnte nicht gesendet werden.")) << session.CaptureText();
  port.Unstall();
  session.SendKeys({"x"});
  session.SendKeys({"F"});  // FM, on the port opened afresh
  ASSERT_EQ(port.ReceivedOnce(12).size(), 12u);
  session.SendKeys({"Escape"});
  session.SendKeys({"Escape"});
  const std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << session.CaptureText();
  EXPECT_EQ(*status, 0) << session.Stderr();
  EXPECT_EQ(port.Received(), (Bytes{0x00, 0x00, 0x00, 0x00, 0x0C, 0x0D, 0x00, 0x00, 0x00, 0x05, 0x0C, 0x0D}));
  const std::string device = port.SlavePath();
  const std::vector<std::string> lines = {
      device + "  keys  00 00 00 00 0c 0d  MODE LSB",
      device + "  keys  00 00 00 01 0c 0d  MODE USB  not sent: Connection timed out",
      device + "  keys  00 00 00 05 0c 0d  MODE FM",
  };
  EXPECT_EQ(trace.Lines(), lines);
}

}  // namespace
}  // namespace ft757::e2e
