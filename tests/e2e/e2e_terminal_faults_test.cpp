// The real program on terminals that give trouble: an input that hangs up,
// terminal types it cannot use, and terminals without UTF-8 or without
// colours.


#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "expected_screen.h"
#include "program_screens.h"
#include "pty_port.h"
#include "terminal_faults.h"
#include "tmux_session.h"

namespace ft757::e2e {
namespace {

using namespace std::chrono_literals;

// The program's input hangs up while its screen stays: it ends with a
// message, and the screen is given back.
TEST_F(TerminalFaults, InputHangingUpEndsWithAMessageAndTheScreenRestored) {
  std::optional<PtyPort> input;
  input.emplace();
  TmuxSession session(ProgramOptions{.port = "", .environment = {}, .input = input->SlavePath()});
  ASSERT_TRUE(EventuallyShows(session, StartScreen())) << session.Stderr();
  input.reset();

  const std::optional<int> ended = session.WaitForExit();
  ASSERT_TRUE(ended.has_value()) << session.CaptureText();
  EXPECT_EQ(*ended, 1);
  EXPECT_EQ(session.Stderr(), "ft757cat: the terminal has gone away\n");
  EXPECT_TRUE(session.WaitUntil(Blank)) << session.CaptureText();
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "0");
  EXPECT_EQ(session.PaneFormat("#{cursor_flag}"), "1");
}

// A terminal the program cannot work with: a message and status 1, and not a
// single byte drawn (the cursor has not moved from the top left).
struct Unusable {
  const char* name;
  std::vector<std::pair<std::string, std::string>> environment;
  std::vector<std::string> unset;
  const char* says;
};

void PrintTo(const Unusable& terminal, std::ostream* out) { *out << terminal.name; }

class UnusableTest : public TerminalFaults, public ::testing::WithParamInterface<Unusable> {};

TEST_P(UnusableTest, EndsWithAMessageBeforeDrawingAnything) {
  const Unusable& terminal = GetParam();
  TmuxSession session(ProgramOptions{.port = "", .environment = terminal.environment, .unset = terminal.unset});
  const std::optional<int> ended = session.WaitForExit();
  ASSERT_TRUE(ended.has_value()) << session.CaptureText();
  EXPECT_EQ(*ended, 1);
  const std::string message = session.Stderr();
  EXPECT_NE(message.find(terminal.says), std::string::npos) << message;
  EXPECT_NE(message.find("set TERM to your terminal's type"), std::string::npos) << message;
  EXPECT_TRUE(Blank(session.CaptureScreen())) << session.CaptureText();
  EXPECT_EQ(session.PaneFormat("#{cursor_x},#{cursor_y}"), "0,0");
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "0");
  EXPECT_TRUE(session.PortBytes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, UnusableTest,
    ::testing::Values(Unusable{"Dumb", {{"TERM", "dumb"}}, {}, "\"dumb\" (TERM) cannot place the cursor"},
                      Unusable{"Unknown", {{"TERM", "nosuchterm"}}, {}, "\"nosuchterm\" (TERM) is unknown here"},
                      Unusable{"TooLongToLookUp", {{"TERM", std::string(1000, 'x')}}, {}, "x\" (TERM) is unknown here"},
                      Unusable{"Unset", {}, {"TERM"}, "TERM is not set"}),
    [](const ::testing::TestParamInfo<Unusable>& info) { return std::string(info.param.name); });

// Without UTF-8 the boxes come in the terminal's line-drawing set (double
// lines as single ones) and the German letters lose their dots; never a
// byte of UTF-8 read as Latin-1.
ExpectedScreen WithoutUtf8(ExpectedScreen screen) {
  static const std::pair<std::string_view, std::string_view> kPlain[] = {
      {"╔", "┌"}, {"╗", "┐"}, {"╚", "└"}, {"╝", "┘"}, {"╠", "├"}, {"╣", "┤"},
      {"╦", "┬"}, {"═", "─"}, {"║", "│"}, {"ä", "a"}, {"ö", "o"}, {"ü", "u"},
  };
  for (ExpectedCell& cell : screen.cells) {
    for (const auto& [from, to] : kPlain) {
      if (cell.ch == from) cell.ch = to;
    }
  }
  return screen;
}

// Cell by cell, but where `erasing` the blanks only by their characters: on
// a terminal that erases in the background colour (the Linux console) the
// runs of blanks are erased, and tmux does not report the colour of erased
// cells.
::testing::AssertionResult ShowsCells(const ScreenGrid& got, const ExpectedScreen& want, bool erasing) {
  ExpectedScreen seen = want;
  for (int row = 1; row <= want.height; ++row) {
    for (int col = 1; col <= want.width; ++col) {
      ExpectedCell& cell = seen.At(row, col);
      if (erasing && cell.ch == " ") cell.attr = PcAttr(got.At(row, col));
    }
  }
  return ScreenIs(got, seen);
}

struct Charset {
  const char* name;
  std::vector<std::pair<std::string, std::string>> environment;
  bool utf8;
  bool erasing;  // the Linux console erases runs of blanks
};

void PrintTo(const Charset& charset, std::ostream* out) { *out << charset.name; }

class CharsetTest : public TerminalFaults, public ::testing::WithParamInterface<Charset> {};

TEST_P(CharsetTest, FrameAndLettersStayLegible) {
  const Charset& charset = GetParam();
  TmuxSession session(ProgramOptions{.port = "", .environment = charset.environment});
  ExpectedScreen want = StartScreen(kMode);
  DrawList(want, ModeList(), 1);
  if (!charset.utf8) want = WithoutUtf8(want);
  ASSERT_TRUE(session.WaitUntil(HintLineShown)) << session.CaptureText();
  session.SendKeys({"B"});
  EXPECT_TRUE(Eventually(session, [&](const ScreenGrid& got) { return ShowsCells(got, want, charset.erasing); }))
      << session.Stderr();
  const std::string text = session.CaptureText();
  for (const char* mojibake : {"Ã", "â", "Â", "\xEF\xBF\xBD"}) {
    EXPECT_EQ(text.find(mojibake), std::string::npos) << mojibake << " in\n" << text;
  }
  session.SendKeys({"Escape", "Escape"});
  ExpectEndedLikeQuitting(session, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, CharsetTest,
    ::testing::Values(Charset{"LcAllC", {{"LC_ALL", "C"}}, false, false},
                      Charset{"LangC", {{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANG", "C"}}, false, false},
                      Charset{"LinuxConsole", {{"TERM", "linux"}}, true, true},
                      Charset{"LinuxConsoleLcAllC", {{"TERM", "linux"}, {"LC_ALL", "C"}}, false, true}),
    [](const ::testing::TestParamInfo<Charset>& info) { return std::string(info.param.name); });

TEST_F(TerminalFaults, EightColoursShowTheBrightForegroundsInBold) {
  TmuxSession session(ProgramOptions{.port = "", .environment = {{"TERM", "screen"}}});
  ASSERT_TRUE(EventuallyShows(session, StartScreen()));
  struct Case {
    const char* what;
    int row, col;
    int fg, bg;
    bool bold;
  };
  const Case cases[] = {
      {"frame, white on blue", 1, 1, 7, 4, true},
      {"hot key, white on blue", 2, 17, 7, 4, true},
      {"entry, light grey on blue", 2, 18, 7, 4, false},
      {"hint, black on light grey", 25, 18, 0, 7, false},
  };
  const ScreenGrid screen = session.CaptureScreen();
  for (const Case& c : cases) {
    const Cell& cell = screen.At(c.row, c.col);
    EXPECT_EQ(cell.fg, c.fg) << c.what << ": " << Describe(cell);
    EXPECT_EQ(cell.bg, c.bg) << c.what << ": " << Describe(cell);
    EXPECT_EQ(cell.bold, c.bold) << c.what << ": " << Describe(cell);
  }
}

// How the monochrome adapter shows an attribute: a light background in
// reverse video, the intensity bit in bold, black on black not at all.
::testing::AssertionResult MonochromeScreenIs(const ScreenGrid& got, const ExpectedScreen& want) {
  std::string wrong;
  int count = 0;
  for (int row = 1; row <= want.height; ++row) {
    for (int col = 1; col <= want.width; ++col) {
      const ExpectedCell& w = want.At(row, col);
      const int fg = w.attr & 0x0F;
      const int bg = (w.attr >> 4) & 0x07;
      const bool invisible = (fg & 7) == 0 && bg == 0;
      const std::string ch = invisible ? " " : w.ch;
      const bool bold = !invisible && (fg & 8) != 0;
      const bool reverse = !invisible && bg == 7;
      const Cell& g = got.At(row, col);
      if (g.ch == ch && g.fg == kDefaultColour && g.bg == kDefaultColour && g.bold == bold && g.reverse == reverse) {
        continue;
      }
      if (++count <= 12) {
        wrong += "row " + std::to_string(row) + " col " + std::to_string(col) + ": want '" + ch + "'" +
                 (bold ? " bold" : "") + (reverse ? " reverse" : "") + ", got " + Describe(g) + "\n";
      }
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << count << " cells differ:\n" << wrong << "pane:\n" << got.Text();
}

class MonochromeTest : public TerminalFaults, public ::testing::WithParamInterface<const char*> {};

TEST_P(MonochromeTest, TheModeListInTheMonochromeLook) {
  TmuxSession session(ProgramOptions{.port = "", .environment = {{"TERM", GetParam()}}});
  ExpectedScreen want = StartScreen(kMode);
  DrawList(want, ModeList(), 1);
  ASSERT_TRUE(session.WaitUntil(HintLineShown)) << session.CaptureText();
  session.SendKeys({"B"});
  EXPECT_TRUE(Eventually(session, [&](const ScreenGrid& got) { return MonochromeScreenIs(got, want); }));
  // The separator rows are blank and plain.
  const ScreenGrid screen = session.CaptureScreen();
  for (int entry : {3, 6}) {
    const int row = ListRow(ModeList(), entry);
    for (int col = 31; col <= 53; ++col) {
      const Cell& cell = screen.At(row, col);
      EXPECT_TRUE(cell.ch == " " && !cell.bold && !cell.reverse)
          << "row " << row << " col " << col << ": " << Describe(cell);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, MonochromeTest, ::testing::Values("vt100", "xterm-mono"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace ft757::e2e
