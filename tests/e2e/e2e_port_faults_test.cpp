// The serial port going away and coming back while the program runs, a
// second program on a port that is in use, a port that someone else holds
// open, and ports that are no radio line at all. The program is given a name of
// our own for the port, like an adapter's device node, that the test points
// at a pseudo-terminal, takes away and points at a new one.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "pluggable_port.h"
#include "pty_port.h"
#include "tmux_session.h"

namespace ft757::e2e {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

const Bytes kLsb{0x00, 0x00, 0x00, 0x00, 0x0C, 0x0D};
const Bytes kUsb{0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D};

bool FrameDrawn(const ScreenGrid& screen) { return screen.At(21, 1).ch == "╚" && screen.At(3, 1).ch == "╠"; }
bool MessageShown(const ScreenGrid& screen) { return screen.RowText(8).find(" Fehler ") != std::string::npos; }
bool ModeListShown(const ScreenGrid& screen) {
  return screen.RowText(4).find("LSB Seitenband Mod.") != std::string::npos && !MessageShown(screen);
}

class PortFaultsE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  }

  // From the bar's first entry into the "Betriebsart" list.
  static void OpenModeList(TmuxSession& session) {
    session.SendKeys({"Right"});
    session.SendKeys({"Right"});
    session.SendKeys({"Enter"});
    ASSERT_TRUE(session.WaitUntil(ModeListShown)) << session.CaptureText();
  }

  ProgramOptions OnPort() const {
    ProgramOptions options;
    options.port = port.Path();
    return options;
  }

  PluggablePort port;
};

TEST_F(PortFaultsE2e, APulledPortIsReportedAndTheReplugedOneUsedByTheNextCommand) {
  TmuxSession session(OnPort());
  ASSERT_TRUE(session.WaitUntil(FrameDrawn)) << session.Stderr() << session.CaptureText();
  OpenModeList(session);

  port.Pull();
  session.SendKeys({"Down"});
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitUntil(MessageShown)) << session.CaptureText();

  const ScreenGrid shown = session.CaptureScreen();
  struct Line {
    int row;
    int col;
    std::string text;
  };
  const std::string deviceLine = "Schnittstelle: " + port.Path();
  const Line lines[] = {
      {8, 38, " Fehler "},
      {10, 22, "Der Befehl konnte nicht gesendet werden."},
      {12, 42 - static_cast<int>(deviceLine.size()) / 2, deviceLine},
      {13, 23, "Ein-/Ausgabefehler (Adapter abgezogen?)"},
      {15, 18, "Der nächste Befehl öffnet die Schnittstelle neu."},
      {25, 27, "Weiter mit einer Taste"},
  };
  for (const Line& line : lines) {
    std::string got;
    for (int col = line.col; got.size() < line.text.size() && col <= 80; ++col) got += shown.At(line.row, col).ch;
    EXPECT_EQ(got, line.text) << "row " << line.row << "\n" << shown.Text();
  }
  for (int row = 8; row <= 17; ++row) {
    for (int col = 8; col <= 75; ++col) {
      ASSERT_EQ(PcAttr(shown.At(row, col)), 0x5F) << row << "," << col << ": " << Describe(shown.At(row, col));
    }
  }
  EXPECT_EQ(shown.At(8, 8).ch, "╔");
  EXPECT_EQ(shown.At(17, 75).ch, "╝");
  EXPECT_EQ(PcAttr(shown.At(25, 27)), 0x7E);

  // A key goes on; the status line shows nothing, as nothing was sent.
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitUntil(ModeListShown)) << session.CaptureText();
  EXPECT_EQ(session.CaptureScreen().RowText(23), std::string(80, ' '));
  EXPECT_EQ(session.PaneFormat("#{pane_dead}"), "0");

  // Plugged in again: the next command goes out on the new line.
  port.Plug();
  session.SendKeys({"Enter"});
  ASSERT_TRUE(port.Receives(kUsb));
  EXPECT_TRUE(session.WaitUntil([](const ScreenGrid& screen) {
    return screen.RowText(23).find(" Mode:  USB ") != std::string::npos;
  })) << session.CaptureText();

  session.SendKeys({"Escape"});
  session.SendKeys({"Escape"});
  const std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << session.CaptureText();
  EXPECT_EQ(*status, 0) << session.Stderr();
}

// A command stuck on a line that takes nothing: after the write's deadline
// the message comes, and a key typed meanwhile, meant for the list, neither
// closes it unread nor reaches the list. A key pressed after it does.
TEST_F(PortFaultsE2e, TheMessageWaitsForAKeyPressedAfterItIsShown) {
  TmuxSession session(OnPort());
  ASSERT_TRUE(session.WaitUntil(FrameDrawn)) << session.Stderr() << session.CaptureText();
  OpenModeList(session);
  const ScreenGrid list = session.CaptureScreen();

  port.Plugged().Stall();
  session.SendKeys({"Enter", "Down"});
  ASSERT_TRUE(session.WaitUntil(MessageShown)) << session.CaptureText();
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(MessageShown(session.CaptureScreen())) << session.CaptureText();
  port.Plugged().Unstall();

  session.SendKeys({"x"});
  ASSERT_TRUE(session.WaitUntil(ModeListShown)) << session.CaptureText();
  // The list as before, its mark still on the first entry.
  const ScreenGrid after = session.CaptureScreen();
  for (int row = 1; row <= 24; ++row) {
    for (int col = 1; col <= 80; ++col) {
      ASSERT_EQ(Describe(after.At(row, col)), Describe(list.At(row, col))) << row << "," << col;
    }
  }
}

TEST_F(PortFaultsE2e, ASecondProgramOnTheSamePortIsRefusedAndTheFirstGoesOn) {
  TmuxSession first(OnPort());
  ASSERT_TRUE(first.WaitUntil(FrameDrawn)) << first.Stderr() << first.CaptureText();

  const std::optional<int> firstPid = first.ProgramPid();
  ASSERT_TRUE(firstPid.has_value());
  TmuxSession second(OnPort());
  const std::optional<int> status = second.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "the second one runs; screen:\n" << second.CaptureText();
  EXPECT_EQ(*status, 1);
  const std::string message = second.Stderr();
  EXPECT_NE(message.find(port.Path()), std::string::npos) << message;
  // By its name and PID, from its lock.
  EXPECT_NE(message.find("the port is in use by ft757cat (PID " + std::to_string(*firstPid) + "), whose lock is "),
            std::string::npos)
      << message;

  OpenModeList(first);
  first.SendKeys({"Enter"});
  EXPECT_TRUE(port.Receives(kLsb));
  first.SendKeys({"Escape"});
  first.SendKeys({"Escape"});
  const std::optional<int> firstStatus = first.WaitForExit();
  ASSERT_TRUE(firstStatus.has_value()) << first.CaptureText();
  EXPECT_EQ(*firstStatus, 0) << first.Stderr();
}

// A pseudo-terminal that another program holds open, as a network bridge
// does: the first run's exclusive claim must end with it, or the next run by
// an ordinary user is refused as "in use". As root the next run goes through
// setpriv as nobody, since root passes the claim anyway.
TEST_F(PortFaultsE2e, AfterARunTheNextOneOfAnOrdinaryUserGetsAPortHeldOpenElsewhere) {
  PtyPort held;
  ASSERT_EQ(chmod(held.SlavePath().c_str(), 0666), 0);
  {
    TmuxSession first({.port = held.SlavePath(), .environment = {}});
    ASSERT_TRUE(first.WaitUntil(FrameDrawn)) << first.Stderr() << first.CaptureText();
    EXPECT_TRUE(held.HeldExclusively());
    first.SendKeys({"Escape"});
    const std::optional<int> status = first.WaitForExit();
    ASSERT_TRUE(status.has_value()) << first.CaptureText();
    EXPECT_EQ(*status, 0) << first.Stderr();
  }
  EXPECT_FALSE(held.HeldExclusively());

  ProgramOptions ordinary{.port = held.SlavePath(), .environment = {}};
  if (geteuid() == 0) ordinary.prefix = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  TmuxSession second(ordinary);
  ASSERT_TRUE(second.WaitUntil(FrameDrawn)) << "refused: " << second.Stderr() << second.CaptureText();
  OpenModeList(second);
  second.SendKeys({"Enter"});
  const auto deadline = std::chrono::steady_clock::now() + 3s;
  while (held.Received() != kLsb && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(20ms);
  EXPECT_EQ(held.Received(), kLsb);
  second.SendKeys({"Escape"});
  second.SendKeys({"Escape"});
  const std::optional<int> status = second.WaitForExit();
  ASSERT_TRUE(status.has_value()) << second.CaptureText();
  EXPECT_EQ(*status, 0) << second.Stderr();
}

// Ports that are terminals but no radio line: the pane the program runs in,
// by its name and as /dev/tty, and /dev/ptmx. Each is refused with its name
// before anything is drawn, and the pane's terminal keeps its settings.
struct NoRadioLine {
  const char* name;
  std::string port;                 // empty: the pane's own terminal, by its name
  std::vector<std::string> prefix;  // sets the port inside the pane
  const char* why;
};

void PrintTo(const NoRadioLine& line, std::ostream* out) { *out << line.name; }

class NoRadioLineTest : public PortFaultsE2e, public ::testing::WithParamInterface<NoRadioLine> {};

TEST_P(NoRadioLineTest, IsRefusedByNameAndTheTerminalKeepsItsSettings) {
  const NoRadioLine& line = GetParam();
  TmuxSession session({.port = line.port, .environment = {}, .prefix = line.prefix});
  const std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "it runs; screen:\n" << session.CaptureText();
  EXPECT_EQ(*status, 1);
  const std::string pane = session.PaneFormat("#{pane_tty}");
  const std::string device = line.port.empty() ? pane : line.port;
  EXPECT_EQ(session.Stderr(), "ft757cat: cannot use " + device + " as the serial port: " + line.why +
                                  "\nname the serial device: ft757cat /dev/ttyUSB0, or FT757_PORT=/dev/ttyUSB0" +
                                  (line.port == "/dev/ptmx" ? ", or the line that ft757sim prints" : "") + "\n");
  EXPECT_EQ(session.PaneFormat("#{alternate_on}"), "0");
  EXPECT_EQ(session.PaneFormat("#{cursor_x},#{cursor_y}"), "0,0");

  const int fd = open(pane.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(fd, 0) << pane;
  termios settings{};
  ASSERT_EQ(tcgetattr(fd, &settings), 0);
  int exclusive = 0;
  ASSERT_EQ(ioctl(fd, TIOCGEXCL, &exclusive), 0);
  close(fd);
  EXPECT_NE(cfgetospeed(&settings), static_cast<speed_t>(B4800));
  EXPECT_EQ(settings.c_lflag & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO)) << "left raw";
  EXPECT_EQ(exclusive, 0) << "left exclusive";
}

const char* const kOwnTerminal = "it is the terminal ft757cat runs in";

INSTANTIATE_TEST_SUITE_P(
    Ports, NoRadioLineTest,
    ::testing::Values(
        NoRadioLine{"ItsOwnTerminal", "", {"sh", "-c", "FT757_PORT=$(tty) exec \"$@\"", "sh"}, kOwnTerminal},
        NoRadioLine{"DevTty", "/dev/tty", {}, kOwnTerminal},
        NoRadioLine{"DevPtmx", "/dev/ptmx", {}, "it opens a new pseudo-terminal that nobody reads"}),
    [](const ::testing::TestParamInfo<NoRadioLine>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ft757::e2e
