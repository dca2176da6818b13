// Start-up and quitting of the real program in a real terminal.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "pty_port.h"
#include "tmux_session.h"

namespace ft757::e2e {
namespace {

struct ExpectedCell {
  std::string ch;  // empty: any cell will do
  int attr;
};

// The screen right after start-up: the menu-bar window on rows 1-3 (its
// entries on row 2 are the menu bar's business), the work frame down to row
// 21 sharing row 3, rows 22-24 as cleared.
ExpectedCell FrameCell(int row, int col) {
  const bool edge = col == 1 || col == 80;
  if (row == 2 && !edge) return {"", 0};
  switch (row) {
    case 1:
      return {col == 1 ? "╔" : col == 80 ? "╗" : "═", 0x1F};
    case 3:
      return {col == 1 ? "╠" : col == 80 ? "╣" : "═", 0x1F};
    case 21:
      return {col == 1 ? "╚" : col == 80 ? "╝" : "═", 0x1F};
    default:
      if (row <= 20) return edge ? ExpectedCell{"║", 0x1F} : ExpectedCell{" ", 0x17};
      return {" ", 0x07};
  }
}

// Compares rows `firstRow`-`lastRow` cell by cell and lists the first few
// cells that differ.
::testing::AssertionResult ScreenMatches(const ScreenGrid& screen, int firstRow, int lastRow,
                                         ExpectedCell (*expected)(int, int)) {
  std::string wrong;
  int count = 0;
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int col = 1; col <= screen.width; ++col) {
      const ExpectedCell want = expected(row, col);
      const Cell& got = screen.At(row, col);
      if (want.ch.empty() || (got.ch == want.ch && PcAttr(got) == want.attr)) continue;
      if (++count <= 12) {
        char where[64];
        std::snprintf(where, sizeof where, "row %d col %d: want '%s' 0x%02X, got ", row, col,
                      want.ch.c_str(), static_cast<unsigned>(want.attr));
        wrong += where + Describe(got) + "\n";
      }
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << count << " cells differ:\n" << wrong << "screen:\n"
                                       << screen.Text();
}

bool FrameDrawn(const ScreenGrid& screen) { return ScreenMatches(screen, 1, 24, FrameCell); }

bool Blank(const ScreenGrid& screen) {
  for (const Cell& cell : screen.cells) {
    if (cell.ch != " ") return false;
  }
  return true;
}

class E2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  }
};

// The same start-up and quit under a 256-colour terminal and under an
// eight-colour one, where bright white can only come as bold.
class FrameTest : public E2e, public ::testing::WithParamInterface<const char*> {};

TEST_P(FrameTest, DrawsTheFrameAndQuitsCleanly) {
  ProgramOptions options;
  if (*GetParam() != '\0') options.environment = {{"TERM", GetParam()}};
  TmuxSession session(options);

  if (!session.WaitUntil(FrameDrawn)) {
    EXPECT_TRUE(ScreenMatches(session.CaptureScreen(), 1, 24, FrameCell)) << session.Stderr();
  }
  EXPECT_TRUE(session.PortHeldExclusively());

  session.SendKeys({"Escape"});
  const std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "still running after Escape; screen:\n" << session.CaptureText();
  EXPECT_EQ(*status, 0) << session.Stderr();

  // The terminal as it was before: main screen, cursor shown, nothing left over.
  EXPECT_TRUE(session.WaitUntil(Blank)) << session.CaptureText();
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "0");
  EXPECT_EQ(session.PaneFormat("#{cursor_flag}"), "1");
  EXPECT_EQ(session.Stderr(), "");
  EXPECT_TRUE(session.PortBytes().empty()) << session.PortBytes().size() << " bytes on the line";
  // The port is given back whole: its exclusive claim ends with the program.
  EXPECT_FALSE(session.PortHeldExclusively());
}

INSTANTIATE_TEST_SUITE_P(Terminals, FrameTest, ::testing::Values("", "screen"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return *info.param == '\0' ? std::string("AsTmuxSetsIt")
                                                      : std::string(info.param);
                         });

// The program never reads the line: whatever the radio sends, line ends,
// Ctrl-C, Escape and the flow-control characters included, changes nothing
// on the screen, comes back to the radio as no echo, and holds up no command.
TEST_F(E2e, BytesFromTheRadioChangeNothing) {
  PtyPort port;
  TmuxSession session({.port = port.SlavePath(), .environment = {}});
  ASSERT_TRUE(session.WaitUntil(FrameDrawn)) << session.Stderr();
  const std::string before = session.CaptureText();

  port.Send({0x00, 0x50, 0x42, 0x01, 0x0A, 0x0D, 'q', '\r', '\n', 0x1B, 0x03, 0x1A, 0x1C, 0x13, 'B', 0x0D});
  // Whatever the program made of them would show by then.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(session.CaptureText(), before);
  EXPECT_TRUE(port.Received().empty()) << port.Received().size() << " bytes came back";

  // XOFF (0x13) stopped nothing: a command still goes out whole.
  session.SendKeys({"B"});
  session.SendKeys({"Enter"});
  const std::vector<std::uint8_t> lsb = {0x00, 0x00, 0x00, 0x00, 0x0C, 0x0D};
  for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
       port.Received().size() < lsb.size() && std::chrono::steady_clock::now() < deadline;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(port.Received(), lsb);

  session.SendKeys({"Escape"});
  session.SendKeys({"Escape"});
  const std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << session.CaptureText();
  EXPECT_EQ(*status, 0) << session.Stderr();
}

TEST_F(E2e, AMissingPortEndsWithAMessageAndStatusOne) {
  const std::string device = "/dev/ft757-e2e-no-such-port";
  TmuxSession session({.port = device, .environment = {}});

  const std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "still running; screen:\n" << session.CaptureText();
  EXPECT_EQ(*status, 1);
  const std::string message = session.Stderr();
  EXPECT_NE(message.find(device), std::string::npos) << message;
  EXPECT_NE(message.find("No such file or directory"), std::string::npos) << message;
  // The hint asks after the adapter and points at the list, not at the command just typed.
  EXPECT_NE(message.find("\nis the adapter plugged in? ft757cat --list-ports"), std::string::npos) << message;
  EXPECT_EQ(message.find("ft757cat /dev/"), std::string::npos) << message;

  EXPECT_TRUE(session.WaitUntil(Blank)) << session.CaptureText();
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "0");
  EXPECT_EQ(session.PaneFormat("#{cursor_flag}"), "1");
  EXPECT_TRUE(session.PortBytes().empty());
}

}  // namespace
}  // namespace ft757::e2e
