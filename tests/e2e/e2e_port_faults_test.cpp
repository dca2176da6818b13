// The serial port going away and coming back while the program runs, and a
// second program on a port that is in use. The program is given a name of
// our own for the port, like an adapter's device node, that the test points
// at a pseudo-terminal, takes away and points at a new one.

#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "pty_port.h"
#include "tmux_session.h"

namespace ft757::e2e {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

const Bytes kLsb{0x00, 0x00, 0x00, 0x00, 0x0C, 0x0D};
const Bytes kUsb{0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D};

// The device name and the pseudo-terminal behind it, if one is plugged in.
class PluggablePort {
 public:
  PluggablePort() {
    char directoryTemplate[] = "/tmp/ft757-e2e-port-XXXXXX";
    if (mkdtemp(directoryTemplate) == nullptr) throw std::runtime_error("mkdtemp failed");
    directory_ = directoryTemplate;
    path_ = directory_ + "/ttyUSB0";
    Plug();
  }
  ~PluggablePort() {
    unlink(path_.c_str());
    rmdir(directory_.c_str());
  }
  PluggablePort(const PluggablePort&) = delete;
  PluggablePort& operator=(const PluggablePort&) = delete;

  // A new pseudo-terminal behind the name.
  void Plug() {
    pty_ = std::make_unique<PtyPort>();
    unlink(path_.c_str());
    if (symlink(pty_->SlavePath().c_str(), path_.c_str()) != 0) throw std::runtime_error("symlink failed");
  }
  // The pseudo-terminal closes on both ends and the name goes away.
  void Pull() {
    pty_.reset();
    unlink(path_.c_str());
  }

  const std::string& Path() const { return path_; }
  PtyPort& Plugged() { return *pty_; }

  // Waits until `expected` has arrived on the plugged-in terminal.
  ::testing::AssertionResult Receives(const Bytes& expected) {
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    while (pty_->Received() != expected && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(20ms);
    }
    if (pty_->Received() == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(pty_->Received()) << " arrived, not "
                                         << ::testing::PrintToString(expected);
  }

 private:
  std::string directory_;
  std::string path_;
  std::unique_ptr<PtyPort> pty_;
};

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

  TmuxSession second(OnPort());
  const std::optional<int> status = second.WaitForExit();
  ASSERT_TRUE(status.has_value()) << "the second one runs; screen:\n" << second.CaptureText();
  EXPECT_EQ(*status, 1);
  const std::string message = second.Stderr();
  EXPECT_NE(message.find(port.Path()), std::string::npos) << message;
  EXPECT_NE(message.find("in use by another program"), std::string::npos) << message;

  OpenModeList(first);
  first.SendKeys({"Enter"});
  EXPECT_TRUE(port.Receives(kLsb));
  first.SendKeys({"Escape"});
  first.SendKeys({"Escape"});
  const std::optional<int> firstStatus = first.WaitForExit();
  ASSERT_TRUE(firstStatus.has_value()) << first.CaptureText();
  EXPECT_EQ(*firstStatus, 0) << first.Stderr();
}

}  // namespace
}  // namespace ft757::e2e
