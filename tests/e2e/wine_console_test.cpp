// The Windows build under wine in a terminal: wine draws the console into
// the tmux pane, so the same screens are checked cell for cell as for the
// POSIX build, and its COM port is the session's pseudo-terminal.

#include <gtest/gtest.h>
#include <termios.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "arrival_watch.h"
#include "expected_screen.h"
#include "frequency_and_mode_walk.h"
#include "line_settings.h"
#include "network_client.h"
#include "pluggable_port.h"
#include "program_run.h"
#include "program_screens.h"
#include "pty_port.h"
#include "tmux_session.h"
#include "xmlrpc_connection.h"

namespace ft757::e2e {
namespace {

using namespace std::chrono_literals;

// Wine takes a while to start, more so on a busy machine.
constexpr auto kStart = 30s;

// Wine takes the pane's terminal out of echo and line mode a little after
// the program has started, and may draw the first page before that: a key
// typed before it would be echoed and held for a line end, so the tests type
// only once it is done.
::testing::AssertionResult TerminalTakenOver(TmuxSession& session) {
  const std::string tty = session.PaneFormat("#{pane_tty}");
  for (auto deadline = std::chrono::steady_clock::now() + kStart; std::chrono::steady_clock::now() < deadline;) {
    const int fd = open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    termios mode{};
    const bool read = fd >= 0 && tcgetattr(fd, &mode) == 0;
    if (fd >= 0) close(fd);
    if (read && (mode.c_lflag & (ECHO | ICANON)) == 0) return ::testing::AssertionSuccess();
    std::this_thread::sleep_for(10ms);
  }
  return ::testing::AssertionFailure() << tty << " is still in echo or line mode";
}

class WineE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  }

  static ProgramOptions Wine(ProgramOptions options = {}) {
    options.prefix = {"sh", FT757_WINE_LAUNCH};
    options.binary = FT757_WINDOWS_EXE;
    options.environment.emplace_back("FT757_WINEPREFIX", FT757_WINEPREFIX_DIR);
    return options;
  }

  // The same, for a run without a terminal.
  static ProgramRunOptions WineRun(ProgramRunOptions options) {
    options.prefix = {"sh", FT757_WINE_LAUNCH};
    options.binary = FT757_WINDOWS_EXE;
    options.environment.emplace_back("FT757_WINEPREFIX", FT757_WINEPREFIX_DIR);
    return options;
  }
};

TEST_F(WineE2e, DrawsTheFrameSendsAFrequencyAndAModeAndQuits) {
  TmuxSession session(Wine());
  ExpectedScreen frame = StartScreen();
  ASSERT_TRUE(EventuallyShows(session, frame, kStart)) << session.Stderr();
  ASSERT_TRUE(TerminalTakenOver(session));
  EXPECT_EQ(LineSettingsWrong(session.PortPath()), "");
  EXPECT_EQ(session.PaneFormat("#{cursor_flag}"), "0");
  EXPECT_TRUE(session.PortBytes().empty()) << HexBytes(session.PortBytes());

  // Alt+F on the bar is one key that the bar ignores.
  session.SendKeys({"M-f"});
  DrawBar(frame, kFrequency);
  TypeFrequency(session, frame, "14.25");
  // Alt+Backspace and Alt+Left in the line are keys it ignores: 14.25 goes out.
  session.SendKeys({"M-BSpace"});
  session.SendKeys({"M-Left"});
  // The cursor only while typing, behind the typed text.
  EXPECT_EQ(session.PaneFormat("#{cursor_flag} #{cursor_x},#{cursor_y}"), "1 43,12");
  session.SendKeys({"Enter"});
  std::vector<std::uint8_t> bytes = {0x00, 0x50, 0x42, 0x01, 0x0A, 0x0D};
  ASSERT_TRUE(PortReceived(session, bytes));
  WriteStatus(frame, " 14.25", "", "", 0x5F);
  ASSERT_TRUE(EventuallyShows(session, frame));

  ChooseUsbThenQuit(session, frame, " 14.25", bytes);
}

// Ctrl-C ends the program as on POSIX: status 130, the console given back.
TEST_F(WineE2e, CtrlCEndsTheProgramLikeQuitting) {
  ProgramOptions options = Wine();
  options.jobControl = true;
  TmuxSession session(options);
  ASSERT_TRUE(EventuallyShows(session, StartScreen(), kStart)) << session.Stderr();
  ASSERT_TRUE(TerminalTakenOver(session));
  session.SendKeys({"B"});
  ExpectedScreen modes = StartScreen(kMode);
  DrawList(modes, ModeList(), 1);
  ASSERT_TRUE(EventuallyShows(session, modes));
  session.SendKeys({"C-c"});
  const std::optional<int> status = session.WaitForExit(10s);
  ASSERT_TRUE(status.has_value()) << session.CaptureText();
  EXPECT_EQ(*status, 130) << session.Stderr();
  EXPECT_TRUE(EventuallyShows(session, ExpectedScreen{}));
  EXPECT_EQ(session.PaneFormat("#{cursor_flag}"), "1");
  EXPECT_TRUE(session.PortBytes().empty()) << HexBytes(session.PortBytes());
}

// The English screens on Windows too, asked for by FT757_LANGUAGE: the bar,
// the hint and the mode list in English, the same bytes for the same keys.
TEST_F(WineE2e, TheEnglishScreensOnRequest) {
  ProgramOptions options = Wine();
  options.environment.emplace_back("FT757_LANGUAGE", "en");
  TmuxSession session(options);
  ExpectedScreen frame = StartScreen(kInfo, English());
  ASSERT_TRUE(EventuallyShows(session, frame, kStart)) << session.Stderr();
  ASSERT_TRUE(TerminalTakenOver(session));
  session.SendKeys({"M"});
  ExpectedScreen modes = StartScreen(kMode, English());
  DrawList(modes, English().modes, 1);
  ASSERT_TRUE(EventuallyShows(session, modes, kStart));
  session.SendKeys({"Down"});
  session.SendKeys({"Enter"});
  ASSERT_TRUE(PortReceived(session, {0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D}, kStart));
  WriteStatus(modes, "", " USB ", "", 0x17);
  DrawList(modes, English().modes, 2);
  ASSERT_TRUE(EventuallyShows(session, modes, kStart));
  session.SendKeys({"Escape"});
  session.SendKeys({"Escape"});
  const std::optional<int> status = session.WaitForExit(kStart);
  ASSERT_TRUE(status.has_value()) << session.CaptureText();
  EXPECT_EQ(*status, 0) << session.Stderr();
}

// Home and End as wine's console knows them (ESC [ H and ESC [ F, as xterm
// sends them) move on the bar. tmux sends ESC [ 1 ~ and ESC [ 4 ~, which
// wine 8 hands on as a key with no key code, scan code or character: the
// same record for both, so no mapping of ours could tell them apart.
TEST_F(WineE2e, HomeAndEndAsTheConsoleReportsThemMoveOnTheBar) {
  TmuxSession session(Wine());
  ASSERT_TRUE(EventuallyShows(session, StartScreen(), kStart)) << session.Stderr();
  ASSERT_TRUE(TerminalTakenOver(session));
  session.SendText("\x1b[F");
  ASSERT_TRUE(EventuallyShows(session, StartScreen(kQuit)));
  session.SendText("\x1b[H");
  ASSERT_TRUE(EventuallyShows(session, StartScreen(kInfo)));
  session.SendText("\x1bOF");
  ASSERT_TRUE(EventuallyShows(session, StartScreen(kQuit)));
  EXPECT_TRUE(session.PortBytes().empty()) << HexBytes(session.PortBytes());
}

TEST_F(WineE2e, TooSmallAConsoleGetsTheSizeMessage) {
  ProgramOptions options = Wine();
  options.width = 60;
  options.height = 20;
  TmuxSession session(options);
  ExpectedScreen message;
  message.width = 60;
  message.height = 20;
  message.cells.assign(60 * 20, ExpectedCell{});
  Put(message, 9, 18, "Das Terminal ist zu klein:", 0x07);
  Put(message, 10, 12, "80 x 25 Zeichen nötig, jetzt 60 x 20.", 0x07);
  Put(message, 11, 16, "Bitte das Fenster vergrößern.", 0x07);
  ASSERT_TRUE(EventuallyShows(session, message, kStart)) << session.Stderr();
  ASSERT_TRUE(TerminalTakenOver(session));
  // Keys typed meanwhile are thrown away: nothing is sent.
  session.SendKeys({"B"});
  session.SendKeys({"Enter"});
  session.SendKeys({"Escape"});
  session.SendKeys({"Escape"});
  ASSERT_TRUE(EventuallyShows(session, message));
  EXPECT_TRUE(session.PortBytes().empty()) << HexBytes(session.PortBytes());
}

TEST_F(WineE2e, AMissingPortEndsWithAMessageNamingItAndStatusOne) {
  ProgramOptions options = Wine();
  options.arguments = {"COM42"};
  TmuxSession session(options);
  const std::optional<int> status = session.WaitForExit(kStart);
  ASSERT_TRUE(status.has_value()) << session.CaptureText();
  EXPECT_EQ(*status, 1);
  const std::string error = session.Stderr();
  EXPECT_EQ(error.rfind("ft757cat: cannot open serial port COM42: ", 0), 0u) << error;
  EXPECT_NE(error.find("the COM ports present: "), std::string::npos) << error;
}

// The adapter pulled out: the same German message as on POSIX, and the next
// command after it is plugged in again opens the port afresh.
TEST_F(WineE2e, APulledPortIsReportedAndTheReplugedOneUsedByTheNextCommand) {
  PluggablePort port;
  ProgramOptions options = Wine();
  options.port = port.Path();
  TmuxSession session(options);
  ASSERT_TRUE(EventuallyShows(session, StartScreen(), kStart)) << session.Stderr();
  ASSERT_TRUE(TerminalTakenOver(session));
  session.SendKeys({"B"});
  ExpectedScreen modes = StartScreen(kMode);
  DrawList(modes, ModeList(), 1);
  ASSERT_TRUE(EventuallyShows(session, modes));

  port.Pull();
  session.SendKeys({"Enter"});
  ExpectedScreen fault = modes;
  DrawMagentaWindow(fault, " Fehler ");
  Put(fault, 10, 22, "Der Befehl konnte nicht gesendet werden.", 0x5F);
  Put(fault, 12, 33, "Schnittstelle: COM9", 0x5F);
  Put(fault, 13, 23, "Ein-/Ausgabefehler (Adapter abgezogen?)", 0x5F);
  Put(fault, 15, 18, "Der nächste Befehl öffnet die Schnittstelle neu.", 0x5F);
  DrawKeyPrompt(fault);
  ASSERT_TRUE(EventuallyShows(session, fault));

  // A key goes on; the status line shows nothing, as nothing was sent, and
  // the key prompt has left the hint line centred.
  session.SendKeys({"Enter"});
  DrawCentredHint(modes);
  ASSERT_TRUE(EventuallyShows(session, modes));
  port.Plug();
  session.SendKeys({"Down"});
  session.SendKeys({"Enter"});
  ASSERT_TRUE(port.Receives({0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D}));
  WriteStatus(modes, "", " USB ", "", 0x17);
  DrawList(modes, ModeList(), 2);
  ASSERT_TRUE(EventuallyShows(session, modes));
}

// Wine lets a second program open a COM port that one holds: our own lock
// refuses it, with the message the POSIX build gives, and nothing is sent.
TEST_F(WineE2e, ASecondProgramIsRefusedThePortTheScreenProgramHolds) {
  TmuxSession session(Wine());
  ASSERT_TRUE(EventuallyShows(session, StartScreen(), kStart)) << session.Stderr();
  const ProgramRunResult run = RunProgram(WineRun({.arguments = {"-s", "usb"}, .port = session.PortPath()}), kStart);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.err.rfind("ft757cat: cannot open serial port COM9: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("\nthe port is in use by another program"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(session.PortBytes().empty()) << HexBytes(session.PortBytes());
}

// The command line of the Windows build: help that speaks of COM ports,
// the version, a usage error; none of them needs a console or opens a port.
TEST_F(WineE2e, HelpVersionAndUsageErrorsNeedNoConsole) {
  PtyPort port;
  const struct {
    std::vector<std::string> arguments;
    int status;
    std::string out;  // the start of standard output
    std::string err;  // the start of standard error
  } cases[] = {
      {{"--help"}, 0, "Usage: ft757cat [OPTION]... [DEVICE]\r\n", ""},
      {{"--version"}, 0, "ft757cat 1.0.0\r\n", ""},
      {{"--help=yes"}, 2, "", "ft757cat: option --help takes no value (see ft757cat --help)"},
      {{"-s", "14,25"}, 2, "", "ft757cat: --send '14,25'"},
      {{"--language", "fr"}, 2, "", "ft757cat: --language takes de (German) or en (English), not 'fr' (see"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const ProgramRunResult run = RunProgram(WineRun({.arguments = c.arguments, .port = port.SlavePath()}), kStart);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.out.substr(0, c.out.size()), c.out) << run.out;
    EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << run.err;
    EXPECT_EQ(run.out.empty(), c.out.empty()) << run.out;
    EXPECT_EQ(run.err.empty(), c.err.empty()) << run.err;
    if (c.arguments.front() != "--help") continue;
    EXPECT_NE(run.out.find("e.g. COM3."), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("/dev/"), std::string::npos) << run.out;
  }
  EXPECT_TRUE(port.Received().empty()) << HexBytes(port.Received());
}

// The text with each run of blanks as one, as the simulated radio's report
// lines its columns up.
std::string Squeezed(const std::string& text) {
  std::string squeezed;
  for (char c : text) {
    if (c != ' ' || squeezed.empty() || squeezed.back() != ' ') squeezed += c;
  }
  return squeezed;
}

// Without a radio: the screen program against the simulated one inside it,
// no COM port at all, and once the console is back what the radio received.
TEST_F(WineE2e, TheScreenProgramRunsAgainstTheSimulatedRadio) {
  ProgramOptions options = Wine();
  options.arguments = {"--simulate"};
  TmuxSession session(options);
  ASSERT_TRUE(EventuallyShows(session, StartScreen(), kStart)) << session.Stderr();
  ASSERT_TRUE(TerminalTakenOver(session));
  session.SendKeys({"B"});
  session.SendKeys({"Down"});
  session.SendKeys({"Enter"});
  ExpectedScreen modes = StartScreen(kMode);
  WriteStatus(modes, "", " USB ", "", 0x17);
  DrawList(modes, ModeList(), 2);
  ASSERT_TRUE(EventuallyShows(session, modes));
  session.SendKeys({"Escape"});
  session.SendKeys({"Escape"});
  const std::optional<int> status = session.WaitForExit(10s);
  ASSERT_TRUE(status.has_value()) << session.CaptureText();
  EXPECT_EQ(*status, 0) << session.Stderr();
  EXPECT_EQ(session.Stderr(), "");
  EXPECT_TRUE(session.PortBytes().empty()) << HexBytes(session.PortBytes());
  const std::string pane = Squeezed(session.CaptureText());
  for (const char* said : {"What the simulated radio received:", "MODE USB", "END 1 command, 0 faults"}) {
    EXPECT_NE(pane.find(said), std::string::npos) << said << " in\n" << pane;
  }
}

// The same for commands from the command line, and the ports there are.
TEST_F(WineE2e, SendGoesToTheSimulatedRadioAndThePortsAreListed) {
  PtyPort port;
  const ProgramRunResult sent = RunProgram(
      WineRun({.arguments = {"--simulate", "-s", "14.074", "-s", "usb"}, .port = port.SlavePath()}), kStart);
  EXPECT_EQ(sent.status, 0) << sent.err;
  EXPECT_EQ(sent.err, "");
  EXPECT_EQ(sent.out.rfind("00 74 40 01 0a 0d  FREQ 14.07400 MHz\r\n00 00 00 01 0c 0d  MODE USB\r\n", 0), 0u)
      << sent.out;
  for (const char* said : {"What the simulated radio received:", "on A: 14.07400 MHz USB", "END 2 commands, 0 faults"}) {
    EXPECT_NE(Squeezed(sent.out).find(said), std::string::npos) << said << " in\n" << sent.out;
  }
  EXPECT_TRUE(port.Received().empty()) << HexBytes(port.Received());

  // Wine enters the COM ports it found at start (COM1 for /dev/ttyS0) in the
  // registry and as DOS devices: each once, in order, one a line.
  const ProgramRunResult listed =
      RunProgram(WineRun({.arguments = {"--list-ports"}, .port = port.SlavePath()}), kStart);
  EXPECT_EQ(listed.status, 0) << listed.err;
  std::vector<std::string> ports;
  std::istringstream lines(listed.out);
  for (std::string line; std::getline(lines, line);) {
    ASSERT_TRUE(!line.empty() && line.back() == '\r') << listed.out;
    ports.push_back(line.substr(0, line.size() - 1));
  }
  for (std::size_t n = 0; n < ports.size(); ++n) {
    EXPECT_EQ(ports[n].rfind("COM", 0), 0u) << ports[n];
    if (n > 0) {
      EXPECT_LT(std::stoi(ports[n - 1].substr(3)), std::stoi(ports[n].substr(3))) << listed.out;
    }
  }
  EXPECT_EQ(ports.empty(), listed.err == "ft757cat: no serial ports found\r\n") << listed.err;
}

// The trace naming the port itself, by another of its names, would send the
// trace to the radio: a usage error, nothing opened or sent.
TEST_F(WineE2e, ATraceThatIsThePortItselfIsRefused) {
  PtyPort port;
  for (const char* trace : {"COM9", "\\\\.\\com9", "C:\\any\\COM9"}) {
    const ProgramRunResult run =
        RunProgram(WineRun({.arguments = {"--trace", trace, "-s", "usb", "COM9"}, .port = port.SlavePath()}), kStart);
    EXPECT_EQ(run.status, 2) << trace << ": " << run.err;
    EXPECT_NE(run.err.find("is the serial port COM9 itself"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_TRUE(port.Received().empty()) << HexBytes(port.Received());
}

// COM10 and above are opened through their \\.\ name.
TEST_F(WineE2e, APortFromCom10UpIsOpened) {
  PtyPort port;
  const ProgramRunResult run = RunProgram(WineRun({.arguments = {"-s", "vfo-b", "COM12"},
                                                   .port = port.SlavePath(),
                                                   .environment = {{"FT757_WINE_COM", "12"}}}),
                                          kStart);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "00 00 00 01 05 0d  VFO B\r\n");
  EXPECT_EQ(port.Received(), (std::vector<std::uint8_t>{0x00, 0x00, 0x00, 0x01, 0x05, 0x0D}));
}

// One-shot commands need no console: output to a pipe, Windows line ends,
// the blocks byte for byte on the port, paced, and a trace of each.
TEST_F(WineE2e, SendsOneShotCommandsPacedAndTracesThem) {
  PtyPort port;
  ArrivalWatch watch(port, 12);
  char directory[] = "/tmp/ft757-wine-trace-XXXXXX";
  ASSERT_NE(mkdtemp(directory), nullptr);
  const std::string trace = std::string(directory) + "/trace.txt";
  const ProgramRunResult run =
      RunProgram(WineRun({.arguments = {"--send", "14.074", "-s", "usb", "--byte-delay", "40", "--trace", trace},
                          .port = port.SlavePath()}),
                 kStart);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "00 74 40 01 0a 0d  FREQ 14.07400 MHz\r\n00 00 00 01 0c 0d  MODE USB\r\n");
  // The bytes one by one, each block spread over at least five pauses (the
  // watcher may see the first byte up to 10 ms late).
  const auto& arrivals = watch.Stop();
  const std::vector<std::uint8_t> bytes = {0x00, 0x74, 0x40, 0x01, 0x0A, 0x0D, 0x00, 0x00, 0x00, 0x01, 0x0C, 0x0D};
  EXPECT_EQ(port.Received(), bytes) << HexBytes(port.Received());
  ASSERT_EQ(arrivals.size(), 12u);
  EXPECT_GE(arrivals[5] - arrivals[0], 200ms - 10ms);
  EXPECT_GE(arrivals[11] - arrivals[6], 200ms - 10ms);

  std::ifstream in(trace);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line.size() > 25 ? line.substr(25) : line);
  EXPECT_EQ(lines, (std::vector<std::string>{"COM9  00 74 40 01 0a 0d  FREQ 14.07400 MHz\r",
                                             "COM9  00 00 00 01 0c 0d  MODE USB\r"}));
  std::remove(trace.c_str());
  rmdir(directory);
}

// The network port on Windows: the real client on Linux against the exe,
// the program's console waiting on the console and the sockets together.
TEST_F(WineE2e, ServesTheNetworkPortBesideTheConsole) {
  if (!RigctlInstalled()) GTEST_SKIP() << "rigctl (libhamlib-utils) is not installed";
  const int netPort = FreePort();
  TmuxSession session(Wine({.arguments = {"--listen", std::to_string(netPort), "COM9"}}));
  ExpectedScreen frame = StartScreen();
  ASSERT_TRUE(EventuallyShows(session, frame, kStart)) << session.Stderr();
  ASSERT_TRUE(TerminalTakenOver(session));

  EXPECT_EQ(RigctlOnceListening(netPort, {"F", "14074000"}).out, "");
  WriteStatus(frame, " 14.074", "", "", 0x5F);
  EXPECT_TRUE(PortReceived(session, {0x00, 0x74, 0x40, 0x01, 0x0A, 0x0D}, kStart));
  EXPECT_TRUE(EventuallyShows(session, frame, kStart));
  EXPECT_EQ(Rigctl(netPort, {"f"}).out, "14074000\n");

  // With a list open, the keys and the client take turns.
  session.SendKeys({"B"});
  ExpectedScreen list = frame;
  DrawBar(list, kMode);
  DrawList(list, ModeList(), 1);
  ASSERT_TRUE(EventuallyShows(session, list, kStart));
  EXPECT_EQ(Rigctl(netPort, {"M", "USB", "2400"}).out, "");
  WriteStatus(list, " 14.074", " USB ", "", 0x17);
  EXPECT_TRUE(EventuallyShows(session, list, kStart));
  session.SendKeys({"Enter"});
  EXPECT_TRUE(PortReceived(session, {0x00, 0x74, 0x40, 0x01, 0x0A, 0x0D, 0, 0, 0, 0x01, 0x0C, 0x0D, 0, 0, 0, 0x00,
                                     0x0C, 0x0D},
                           kStart));
  EXPECT_EQ(Rigctl(netPort, {"m"}).out, "LSB\n2400\n");
  session.SendKeys({"Escape"});
  session.SendKeys({"Escape"});
  const std::optional<int> status = session.WaitForExit(kStart);
  ASSERT_TRUE(status.has_value()) << session.CaptureText();
  EXPECT_EQ(*status, 0) << session.Stderr();
}

// Without a console: a line per event on standard error, and Ctrl-C ends
// the run with status 0.
TEST_F(WineE2e, ServesTheNetworkPortWithoutAScreen) {
  if (!RigctlInstalled()) GTEST_SKIP() << "rigctl (libhamlib-utils) is not installed";
  const int netPort = FreePort();
  PtyPort port;
  std::atomic<bool> answered = false;
  std::thread client([&] {
    RigctlOnceListening(netPort, {"V", "VFOB"});
    answered = true;
  });
  const ProgramRunResult run =
      RunProgram(WineRun({.arguments = {"--no-screen", "--listen", std::to_string(netPort), "COM9"},
                          .port = port.SlavePath(),
                          .signal = SIGINT,
                          .signalWhen = [&] { return answered.load(); }}),
                 kStart + 30s);
  client.join();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(HexBytes(port.Received()), HexBytes({0, 0, 0, 0x01, 0x05, 0x0D}));
  EXPECT_NE(run.err.find("ft757cat: client 127.0.0.1:"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(" connected"), std::string::npos) << run.err;
}

// The XML-RPC port on Windows: a raw request as the modem program sends it
// and the rig library's FLRig model against the exe, beside its console.
TEST_F(WineE2e, ServesTheXmlRpcPortBesideTheConsole) {
  const int xmlRpcPort = FreePort();
  TmuxSession session(Wine({.arguments = {"--listen-xmlrpc", std::to_string(xmlRpcPort), "COM9"}}));
  ExpectedScreen frame = StartScreen();
  ASSERT_TRUE(EventuallyShows(session, frame, kStart)) << session.Stderr();
  ASSERT_TRUE(TerminalTakenOver(session));

  XmlRpcConnection modem(xmlRpcPort);
  ASSERT_TRUE(modem.Connected());
  const std::string set = modem.Ask(ModemRequest("rig.set_vfo", OneParam("<double>14074000</double>")));
  EXPECT_EQ(set.rfind("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n", 0), 0u) << set;
  EXPECT_EQ(AnsweredValue(set), "<i4>0</i4>") << set;
  std::vector<std::uint8_t> bytes = {0x00, 0x74, 0x40, 0x01, 0x0A, 0x0D};
  WriteStatus(frame, " 14.074", "", "", 0x5F);
  EXPECT_TRUE(PortReceived(session, bytes, kStart));
  EXPECT_TRUE(EventuallyShows(session, frame, kStart));
  EXPECT_EQ(AnsweredValue(modem.Ask(ModemRequest("rig.get_vfo"))), "14074000");

  if (RigctlInstalled()) {
    const ProgramRunResult mode = RigctlXmlRpc(xmlRpcPort, {"M", "USB", "2400"});
    EXPECT_EQ(mode.status, 0) << mode.err;
    EXPECT_EQ(mode.out, "") << mode.err;
    bytes.insert(bytes.end(), {0, 0, 0, 0x01, 0x0C, 0x0D});
    EXPECT_TRUE(PortReceived(session, bytes, kStart));
    WriteStatus(frame, " 14.074", " USB ", "", 0x17);
    EXPECT_TRUE(EventuallyShows(session, frame, kStart));
    EXPECT_EQ(RigctlXmlRpc(xmlRpcPort, {"m"}).out, "USB\n2400\n");
  }
  session.SendKeys({"Escape"});
  const std::optional<int> status = session.WaitForExit(kStart);
  ASSERT_TRUE(status.has_value()) << session.CaptureText();
  EXPECT_EQ(*status, 0) << session.Stderr();
  EXPECT_EQ(HexBytes(session.PortBytes()), HexBytes(bytes));
}

}  // namespace
}  // namespace ft757::e2e
