// ft757cat --simulate in a terminal: the screen program against the radio
// inside it, with no port at all. The screen is the one a real port gives,
// cell by cell, and once the terminal is back the program tells what the
// radio received and the state it is left in.

#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "expected_screen.h"
#include "network_client.h"
#include "program_run.h"
#include "program_screens.h"
#include "tmux_session.h"

namespace ft757::e2e {
namespace {

// The lines, each without its timestamp and its runs of blanks taken as one.
std::vector<std::string> PlainLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  const std::regex stamp(R"(^\d\d:\d\d:\d\d\.\d{3}  )");
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(std::regex_replace(line, stamp, ""));
    std::string joined;
    for (std::string word; words >> word;) joined += (joined.empty() ? "" : " ") + word;
    if (!joined.empty()) lines.push_back(joined);
  }
  return lines;
}

// The pane's lines from the report's heading on.
std::vector<std::string> ReportLines(const std::string& pane) {
  return PlainLines(pane.substr(std::min(pane.size(), pane.find("What the simulated radio received:"))));
}

TEST(SimulateE2e, TheScreenProgramRunsAgainstTheRadioInsideAndTellsWhatItReceived) {
  if (!TmuxSession::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  // FT757_PORT names nothing that could be opened: none is.
  TmuxSession session({.port = "/dev/ft757-e2e-no-such-port", .arguments = {"--simulate"}});
  TmuxSession onAPort;
  for (TmuxSession* each : {&session, &onAPort}) {
    ASSERT_TRUE(EventuallyShows(*each, StartScreen(kInfo))) << each->Stderr();
    each->SendKeys({"Right", "Right", "Enter", "Down", "Enter", "Escape"});
  }
  ExpectedScreen after = StartScreen(kMode);
  WriteStatus(after, "", " USB ", "", 0x17);
  ASSERT_TRUE(EventuallyShows(onAPort, after)) << onAPort.CaptureText();
  ASSERT_TRUE(EventuallyShows(session, after)) << session.CaptureText();
  const ScreenGrid simulated = session.CaptureScreen();
  const ScreenGrid real = onAPort.CaptureScreen();
  for (int row = 1; row <= TmuxSession::kHeight; ++row) {
    for (int col = 1; col <= TmuxSession::kWidth; ++col) {
      ASSERT_EQ(Describe(simulated.At(row, col)), Describe(real.At(row, col))) << row << "," << col;
    }
  }
  // The simulated radio is told in the terminal's title alone.
  const std::string before = onAPort.PaneFormat("#{pane_title}");
  EXPECT_EQ(session.PaneFormat("#{pane_title}"), "ft757cat - simulated radio, no port (--simulate)");
  EXPECT_NE(before, session.PaneFormat("#{pane_title}"));

  for (TmuxSession* each : {&session, &onAPort}) {
    each->SendKeys({"Escape"});
    const std::optional<int> status = each->WaitForExit();
    ASSERT_TRUE(status.has_value()) << each->CaptureText();
    EXPECT_EQ(*status, 0) << each->Stderr();
  }
  EXPECT_EQ(session.Stderr(), "");
  // Given back with the terminal.
  EXPECT_EQ(session.PaneFormat("#{pane_title}"), before);
  const std::vector<std::string> report = {"What the simulated radio received:", "00 00 00 01 0C 0D MODE USB",
                                           "STATE on A: ? MHz USB; B: ? MHz ?; split ?; steps ?",
                                           "END 1 command, 0 faults"};
  EXPECT_EQ(ReportLines(session.CaptureLines()), report);
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "0");
  EXPECT_TRUE(session.PortBytes().empty());
  EXPECT_EQ(onAPort.PortBytes(), (std::vector<std::uint8_t>{0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D}));
}

// Without a terminal, for a script: the blocks' report, then the radio's.
TEST(SimulateE2e, SendGoesToTheRadioInside) {
  const ProgramRunResult run = RunProgram({.arguments = {"--simulate", "-s", "+14.2", "-s", ".5", "-s", "fm"},
                                           .port = "/dev/ft757-e2e-no-such-port"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = {
      "00 00 42 01 0a 0d FREQ 14.20000 MHz",
      "00 00 05 00 0a 0d FREQ 0.50000 MHz",
      "00 00 00 05 0c 0d MODE FM",
      "What the simulated radio received:",
      "00 00 42 01 0A 0D FREQ 14.20000 MHz",
      "00 00 05 00 0A 0D FREQ 0.50000 MHz",
      "00 00 00 05 0C 0D MODE FM",
      "STATE on A: 0.50000 MHz FM; B: ? MHz ?; split ?; steps ?",
      "END 3 commands, 0 faults",
  };
  EXPECT_EQ(PlainLines(run.out), lines);
}

// A report that cannot be written is said, as the blocks' report is; a run
// that cannot start tells of no radio.
TEST(SimulateE2e, AReportNotWrittenIsSaidAndAFailedStartReportsNothing) {
  const ProgramRunResult unread = RunProgram({.arguments = {"--simulate", "-s", "usb"}, .brokenStdout = true});
  EXPECT_EQ(unread.status, 0) << unread.err;
  EXPECT_EQ(unread.err,
            "ft757cat: the blocks went out, but their report could not be written\n"
            "ft757cat: the report of what the simulated radio received could not be written\n");

  const int taken = ListeningSocket(0);
  ASSERT_GE(taken, 0);
  const std::string port = std::to_string(PortOf(taken));
  const ProgramRunResult failed = RunProgram({.arguments = {"--simulate", "--no-screen", "--listen", port}});
  close(taken);
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "");
  EXPECT_NE(failed.err.find("cannot serve the network port on 127.0.0.1:" + port + ": Address already in use"),
            std::string::npos)
      << failed.err;
}

}  // namespace
}  // namespace ft757::e2e
