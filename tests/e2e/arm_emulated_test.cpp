// An ARM build's ft757cat under qemu-user, driven from this machine the way
// the other end-to-end tests drive this machine's own: every command word in
// a one-shot run, the screen in tmux, and the frequency conversion, which is
// single-precision and must give the same bytes and texts as this machine's
// build. Built once per ARM target (FT757_ARM_ARCH), with the emulator's
// command line and the ARM program's path.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "expected_screen.h"
#include "frequency_and_mode_walk.h"
#include "line_settings.h"
#include "network_client.h"
#include "program_run.h"
#include "program_screens.h"
#include "pty_port.h"
#include "tmux_session.h"
#include "xmlrpc_connection.h"

namespace ft757::e2e {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// qemu takes a moment to start, more so on a busy machine.
constexpr auto kStart = 20s;

std::vector<std::string> Emulator() {
  std::istringstream words(FT757_ARM_EMULATOR);
  std::vector<std::string> emulator;
  for (std::string word; words >> word;) emulator.push_back(word);
  return emulator;
}

ProgramRunOptions OnArm(ProgramRunOptions options) {
  options.prefix = Emulator();
  options.binary = FT757_ARM_FT757CAT;
  return options;
}

ProgramOptions OnArm(ProgramOptions options = {}) {
  options.prefix = Emulator();
  options.binary = FT757_ARM_FT757CAT;
  return options;
}

// A one-shot run and what reached its port.
struct OneShot {
  int status;
  std::string out;
  std::string err;
  Bytes bytes;
};

OneShot RunOneShot(ProgramRunOptions options, const std::vector<std::string>& words, std::size_t expected) {
  PtyPort port;
  for (const std::string& word : words) {
    options.arguments.push_back("-s");
    options.arguments.push_back(word);
  }
  options.arguments.push_back(port.SlavePath());
  const ProgramRunResult run = RunProgram(options, kStart);
  return {run.status, run.out, run.err, port.ReceivedOnce(expected)};
}

// Both runs alike, field by field, so that a failure names the field.
void ExpectSameRun(const OneShot& arm, const OneShot& here) {
  EXPECT_EQ(arm.status, here.status);
  EXPECT_EQ(arm.out, here.out);
  EXPECT_EQ(arm.err, here.err);
  EXPECT_EQ(HexBytes(arm.bytes), HexBytes(here.bytes));
}

Bytes Block(std::initializer_list<std::uint8_t> five) {
  Bytes block(five);
  block.push_back(0x0D);
  return block;
}

TEST(ArmE2e, EveryCommandWordGoesOutByteForByteAsOnThisMachine) {
  const struct {
    std::string word;
    Bytes block;
  } words[] = {
      {"14.074", Block({0x00, 0x74, 0x40, 0x01, 0x0A})},   {"lsb", Block({0x00, 0x00, 0x00, 0x00, 0x0C})},
      {"usb", Block({0x00, 0x00, 0x00, 0x01, 0x0C})},      {"cw-w", Block({0x00, 0x00, 0x00, 0x02, 0x0C})},
      {"cw-n", Block({0x00, 0x00, 0x00, 0x03, 0x0C})},     {"am", Block({0x00, 0x00, 0x00, 0x04, 0x0C})},
      {"fm", Block({0x00, 0x00, 0x00, 0x05, 0x0C})},       {"vfo-a", Block({0x00, 0x00, 0x00, 0x00, 0x05})},
      {"vfo-b", Block({0x00, 0x00, 0x00, 0x01, 0x05})},    {"split-on", Block({0x00, 0x00, 0x00, 0x01, 0x01})},
      {"split-off", Block({0x00, 0x00, 0x00, 0x00, 0x01})}, {"ham-steps", Block({0x00, 0x00, 0x00, 0x01, 0x0D})},
      {"all-steps", Block({0x00, 0x00, 0x00, 0x00, 0x0D})}, {"up", Block({0x00, 0x00, 0x00, 0x00, 0x07})},
      {"down", Block({0x00, 0x00, 0x00, 0x00, 0x08})},
  };
  std::vector<std::string> given;
  Bytes all;
  for (const auto& w : words) {
    given.push_back(w.word);
    all.insert(all.end(), w.block.begin(), w.block.end());
  }
  const OneShot arm = RunOneShot(OnArm(ProgramRunOptions{}), given, all.size());
  EXPECT_EQ(arm.status, 0) << arm.err;
  EXPECT_EQ(arm.err, "");
  EXPECT_EQ(HexBytes(arm.bytes), HexBytes(all));
  // One report line per block, word for word as this machine's build has it.
  ExpectSameRun(arm, RunOneShot(ProgramRunOptions{}, given, all.size()));
}

// The frequency conversion: a table of entries, with the rounding traps.
struct Conversion {
  std::string entry;
  Bytes block;       // the four frequency bytes; empty: the entry is refused
  std::string text;  // what the status line shows after " QRG: "
};

const std::vector<Conversion>& Conversions() {
  static const std::vector<Conversion> table = {
      {"14.25", {0x00, 0x50, 0x42, 0x01}, " 14.25"},
      {"7.05", {0x00, 0x50, 0x70, 0x00}, " 7.05"},
      {"1.805", {0x00, 0x05, 0x18, 0x00}, " 1.805"},
      {"14.074", {0x00, 0x74, 0x40, 0x01}, " 14.074"},
      {"3", {0x00, 0x00, 0x30, 0x00}, " 3"},
      {"1.4E1", {0x00, 0x00, 0x40, 0x01}, " 14"},
      // The lowest frequency, stored a little above 0.15; the highest that
      // is taken, which goes out as 30 MHz.
      {"0.15", {0x00, 0x50, 0x01, 0x00}, " .15"},
      {"0.151", {0x00, 0x51, 0x01, 0x00}, " .151"},
      {"29.99998", {0x00, 0x00, 0x00, 0x03}, " 30"},
      // The text to the nearest kHz, the bytes to the nearest 100 Hz.
      {"29.9999", {0x90, 0x99, 0x99, 0x02}, " 30"},
      {"14.2505", {0x50, 0x50, 0x42, 0x01}, " 14.25"},
      {"28.123456", {0x50, 0x23, 0x81, 0x02}, " 28.123"},
      // Outside: just below 0.15, the single-precision 29.99999 above the
      // limit, too large for single precision, too small.
      {"0.1499999", {}, ""},
      {"29.99999", {}, ""},
      {"1E40", {}, ""},
      {"1e-1", {}, ""},
      // The product in 100 Hz is rounded to single precision first
      // (210000.4959 becomes 210000.5), then halfway up. Last, so that the
      // screen test ends with the dialog closed.
      {"21.00005", {0x10, 0x00, 0x10, 0x02}, " 21"},
  };
  return table;
}

// Each entry on its own run: refused ones end the run before anything is sent.
TEST(ArmE2e, TheFrequencyTableInOneShotRunsGivesTheBytesAndTextsOfThisMachine) {
  for (const Conversion& c : Conversions()) {
    SCOPED_TRACE(c.entry);
    Bytes block = c.block;
    if (!block.empty()) block.insert(block.end(), {0x0A, 0x0D});
    const OneShot arm = RunOneShot(OnArm(ProgramRunOptions{}), {c.entry}, block.size());
    EXPECT_EQ(HexBytes(arm.bytes), HexBytes(block));
    EXPECT_EQ(arm.status, block.empty() ? 2 : 0) << arm.err;
    ExpectSameRun(arm, RunOneShot(ProgramRunOptions{}, {c.entry}, block.size()));
  }
}

// Types the table into the frequency dialog, one entry after the other: a
// taken one closes the dialog, goes out and shows on the status line, a
// refused one brings a fresh, empty dialog and sends nothing.
void EnterTheTable(const ProgramOptions& options) {
  TmuxSession session(options);
  ExpectedScreen frame = StartScreen();
  ASSERT_TRUE(EventuallyShows(session, frame, kStart)) << session.Stderr();
  DrawBar(frame, kFrequency);
  Bytes sent;
  bool dialogOpen = false;
  for (const Conversion& c : Conversions()) {
    SCOPED_TRACE(c.entry);
    if (!dialogOpen) session.SendKeys({"F"});
    ExpectedScreen dialog = frame;
    DrawFrequencyDialog(dialog, c.entry);
    session.SendText(c.entry);
    ASSERT_TRUE(EventuallyShows(session, dialog));
    session.SendKeys({"Enter"});
    dialogOpen = c.block.empty();
    if (dialogOpen) {
      DrawFrequencyDialog(dialog, "");
      ASSERT_TRUE(EventuallyShows(session, dialog));
      EXPECT_EQ(HexBytes(session.PortBytes()), HexBytes(sent));
      continue;
    }
    sent.insert(sent.end(), c.block.begin(), c.block.end());
    sent.insert(sent.end(), {0x0A, 0x0D});
    ASSERT_TRUE(PortReceived(session, sent));
    WriteStatus(frame, c.text, "", "", 0x5F);
    ASSERT_TRUE(EventuallyShows(session, frame));
  }
  session.SendKeys({"Escape"});
  const std::optional<int> status = session.WaitForExit(10s);
  ASSERT_TRUE(status.has_value()) << session.CaptureText();
  EXPECT_EQ(*status, 0) << session.Stderr();
  EXPECT_EQ(HexBytes(session.PortBytes()), HexBytes(sent));
}

TEST(ArmE2e, TheFrequencyTableOnTheScreenGivesTheBytesAndTextsOfThisMachine) {
  if (!TmuxSession::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  {
    SCOPED_TRACE(FT757_ARM_ARCH);
    EnterTheTable(OnArm());
  }
  SCOPED_TRACE("this machine's build");
  EnterTheTable({});
}

// The page cell for cell, the line set up as on this machine, a frequency
// and a mode sent, and the terminal given back on quitting.
TEST(ArmE2e, DrawsTheFrameSendsAFrequencyAndAModeAndQuits) {
  if (!TmuxSession::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession session(OnArm());
  ExpectedScreen frame = StartScreen();
  ASSERT_TRUE(EventuallyShows(session, frame, kStart)) << session.Stderr();
  EXPECT_EQ(LineSettingsWrong(session.PortPath()), "");
  EXPECT_TRUE(session.PortHeldExclusively());
  EXPECT_EQ(session.PaneFormat("#{cursor_flag}"), "0");
  EXPECT_TRUE(session.PortBytes().empty()) << HexBytes(session.PortBytes());

  DrawBar(frame, kFrequency);
  TypeFrequency(session, frame, "14.25");
  EXPECT_EQ(session.PaneFormat("#{cursor_flag} #{cursor_x},#{cursor_y}"), "1 43,12");
  session.SendKeys({"Enter"});
  Bytes bytes = Block({0x00, 0x50, 0x42, 0x01, 0x0A});
  ASSERT_TRUE(PortReceived(session, bytes));
  WriteStatus(frame, " 14.25", "", "", 0x5F);
  ASSERT_TRUE(EventuallyShows(session, frame));

  ChooseUsbThenQuit(session, frame, " 14.25", bytes);
  // The exclusive claim given up again.
  EXPECT_FALSE(session.PortHeldExclusively());
}

// What both client families ask of the XML-RPC port, answered by the ARM
// build byte for byte as by this machine's, and the same blocks on its line.
struct XmlRpcRun {
  std::vector<std::string> answers;
  Bytes bytes;
};

XmlRpcRun AskTheXmlRpcPort(ProgramRunOptions options) {
  const std::vector<std::string> requests = {
      ModemRequest("system.listMethods"),
      LibraryRequest("rig.get_vfoA"),
      ModemRequest("rig.set_vfo", OneParam("<double>7074000</double>")),
      LibraryRequest("rig.set_vfoB", OneParam("<double>14071000.000000</double>")),
      ModemRequest("rig.set_mode", OneParam("DATA-U")),
      LibraryRequest("rig.get_vfo"),
      LibraryRequest("rig.get_vfoB"),
      ModemRequest("rig.get_modeA"),
      ModemRequest("rig.get_modes"),
      LibraryRequest("rig.get_bw"),
      LibraryRequest("rig.set_ptt", OneParam("<i4>1</i4>")),
      ModemRequest("rig.get_ptt"),
      LibraryRequest("rig.set_modeA", OneParam("ERROR")),
      ModemRequest("rig.cat_string", OneParam("x")),
      "POST /RPC2 HTTP/1.1\r\nContent-Length: 9\r\n\r\n<methodCa",
  };
  const int xmlRpcPort = FreePort();
  PtyPort port;
  XmlRpcRun run;
  std::atomic<bool> done = false;
  std::thread client([&] {
    XmlRpcConnection connection(xmlRpcPort);
    for (const std::string& request : requests) run.answers.push_back(connection.Ask(request));
    done = true;
  });
  options.arguments = {"--no-screen", "--listen-xmlrpc", std::to_string(xmlRpcPort), port.SlavePath()};
  options.signal = SIGTERM;
  options.signalWhen = [&] { return done.load(); };
  const ProgramRunResult program = RunProgram(options, kStart + 20s);
  client.join();
  EXPECT_EQ(program.status, 0) << program.err;
  run.bytes = port.Received();
  return run;
}

TEST(ArmE2e, TheXmlRpcPortAnswersAsOnThisMachine) {
  const XmlRpcRun here = AskTheXmlRpcPort({});
  SCOPED_TRACE(FT757_ARM_ARCH);
  const XmlRpcRun arm = AskTheXmlRpcPort(OnArm(ProgramRunOptions{}));
  ASSERT_EQ(arm.answers.size(), here.answers.size());
  for (std::size_t i = 0; i < here.answers.size(); ++i) EXPECT_EQ(arm.answers[i], here.answers[i]) << i;
  EXPECT_EQ(AnsweredValue(here.answers[6]), "14071000");
  EXPECT_EQ(HexBytes(arm.bytes), HexBytes(here.bytes));
  // VFO A's frequency, VFO B's in three blocks, and USB for the data mode.
  EXPECT_EQ(HexBytes(here.bytes), HexBytes({0x00, 0x74, 0x70, 0x00, 0x0A, 0x0D, 0, 0, 0, 0x01, 0x05, 0x0D, 0x00, 0x71,
                                            0x40, 0x01, 0x0A, 0x0D, 0, 0, 0, 0x00, 0x05, 0x0D, 0, 0, 0, 0x01, 0x0C,
                                            0x0D}));
}

}  // namespace
}  // namespace ft757::e2e
