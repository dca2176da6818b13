// The menu bar, the information screen and the pull-down lists of the real
// program in a real terminal, driven by keys alone.

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

#include <cstdint>
#include <vector>

#include "expected_screen.h"
#include "program_screens.h"
#include "tmux_session.h"

namespace ft757::e2e {
namespace {

class MenusE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  }
};

ExpectedScreen WithList(ExpectedScreen screen, int barEntry, const ListLook& list, int highlighted) {
  DrawBar(screen, barEntry);
  DrawList(screen, list, highlighted);
  return screen;
}

ExpectedScreen OnBar(ExpectedScreen screen, int barEntry) {
  DrawBar(screen, barEntry);
  return screen;
}

// The program has ended and left the terminal as it found it.
void ExpectCleanEnd(TmuxSession& session) {
  const std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "still running; pane:\n" << session.CaptureText();
  EXPECT_EQ(*status, 0) << session.Stderr();
  EXPECT_TRUE(session.WaitUntil([](const ScreenGrid& screen) {
    for (const Cell& cell : screen.cells) {
      if (cell.ch != " ") return false;
    }
    return true;
  })) << session.CaptureText();
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "0");
  EXPECT_EQ(session.PaneFormat("#{cursor_flag}"), "1");
  EXPECT_EQ(session.Stderr(), "");
  EXPECT_TRUE(session.PortBytes().empty()) << HexBytes(session.PortBytes());
}

TEST_F(MenusE2e, WalksTheInfoScreenAndEveryListThenEscapeQuits) {
  TmuxSession session;

  // Start: the bar on "Info", the hint line where the main loop puts it.
  const ExpectedScreen start = StartScreen(kInfo);
  ASSERT_TRUE(EventuallyShows(session, start)) << session.Stderr();
  EXPECT_TRUE(ShowsSpots(session.CaptureScreen(),
                         {{2, 7, "Info", 0x70},
                          {2, 17, "F", 0x1F},
                          {2, 18, "requenz", 0x17},
                          {2, 31, "B", 0x1F},
                          {2, 32, "etriebsart", 0x17},
                          {2, 48, "V", 0x1F},
                          {2, 49, "FO A/B", 0x17},
                          {2, 61, "U", 0x1F},
                          {2, 62, "P/DOWN", 0x17},
                          {2, 74, "Q", 0x1F},
                          {2, 75, "uit", 0x17},
                          {25, 1, std::string(17, ' '), 0x70},
                          {25, 18, "Coursortasten wählen - Return aktiviert", 0x70},
                          {25, 57, std::string(24, ' '), 0x70}}));

  // Return on "Info": the information window over the frame, the prompt below.
  session.SendKeys({"Enter"});
  ExpectedScreen info = start;
  DrawInfoWindow(info);
  DrawKeyPrompt(info);
  ASSERT_TRUE(EventuallyShows(session, info));
  EXPECT_TRUE(ShowsSpots(session.CaptureScreen(),
                         {{8, 38, "═ INFO ═", 0x5F},
                          {10, 33, "CAT für FT-757 GXII", 0x5F},
                          {11, 17, "Dies Programm dient zur Steuerung eines FT-757 GXII", 0x5F},
                          {12, 20, "mit einem PC über die serielle Schnittstelle.", 0x5F},
                          {14, 25, "Geschrieben von R. Varno, Juli 1991", 0x5F},
                          {17, 8, "╚", 0x5F},
                          {17, 75, "╝", 0x5F},
                          {9, 6, "  ", 0x00},
                          {18, 6, std::string(68, ' '), 0x00},
                          {18, 74, "  ", 0x17},
                          {25, 13, " ", 0x70},
                          {25, 14, std::string(13, ' ') + "Weiter mit einer Taste" + std::string(18, ' '), 0x7E},
                          {25, 67, " ", 0x70}}));

  // Any key: the window goes, the frame is back, the hint stands centred.
  session.SendKeys({"x"});
  ExpectedScreen afterInfo = start;
  DrawCentredHint(afterInfo);
  ASSERT_TRUE(EventuallyShows(session, afterInfo));
  EXPECT_TRUE(ShowsSpots(session.CaptureScreen(), {{25, 13, " ", 0x70},
                                                   {25, 14, std::string(7, ' '), 0x7E},
                                                   {25, 21, "Coursortasten wählen - Return aktiviert", 0x70},
                                                   {25, 60, std::string(7, ' '), 0x7E},
                                                   {25, 67, " ", 0x70}}));

  // Right, Right: the bar on "Betriebsart"; Down opens its list.
  session.SendKeys({"Right", "Right"});
  ASSERT_TRUE(EventuallyShows(session, OnBar(afterInfo, kMode)));
  session.SendKeys({"Down"});
  ASSERT_TRUE(EventuallyShows(session, WithList(afterInfo, kMode, ModeList(), 1)));
  EXPECT_TRUE(ShowsSpots(session.CaptureScreen(),
                         {{3, 29, "═╦", 0x1F},
                          {3, 54, "╦═", 0x1F},
                          {4, 31, "  LSB Seitenband Mod.  ", 0x70},
                          {5, 33, "U", 0x1F},
                          {5, 34, "SB Seitenband Mod.", 0x17},
                          {6, 31, std::string(23, ' '), 0x17},
                          {8, 33, "N", 0x1F},
                          {8, 34, "-CW  CW  600 Hz  ", 0x17},
                          {12, 30, "╚", 0x1F},
                          {12, 54, "╝", 0x1F},
                          {4, 28, "  ", 0x08},
                          {13, 28, std::string(25, ' '), 0x08},
                          {13, 53, "  ", 0x17}}));

  // Left: to "Frequenz", which has no list, so the bar waits there; Right
  // from there opens the "Betriebsart" list again at once.
  session.SendKeys({"Left"});
  ASSERT_TRUE(EventuallyShows(session, OnBar(afterInfo, kFrequency)));
  session.SendKeys({"Right"});
  ASSERT_TRUE(EventuallyShows(session, WithList(afterInfo, kMode, ModeList(), 1)));

  // Right from the list: the VFO list opens without another key.
  session.SendKeys({"Right"});
  ASSERT_TRUE(EventuallyShows(session, WithList(afterInfo, kVfo, VfoList(), 1)));
  EXPECT_TRUE(ShowsSpots(session.CaptureScreen(), {{3, 42, "═╦", 0x1F},
                                                   {3, 60, "╦═", 0x1F},
                                                   {4, 44, "    A - VFO     ", 0x70},
                                                   {5, 48, "B", 0x1F},
                                                   {6, 47, "S", 0x1F},
                                                   {6, 48, "plit A/B ", 0x17},
                                                   {7, 43, "╚", 0x1F},
                                                   {7, 60, "╝", 0x1F}}));

  // Right: the UP/DOWN list, then Right again: the bar on "Quit", waiting.
  session.SendKeys({"Right"});
  ASSERT_TRUE(EventuallyShows(session, WithList(afterInfo, kStep, StepList(), 1)));
  EXPECT_TRUE(ShowsSpots(session.CaptureScreen(), {{3, 56, "═╦", 0x1F},
                                                   {3, 72, "╦═", 0x1F},
                                                   {4, 58, " Amateurband  ", 0x70},
                                                   {7, 59, "D", 0x1F},
                                                   {7, 60, "OWN         ", 0x17},
                                                   {8, 57, "╚", 0x1F},
                                                   {8, 72, "╝", 0x1F}}));
  session.SendKeys({"Right"});
  ASSERT_TRUE(EventuallyShows(session, OnBar(afterInfo, kQuit)));
  EXPECT_TRUE(ShowsSpots(session.CaptureScreen(), {{2, 74, "Quit", 0x70}}));

  // A list left sideways keeps the bar opening lists: Left opens UP/DOWN at
  // once. Escape closes the list and puts the bar back to waiting, so the
  // next Left only moves the highlight.
  session.SendKeys({"Left"});
  ASSERT_TRUE(EventuallyShows(session, WithList(afterInfo, kStep, StepList(), 1)));
  session.SendKeys({"Escape"});
  ASSERT_TRUE(EventuallyShows(session, OnBar(afterInfo, kStep)));
  session.SendKeys({"Left"});
  ASSERT_TRUE(EventuallyShows(session, OnBar(afterInfo, kVfo)));

  // Escape on the bar ends the program.
  session.SendKeys({"Escape"});
  ExpectCleanEnd(session);
}

// Whatever key ends the information screen's wait is used up by it: Escape
// does not quit, Return does not open the screen again, "Q" does not choose
// "Quit", and a key typed ahead closes the window at once.
TEST_F(MenusE2e, AnyKeyEndsTheInformationScreenAndDoesNothingElse) {
  TmuxSession session;
  ExpectedScreen afterInfo = StartScreen(kInfo);
  DrawCentredHint(afterInfo);
  ExpectedScreen info = StartScreen(kInfo);
  DrawInfoWindow(info);
  DrawKeyPrompt(info);
  ASSERT_TRUE(EventuallyShows(session, StartScreen(kInfo)));

  for (const char* key : {"Escape", "Enter", "q", "Down", "F1", "Home", "M-q", "M-Up", "C-s"}) {
    SCOPED_TRACE(key);
    session.SendKeys({"Enter"});
    ASSERT_TRUE(EventuallyShows(session, info));
    session.SendKeys({key});
    ASSERT_TRUE(EventuallyShows(session, afterInfo));
  }
  // Return and the key that ends the wait typed in one go.
  session.SendKeys({"Enter", "Q"});
  ASSERT_TRUE(EventuallyShows(session, afterInfo));

  // Still running, still on "Info": End goes to "Quit", Return quits.
  session.SendKeys({"End"});
  ASSERT_TRUE(EventuallyShows(session, OnBar(afterInfo, kQuit)));
  session.SendKeys({"Enter"});
  ExpectCleanEnd(session);
}

// Terminals send Alt+F as Escape and "f" in one go: one key, which the bar,
// the lists and the frequency line ignore. As Escape it would end the program
// on the bar, close a list and clear the line.
TEST_F(MenusE2e, AnAltKeyIsOneKeyThatTheBarTheListsAndTheLineIgnore) {
  TmuxSession session;
  ASSERT_TRUE(EventuallyShows(session, StartScreen(kInfo)));
  for (const char* key : {"M-f", "M-x", "M-b", "M-Enter", "M-Up", "M-Home", "M-Down"}) session.SendKeys({key});
  session.SendKeys({"Right"});
  ASSERT_TRUE(EventuallyShows(session, StartScreen(kFrequency)));
  EXPECT_TRUE(session.ProgramPid().has_value());

  session.SendKeys({"Enter"});
  session.SendText("14.2");
  for (const char* key : {"M-x", "M-Left", "M-BSpace"}) session.SendKeys({key});
  session.SendText("5");
  ExpectedScreen dialog = StartScreen(kFrequency);
  DrawFrequencyDialog(dialog, "14.25");
  ASSERT_TRUE(EventuallyShows(session, dialog));
  session.SendKeys({"Enter"});
  const std::vector<std::uint8_t> frequency = {0x00, 0x50, 0x42, 0x01, 0x0A, 0x0D};
  ASSERT_TRUE(PortReceived(session, frequency));

  session.SendKeys({"B"});
  for (const char* key : {"M-u", "M-Right", "M-Enter"}) session.SendKeys({key});
  session.SendKeys({"Down"});
  ExpectedScreen list = StartScreen(kMode);
  WriteStatus(list, " 14.25", "", "", 0x5F);
  DrawList(list, ModeList(), 2);
  ASSERT_TRUE(EventuallyShows(session, list));

  session.SendKeys({"Escape"});
  session.SendKeys({"Escape"});
  const std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << session.CaptureText();
  EXPECT_EQ(*status, 0) << session.Stderr();
  EXPECT_EQ(HexBytes(session.PortBytes()), HexBytes(frequency));
}

}  // namespace
}  // namespace ft757::e2e
