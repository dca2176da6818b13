// The real program against the simulated radio: what the radio decodes and
// the state it ends in, next to what the screen shows.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "expected_screen.h"
#include "program_screens.h"
#include "simulator_process.h"
#include "tmux_session.h"

namespace ft757::e2e {
namespace {

// The screen as captured, to compare a later one with.
ExpectedScreen Snapshot(const ScreenGrid& screen) {
  ExpectedScreen snapshot;
  for (int row = 1; row <= snapshot.height; ++row) {
    for (int col = 1; col <= snapshot.width; ++col) {
      const Cell& cell = screen.At(row, col);
      snapshot.At(row, col) = {cell.ch, PcAttr(cell)};
    }
  }
  return snapshot;
}

class SimulatorE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    radio_.emplace();
    ProgramOptions options;
    options.port = radio_->LinkPath();
    session_.emplace(options);
  }

  // Escape on the bar, then the radio is stopped; both end cleanly.
  void QuitAndStopTheRadio() {
    session_->SendKeys({"Escape"});
    const std::optional<int> status = session_->WaitForExit();
    ASSERT_TRUE(status.has_value()) << session_->CaptureText();
    EXPECT_EQ(*status, 0) << session_->Stderr();
    ASSERT_TRUE(radio_->WaitForLogLine("LINE closed")) << radio_->Output();
    const std::optional<int> radioStatus = radio_->Stop();
    ASSERT_TRUE(radioStatus.has_value()) << radio_->Output();
    EXPECT_EQ(*radioStatus, 0) << radio_->Output();
  }

  std::optional<SimulatorProcess> radio_;
  std::optional<TmuxSession> session_;
};

// Return on "Betriebsart", Down to USB, Return, Escape: each stage on screen,
// the command as the radio takes it, and the screen put back afterwards.
TEST_F(SimulatorE2e, TheRoadOfOneEvent) {
  TmuxSession& session = *session_;
  ASSERT_TRUE(EventuallyShows(session, StartScreen(kInfo))) << session.Stderr();
  session.SendKeys({"Right", "Right"});
  ASSERT_TRUE(EventuallyShows(session, StartScreen(kMode)));
  const ExpectedScreen before = Snapshot(session.CaptureScreen());

  session.SendKeys({"Enter"});
  ExpectedScreen list = StartScreen(kMode);
  DrawList(list, ModeList(), 1);
  ASSERT_TRUE(EventuallyShows(session, list));
  EXPECT_TRUE(ShowsSpots(session.CaptureScreen(), {{3, 29, "═╦", 0x1F},
                                                   {3, 54, "╦═", 0x1F},
                                                   {4, 31, "  LSB Seitenband Mod.  ", 0x70},
                                                   {12, 30, "╚═", 0x1F},
                                                   {12, 53, "═╝", 0x1F}}));

  session.SendKeys({"Down"});
  DrawList(list, ModeList(), 2);
  ASSERT_TRUE(EventuallyShows(session, list));
  EXPECT_TRUE(ShowsSpots(session.CaptureScreen(), {{4, 31, "  ", 0x17},
                                                   {4, 33, "L", 0x1F},
                                                   {4, 34, "SB Seitenband Mod.  ", 0x17},
                                                   {5, 31, "  USB Seitenband Mod.  ", 0x70}}));

  session.SendKeys({"Enter"});
  ASSERT_TRUE(radio_->WaitForLogLine("MODE")) << radio_->Output();
  WriteStatus(list, "", " USB ", "", 0x17);
  ASSERT_TRUE(EventuallyShows(session, list));
  EXPECT_TRUE(ShowsSpots(session.CaptureScreen(), {{23, 5, " QRG: ", 0x17},
                                                   {23, 11, std::string(14, ' '), 0x07},
                                                   {23, 25, " Mode: ", 0x17},
                                                   {23, 32, " USB ", 0x17}}));
  const std::vector<std::string> received = {"LINE opened", "00 00 00 01 0C 0D MODE USB"};
  EXPECT_EQ(radio_->LogLines(), received);

  // Escape: exactly the screen from before the list, with the status line,
  // and the bar still on "Betriebsart".
  session.SendKeys({"Escape"});
  ExpectedScreen after = before;
  WriteStatus(after, "", " USB ", "", 0x17);
  ASSERT_TRUE(EventuallyShows(session, after));
  EXPECT_TRUE(ShowsSpots(session.CaptureScreen(), {{2, 31, "Betriebsart", 0x70}, {3, 30, "═", 0x1F}}));

  ASSERT_NO_FATAL_FAILURE(QuitAndStopTheRadio());
  const std::vector<std::string> log = radio_->LogLines();
  const std::vector<std::string> whole = {"LINE opened", "00 00 00 01 0C 0D MODE USB", "LINE closed",
                                          "STATE on A: ? MHz USB; B: ? MHz ?; split ?; steps ?",
                                          "END 1 command, 0 faults"};
  EXPECT_EQ(log, whole);
}

// Two VFOs set up one after the other: the radio ends with each VFO's own
// frequency and mode, split on, and the status line shows the last entry.
TEST_F(SimulatorE2e, SetsUpBothVfosAndSplit) {
  TmuxSession& session = *session_;
  ExpectedScreen frame = StartScreen(kInfo);
  ASSERT_TRUE(EventuallyShows(session, frame)) << session.Stderr();

  // Each step starts and ends on the bar, with no window open.
  struct Step {
    std::vector<std::string> keys;
    std::string typed;  // a frequency typed after the keys, then Return
    int barEntry;
    std::string frequency, mode, vfo;  // the status line's texts
    int statusAttr;
    std::string logged;  // the radio's line for the command
  };
  const Step steps[] = {
      {{"F"}, "14.25", kFrequency, " 14.25", "", "", 0x5F, "00 50 42 01 0A 0D FREQ 14.25000 MHz"},
      {{"B", "Down", "Enter", "Escape"}, "", kMode, " 14.25", " USB ", "", 0x17, "00 00 00 01 0C 0D MODE USB"},
      {{"V", "Down", "Enter", "Escape"}, "", kVfo, " 14.25", "", "VFO B", 0x17, "00 00 00 01 05 0D VFO B"},
      {{"F"}, "7.05", kFrequency, " 7.05", "", "", 0x5F, "00 50 70 00 0A 0D FREQ 7.05000 MHz"},
      // Return left the mode list's starting entry alone: it opens on LSB.
      {{"B", "Enter", "Escape"}, "", kMode, " 7.05", " LSB ", "", 0x17, "00 00 00 00 0C 0D MODE LSB"},
      {{"V", "s", "Escape"}, "", kVfo, " 7.05", "", "Split", 0x17, "00 00 00 01 01 0D SPLIT on"},
  };
  std::vector<std::string> expectedLog = {"LINE opened"};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.logged);
    for (const std::string& key : step.keys) session.SendKeys({key});
    if (!step.typed.empty()) {
      session.SendText(step.typed);
      session.SendKeys({"Enter"});
    }
    DrawBar(frame, step.barEntry);
    WriteStatus(frame, step.frequency, step.mode, step.vfo, step.statusAttr);
    ASSERT_TRUE(EventuallyShows(session, frame));
    expectedLog.push_back(step.logged);
    ASSERT_TRUE(session.WaitUntil([&](const ScreenGrid&) { return radio_->LogLines() == expectedLog; }))
        << ::testing::PrintToString(radio_->LogLines());
  }
  EXPECT_TRUE(ShowsSpots(session.CaptureScreen(),
                         {{23, 5, " QRG:  7.05  ", 0x17}, {23, 25, " Mode:  LSB ", 0x17}, {23, 45, "Split", 0x17}}));

  ASSERT_NO_FATAL_FAILURE(QuitAndStopTheRadio());
  expectedLog.insert(expectedLog.end(),
                     {"LINE closed", "STATE on B: 7.05000 MHz LSB; A: 14.25000 MHz USB; split on; steps ?",
                      "END 6 commands, 0 faults"});
  EXPECT_EQ(radio_->LogLines(), expectedLog);
}

}  // namespace
}  // namespace ft757::e2e
