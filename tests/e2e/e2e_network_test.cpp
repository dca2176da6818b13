// The network control port of the real program, driven by the real client a
// logging or digital-mode program uses (rigctl, as the network rig) over
// loopback, with the program in tmux at 80x25 and its port on a
// pseudo-terminal: what each request answers, the bytes on the wire and the
// status line cell by cell; the clients beside the keys and the open
// windows; the port served without a screen.

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "expected_screen.h"
#include "network_client.h"
#include "program_run.h"
#include "program_screens.h"
#include "pty_port.h"
#include "raw_client.h"
#include "simulator_process.h"
#include "tmux_session.h"
#include "trace_file.h"

namespace ft757::e2e {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// One request through the client: what it prints, the five bytes before the
// line end it makes the program send (none for a get), and the status line
// fields that block writes, in the colour of the window its menu entry has.
struct Request {
  std::vector<std::string> words;
  std::string answer;
  std::optional<std::array<std::uint8_t, 5>> block{};
  std::string frequencyText{};  // empty: the one entered last stays
  std::string modeText{};
  std::string vfoText{};
  int attr = 0x17;
};

// What the client prints for a request the program refuses: the reason in
// its own words among its other lines.
struct Refusal {
  std::vector<std::string> words;
  std::string reason;
};

class NetworkE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    if (!RigctlInstalled()) GTEST_SKIP() << "rigctl (libhamlib-utils) is not installed";
    netPort_ = FreePort();
  }

  std::vector<std::string> Listen() const { return {"--listen", std::to_string(netPort_)}; }

  void AddBlock(const std::array<std::uint8_t, 5>& block) {
    bytes_.insert(bytes_.end(), block.begin(), block.end());
    bytes_.push_back(0x0D);
  }

  // The request's answer, the bytes on the line and the screen as a whole.
  void Expect(TmuxSession& session, const Request& request, const ExpectedScreen& over) {
    SCOPED_TRACE(::testing::PrintToString(request.words));
    const ProgramRunResult run = Rigctl(netPort_, request.words);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, request.answer);
    if (request.block) {
      AddBlock(*request.block);
      if (!request.frequencyText.empty()) frequency_ = request.frequencyText;
      WriteStatus(frame_, frequency_, request.modeText, request.vfoText, request.attr);
    }
    EXPECT_TRUE(PortReceived(session, bytes_));
    ExpectedScreen screen = over;
    for (int col = 1; col <= TmuxSession::kWidth; ++col) screen.At(23, col) = frame_.At(23, col);
    EXPECT_TRUE(EventuallyShows(session, screen));
  }

  int netPort_ = 0;
  ExpectedScreen frame_ = StartScreen();
  std::string frequency_;
  Bytes bytes_;
};

// Every request of the protocol through the real client, in one session:
// each get from what went out before it, each set on the wire and on row 23
// exactly as the same command from the menus shows it.
TEST_F(NetworkE2e, EveryRequestThroughTheRealClient) {
  TmuxSession session({.arguments = Listen()});
  ASSERT_TRUE(EventuallyShows(session, frame_)) << session.Stderr();
  const std::vector<Request> requests = {
      // Nothing sent yet: connecting and asking send nothing.
      {{"chk_vfo"}, "0\n"},
      {{"get_powerstat"}, "1\n"},
      {{"get_lock_mode"}, "0\n"},
      {{"f"}, "0\n"},
      {{"m"}, "\n0\n"},
      {{"v"}, "VFOA\n"},
      {{"s"}, "0\nVFOA\n"},
      // The frequency, converted as the dialog converts it, in its colours.
      {{"F", "14074000"}, "", {{0x00, 0x74, 0x40, 0x01, 0x0A}}, " 14.074", "", "", 0x5F},
      {{"f"}, "14074000\n"},
      {{"set_freq", "7074000.000000"}, "", {{0x00, 0x74, 0x70, 0x00, 0x0A}}, " 7.074", "", "", 0x5F},
      {{"get_freq"}, "7074000\n"},
      {{"F", "3573550"}, "", {{0x60, 0x73, 0x35, 0x00, 0x0A}}, " 3.574", "", "", 0x5F},
      {{"f"}, "3573600\n"},
      // The modes; CW is narrow up to 800 Hz, wide for the client's normal.
      {{"M", "USB", "2400"}, "", {{0, 0, 0, 0x01, 0x0C}}, "", " USB "},
      {{"m"}, "USB\n2400\n"},
      {{"set_mode", "LSB", "0"}, "", {{0, 0, 0, 0x00, 0x0C}}, "", " LSB "},
      {{"get_mode"}, "LSB\n2400\n"},
      {{"M", "CW", "0"}, "", {{0, 0, 0, 0x02, 0x0C}}, "", " CW-W"},
      {{"m"}, "CW\n1000\n"},
      {{"M", "CW", "500"}, "", {{0, 0, 0, 0x03, 0x0C}}, "", " CW-N"},
      {{"m"}, "CW\n600\n"},
      {{"M", "AM", "0"}, "", {{0, 0, 0, 0x04, 0x0C}}, "", "  AM "},
      {{"m"}, "AM\n6000\n"},
      {{"M", "FM", "0"}, "", {{0, 0, 0, 0x05, 0x0C}}, "", "  FM "},
      {{"get_mode"}, "FM\n15000\n"},
      // VFOs and split.
      {{"V", "VFOB"}, "", {{0, 0, 0, 0x01, 0x05}}, "", "", "VFO B"},
      {{"v"}, "VFOB\n"},
      {{"s"}, "0\nVFOB\n"},
      {{"set_vfo", "Main"}, "", {{0, 0, 0, 0x00, 0x05}}, "", "", "VFO A"},
      {{"get_vfo"}, "VFOA\n"},
      {{"S", "1", "VFOB"}, "", {{0, 0, 0, 0x01, 0x01}}, "", "", "Split"},
      {{"s"}, "1\nVFOB\n"},
      {{"set_split_vfo", "0", "VFOB"}, "", {{0, 0, 0, 0x00, 0x01}}, "", "", "Split"},
      {{"get_split_vfo"}, "0\nVFOA\n"},
      // A step: where the radio went is not known.
      {{"G", "UP"}, "", {{0, 0, 0, 0x00, 0x07}}},
      {{"f"}, "0\n"},
      {{"vfo_op", "DOWN"}, "", {{0, 0, 0, 0x00, 0x08}}},
  };
  for (const Request& request : requests) Expect(session, request, frame_);

  // The capability block, as the client reads it back.
  const ProgramRunResult state = Rigctl(netPort_, {"dump_state"});
  EXPECT_EQ(state.status, 0) << state.err;
  EXPECT_EQ(state.out.substr(0, 6), "1\n2\n0\n") << state.out;
  EXPECT_NE(state.out.find("150000.000000 30000000.000000 0x2f -1 -1 0x3 0x0\n"), std::string::npos) << state.out;
  EXPECT_NE(state.out.find("14000000.000000 14350000.000000 0x2f 5000 100000 0x3 0x0\n"), std::string::npos);

  // Refused: nothing goes out, the status line stays.
  const std::vector<Refusal> refusals = {
      {{"T", "1"}, "Feature not available"},      {{"t"}, "Feature not available"},
      {{"set_ptt", "0"}, "Feature not available"}, {{"get_ptt"}, "Feature not available"},
      {{"M", "DSB", "0"}, "Invalid parameter"}, {{"F", "31000000"}, "Invalid parameter"},
      {{"F", "100000"}, "Invalid parameter"},      {{"L", "RFPOWER", "0.5"}, "Feature not available"},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(::testing::PrintToString(refusal.words));
    const ProgramRunResult run = Rigctl(netPort_, refusal.words);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(refusal.reason), std::string::npos) << run.out;
  }
  EXPECT_EQ(HexBytes(session.PortBytes()), HexBytes(bytes_));
  EXPECT_TRUE(EventuallyShows(session, frame_));

  session.SendKeys({"Escape"});
  const std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << session.CaptureText();
  EXPECT_EQ(*status, 0) << session.Stderr();
  EXPECT_EQ(HexBytes(session.PortBytes()), HexBytes(bytes_));
}

// Where the cursor blinks, if it is shown.
std::string Cursor(TmuxSession& session) {
  if (session.PaneFormat("#{cursor_flag}") != "1") return "hidden";
  return "shown at " + session.PaneFormat("#{cursor_x},#{cursor_y}");
}

// A client's command while a window is open: row 23 at once, in the menus'
// colours, the window and the user's cursor as they were, and the keys going
// on where they were.
TEST_F(NetworkE2e, AClientsCommandShowsAtOnceWhileAWindowIsOpen) {
  struct Place {
    const char* name;
    std::vector<std::string> keys;
    std::function<void(ExpectedScreen&)> draw;
  };
  const std::vector<Place> places = {
      {"the mode list", {"B"}, [](ExpectedScreen& s) { DrawBar(s, kMode), DrawList(s, ModeList(), 1); }},
      {"the VFO list", {"V", "Down"}, [](ExpectedScreen& s) { DrawBar(s, kVfo), DrawList(s, VfoList(), 2); }},
      {"the frequency dialog", {"F", "1", "4", ".", "2"},
       [](ExpectedScreen& s) { DrawBar(s, kFrequency), DrawFrequencyDialog(s, "14.2"); }},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    frame_ = StartScreen();
    bytes_.clear();
    frequency_.clear();
    TmuxSession session({.arguments = Listen()});
    ASSERT_TRUE(EventuallyShows(session, frame_)) << session.Stderr();
    for (const std::string& key : place.keys) session.SendKeys({key});
    ExpectedScreen open = frame_;
    place.draw(open);
    ASSERT_TRUE(EventuallyShows(session, open));
    const std::string cursor = Cursor(session);

    Expect(session, {{"M", "USB", "2400"}, "", {{0, 0, 0, 0x01, 0x0C}}, "", " USB "}, open);
    Expect(session, {{"F", "7074000"}, "", {{0x00, 0x74, 0x70, 0x00, 0x0A}}, " 7.074", "", "", 0x5F}, open);
    EXPECT_EQ(Cursor(session), cursor);

    // The keys go on from where they were: the list sends its entry, the
    // dialog the line typed before the client came.
    session.SendKeys({"Enter"});
    if (place.name == std::string("the frequency dialog")) {
      AddBlock({0x00, 0x00, 0x42, 0x01, 0x0A});
      frequency_ = " 14.2";
      WriteStatus(frame_, frequency_, "", "", 0x5F);
    } else if (place.name == std::string("the mode list")) {
      AddBlock({0, 0, 0, 0x00, 0x0C});
      WriteStatus(frame_, frequency_, " LSB ", "", 0x17);
    } else {
      AddBlock({0, 0, 0, 0x01, 0x05});
      WriteStatus(frame_, frequency_, "", "VFO B", 0x17);
    }
    EXPECT_TRUE(PortReceived(session, bytes_));
    session.SendKeys({"Escape"});
    session.SendKeys({"Escape"});
    const std::optional<int> status = session.WaitForExit();
    ASSERT_TRUE(status.has_value()) << session.CaptureText();
    EXPECT_EQ(*status, 0) << session.Stderr();
    EXPECT_EQ(HexBytes(session.PortBytes()), HexBytes(bytes_));
  }
}

// During the stepping notice a client is served at once: its block goes out
// before the notice's own, which waits out its three seconds.
TEST_F(NetworkE2e, AClientIsServedDuringTheSteppingNotice) {
  TmuxSession session({.arguments = Listen()});
  ASSERT_TRUE(EventuallyShows(session, frame_)) << session.Stderr();
  session.SendKeys({"U"});
  session.SendKeys({"A"});
  const auto chosen = std::chrono::steady_clock::now();
  ExpectedScreen notice = frame_;
  DrawBar(notice, kStep);
  DrawList(notice, StepList(), 1);
  DrawNotice(notice, "Frequenzsprünge sind jetzt auf Amateurbänder beschränkt!");
  ASSERT_TRUE(EventuallyShows(session, notice));

  Expect(session, {{"V", "VFOB"}, "", {{0, 0, 0, 0x01, 0x05}}, "", "", "VFO B"}, notice);
  EXPECT_LT(std::chrono::steady_clock::now() - chosen, 2500ms) << "the client waited for the notice";
  AddBlock({0, 0, 0, 0x01, 0x0D});
  EXPECT_TRUE(PortReceived(session, bytes_, 8s));
  EXPECT_GE(std::chrono::steady_clock::now() - chosen, 2900ms);
  WriteStatus(frame_, frequency_, "", "", 0x17);
  ExpectedScreen list = frame_;
  DrawBar(list, kStep);
  DrawList(list, StepList(), 1);
  EXPECT_TRUE(EventuallyShows(session, list));
}

// Keys and clients take turns: each block whole, in the order they came;
// the VFO list's split entry goes on from the state a client's split left,
// and the trace names where each block came from.
TEST_F(NetworkE2e, KeysAndClientsTakeTurnsAndTheTraceNamesEach) {
  char directory[] = "/tmp/ft757-e2e-net-XXXXXX";
  ASSERT_NE(mkdtemp(directory), nullptr);
  const std::string trace = std::string(directory) + "/trace.txt";
  std::vector<std::string> arguments = Listen();
  arguments.insert(arguments.end(), {"--trace", trace});
  {
    TmuxSession session({.arguments = arguments});
    ASSERT_TRUE(EventuallyShows(session, frame_)) << session.Stderr();
    session.SendKeys({"V"});
    ExpectedScreen vfos = frame_;
    DrawBar(vfos, kVfo);
    DrawList(vfos, VfoList(), 1);
    ASSERT_TRUE(EventuallyShows(session, vfos));
    // The client switches split on; the list's split entry then switches it off.
    Expect(session, {{"S", "1", "VFOB"}, "", {{0, 0, 0, 0x01, 0x01}}, "", "", "Split"}, vfos);
    session.SendKeys({"S"});
    AddBlock({0, 0, 0, 0x00, 0x01});
    DrawList(vfos, VfoList(), 3);
    ASSERT_TRUE(PortReceived(session, bytes_));
    EXPECT_EQ(Rigctl(netPort_, {"s"}).out, "0\nVFOA\n");
    session.SendKeys({"Enter"});  // on again, from the keys
    AddBlock({0, 0, 0, 0x01, 0x01});
    ASSERT_TRUE(PortReceived(session, bytes_));
    EXPECT_EQ(Rigctl(netPort_, {"s"}).out, "1\nVFOB\n");
    session.SendKeys({"Escape"});
    session.SendKeys({"Escape"});
    const std::optional<int> status = session.WaitForExit();
    ASSERT_TRUE(status.has_value()) << session.CaptureText();
    EXPECT_EQ(*status, 0) << session.Stderr();
    EXPECT_EQ(HexBytes(session.PortBytes()), HexBytes(bytes_));

    std::ifstream in(trace);
    std::vector<std::string> sources;
    for (std::string line; std::getline(in, line);) {
      // "date time  device  source  bytes  words"
      const std::size_t device = line.find("  ");
      const std::size_t source = line.find("  ", device + 2);
      const std::size_t bytes = line.find("  ", source + 2);
      sources.push_back(line.substr(source + 2, bytes - source - 2) + " " + line.substr(bytes + 2));
    }
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_EQ(sources[0].substr(0, 10), "127.0.0.1:") << sources[0];
    EXPECT_NE(sources[0].find(" 00 00 00 01 01 0d  SPLIT on"), std::string::npos) << sources[0];
    EXPECT_EQ(sources[1], "keys 00 00 00 00 01 0d  SPLIT off");
    EXPECT_EQ(sources[2], "keys 00 00 00 01 01 0d  SPLIT on");
  }
  std::remove(trace.c_str());
  rmdir(directory);
}

// A client's block the line does not take: the client is answered at once
// with the time-out, the operator sees the message, and other clients are
// answered while it stands; the next key closes it and the list goes on.
TEST_F(NetworkE2e, AFailedClientCommandHoldsUpNoClient) {
  PtyPort port;
  std::vector<std::string> arguments = Listen();
  arguments.push_back(port.SlavePath());
  TmuxSession session({.arguments = arguments});
  ASSERT_TRUE(EventuallyShows(session, frame_)) << session.Stderr();
  session.SendKeys({"B"});
  port.Stall();
  const ProgramRunResult failed = Rigctl(netPort_, {"M", "USB", "2400"});
  EXPECT_NE(failed.out.find("Communication timed out"), std::string::npos) << failed.out;
  ASSERT_TRUE(session.WaitUntil([](const ScreenGrid& screen) {
    return screen.Text().find("Der Befehl konnte nicht gesendet werden.") != std::string::npos;
  })) << session.CaptureText();
  // Not sent, so not shown as sent.
  EXPECT_EQ(Rigctl(netPort_, {"m"}).out, "\n0\n");
  port.Unstall();
  const ProgramRunResult served = Rigctl(netPort_, {"V", "VFOB"});
  EXPECT_EQ(served.out, "");
  EXPECT_EQ(Rigctl(netPort_, {"v"}).out, "VFOB\n");
  EXPECT_TRUE(session.CaptureText().find("Der Befehl konnte nicht gesendet werden.") != std::string::npos);

  session.SendKeys({"x"});
  WriteStatus(frame_, "", "", "VFO B", 0x17);
  ExpectedScreen list = frame_;
  DrawCentredHint(list);
  DrawBar(list, kMode);
  DrawList(list, ModeList(), 1);
  EXPECT_TRUE(EventuallyShows(session, list));
  session.SendKeys({"Escape"});
  session.SendKeys({"Escape"});
  const std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << session.CaptureText();
  EXPECT_EQ(*status, 0) << session.Stderr();
}

// Without a screen: no terminal, a line on standard error per event, and
// SIGTERM ends the run after the block in flight, with status 0.
TEST_F(NetworkE2e, WithoutAScreenSigtermEndsAfterTheBlockInFlight) {
  PtyPort port;
  std::thread client([&] { RigctlOnceListening(netPort_, {"M", "USB", "2400"}); });
  const ProgramRunResult run = RunProgram(
      {.arguments = {"--no-screen", "--listen", std::to_string(netPort_), "--byte-delay", "100", port.SlavePath()},
       .signal = SIGTERM,
       .signalWhen = [&] { return port.WaitReadable(0); }},
      20s);
  client.join();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(HexBytes(port.Received()), HexBytes({0, 0, 0, 0x01, 0x0C, 0x0D})) << "the whole block";
  EXPECT_NE(run.err.find("ft757cat: client 127.0.0.1:"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(" connected\n"), std::string::npos) << run.err;
  // The first line says what is served, before any client; the last why it ended.
  EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1),
            "ft757cat: serving 127.0.0.1:" + std::to_string(netPort_) + " for " + port.SlavePath() +
                " (4800 8N2, 100 ms after each byte)\n")
      << run.err;
  EXPECT_TRUE(run.err.ends_with("\nft757cat: stopped by SIGTERM (systemctl stop, or kill)\n")) << run.err;
  EXPECT_EQ(run.out, "");
}

// Run as an ordinary user, which root's tests become for it.
std::vector<std::string> AsUser() {
  if (getuid() != 0) return {};
  return {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
}

// Addresses that cannot be served say why, in words the operator can act on.
TEST_F(NetworkE2e, AddressesThatCannotBeServedExplainThemselves) {
  PtyPort port;
  const std::string free = std::to_string(netPort_);
  const struct {
    std::vector<std::string> arguments;
    std::vector<std::string> prefix;
    int status;
    std::string said;
  } cases[] = {
      {{"--listen", "[::ffff:127.0.0.1]:" + free},
       {},
       2,
       "is the IPv4 address 127.0.0.1 written as IPv6, which an IPv6 port does not serve: give it as 127.0.0.1:" +
           free},
      {{"--listen", free, "--listen", "127.0.0.1:" + free}, {}, 2, "--listen 127.0.0.1:" + free + " is given twice"},
      {{"--listen", "0.0.0.0:" + free, "--listen", free},
       {},
       2,
       "--listen 127.0.0.1:" + free + " is served already by --listen 0.0.0.0:" + free},
      {{"--no-screen", "--listen", "1023"},
       AsUser(),
       1,
       "cannot serve the network port on 127.0.0.1:1023: Permission denied\nports below 1024 are for root alone; "
       "the rig-control port is 4532 by convention: --listen 4532\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back(port.SlavePath());
    const ProgramRunResult run = RunProgram({.arguments = arguments, .prefix = c.prefix});
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Invalid argument"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Address already in use"), std::string::npos) << run.err;
  }
  EXPECT_TRUE(port.Received().empty()) << HexBytes(port.Received());
}

// Without a screen the operator learns of a block that failed from standard
// error: the client it came from, the block, the port and why.
TEST_F(NetworkE2e, WithoutAScreenABlockNotSentIsSaidOnStandardError) {
  PtyPort port;
  std::atomic<bool> done = false;
  std::string answer;
  std::thread client([&] {
    RigctlOnceListening(netPort_, {"F", "7074000"});
    port.Stall();
    answer = Rigctl(netPort_, {"F", "14074000"}).out;
    port.Unstall();
    done = true;
  });
  const ProgramRunResult run = RunProgram(
      {.arguments = {"--no-screen", "--listen", std::to_string(netPort_), port.SlavePath()},
       .signal = SIGTERM,
       .signalWhen = [&] { return done.load(); }},
      20s);
  client.join();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(answer.find("Communication timed out"), std::string::npos) << answer;
  const std::string said = ": FREQ 14.07400 MHz not sent on " + port.SlavePath() + ": ";
  EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("FREQ 7.07400 MHz not sent"), std::string::npos) << run.err;
}

// While a block waits on a line that takes nothing (a port nobody reads),
// or goes out a byte every half second, another client's get is answered at
// once and a new client is served: only the set waits for its block.
TEST_F(NetworkE2e, AGetIsAnsweredWhileABlockIsStalledOrPaced) {
  for (const bool paced : {false, true}) {
    SCOPED_TRACE(paced ? "--byte-delay 500" : "a port nobody reads");
    netPort_ = FreePort();
    PtyPort port;
    if (!paced) port.Stall();
    std::optional<std::string> set;
    std::optional<std::string> get;
    std::optional<std::string> later;
    std::atomic<bool> done = false;
    std::thread clients([&] {
      std::thread setter([&] { set = AskRaw(netPort_, "F 14074000\n", 8000); });
      // The set's block is on its way once its first byte is there, or, on
      // a stalled line, after a moment.
      if (paced) {
        port.WaitReadable(5000);
      } else {
        std::this_thread::sleep_for(300ms);
      }
      get = AskRaw(netPort_, "f\n", 1000);
      setter.join();
      later = AskRaw(netPort_, "f\n", 1000);
      done = true;
    });
    std::vector<std::string> arguments = {"--no-screen", "--listen", std::to_string(netPort_)};
    if (paced) arguments.insert(arguments.end(), {"--byte-delay", "500"});
    arguments.push_back(port.SlavePath());
    const ProgramRunResult run =
        RunProgram({.arguments = arguments, .signal = SIGTERM, .signalWhen = [&] { return done.load(); }}, 20s);
    clients.join();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(get, std::optional<std::string>("0")) << "the get waited for the block";
    EXPECT_EQ(set, std::optional<std::string>(paced ? "RPRT 0" : "RPRT -5"));
    EXPECT_EQ(later, std::optional<std::string>(paced ? "14074000" : "0"));
  }
}

// The simulated radio stops taking bytes (its line stopped, as an adapter
// that no longer drains) while a key's block is on its way: a client's get
// is answered meanwhile, the block gives up at its time-out with the message,
// and once the line moves again the radio gets the next block whole.
TEST_F(NetworkE2e, AGetIsAnsweredWhileTheSimulatedRadioIsStopped) {
  SimulatorProcess radio;
  const int line = open(radio.LinkPath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(line, 0) << radio.LinkPath();
  std::vector<std::string> arguments = Listen();
  arguments.push_back(radio.LinkPath());
  TmuxSession session({.arguments = arguments});
  ASSERT_TRUE(EventuallyShows(session, frame_)) << session.Stderr();
  const auto shows = [&session](const std::string& text, bool shown) {
    return session.WaitUntil(
        [&](const ScreenGrid& screen) { return (screen.Text().find(text) != std::string::npos) == shown; });
  };
  session.SendKeys({"B"});
  ASSERT_TRUE(shows("LSB Seitenband", true)) << session.CaptureText();
  ASSERT_EQ(tcflow(line, TCOOFF), 0);
  session.SendKeys({"Enter"});
  std::this_thread::sleep_for(300ms);
  // Well inside the block's 2 s.
  EXPECT_EQ(AskRaw(netPort_, "f\n", 1000), std::optional<std::string>("0")) << "the get waited for the block";
  ASSERT_TRUE(shows("Der Befehl konnte nicht gesendet werden.", true)) << session.CaptureText();
  tcflow(line, TCOON);
  session.SendKeys({"x"});
  ASSERT_TRUE(shows("Der Befehl konnte nicht gesendet werden.", false)) << session.CaptureText();
  session.SendKeys({"Enter"});
  EXPECT_TRUE(radio.WaitForLogLine("MODE LSB")) << radio.Output();
  session.SendKeys({"Escape"});
  session.SendKeys({"Escape"});
  const std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << session.CaptureText();
  EXPECT_EQ(*status, 0) << session.Stderr();
  close(line);
  radio.Stop();
  std::vector<std::string> blocks;
  for (const std::string& logged : radio.LogLines()) {
    if (logged.find("MODE") != std::string::npos || logged.find("BAD") != std::string::npos) blocks.push_back(logged);
  }
  EXPECT_EQ(blocks, std::vector<std::string>{"00 00 00 00 0C 0D MODE LSB"});
}

// A block cut at the deadline (the line stopped after its first bytes):
// once the line moves again its rest goes out before the next block, so the
// radio gets whole blocks only, and the trace says so.
TEST_F(NetworkE2e, AfterAPartBlockOnlyWholeBlocksReachTheRadio) {
  PtyPort port;
  TraceFile trace;
  std::optional<std::string> cut;
  std::optional<std::string> next;
  std::atomic<bool> done = false;
  std::thread clients([&] {
    std::thread setter([&] { cut = AskRaw(netPort_, "F 14074000\n", 8000); });
    while (port.Received().size() < 2) port.WaitReadable(50);
    port.Stall();
    setter.join();
    port.Unstall();
    next = AskRaw(netPort_, "M USB 2400\n", 8000);
    done = true;
  });
  const ProgramRunResult run = RunProgram({.arguments = {"--no-screen", "--listen", std::to_string(netPort_),
                                                         "--byte-delay", "100", "--trace", trace.Path(), port.SlavePath()},
                                           .signal = SIGTERM,
                                           .signalWhen = [&] { return done.load(); }},
                                          20s);
  clients.join();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(cut, std::optional<std::string>("RPRT -5"));
  EXPECT_EQ(next, std::optional<std::string>("RPRT 0"));
  EXPECT_EQ(HexBytes(port.ReceivedOnce(12)), HexBytes({0x00, 0x74, 0x40, 0x01, 0x0A, 0x0D, 0, 0, 0, 0x01, 0x0C, 0x0D}));
  std::ifstream in(trace.Path());
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("FREQ 14.07400 MHz  not sent whole, "), std::string::npos) << text;
  EXPECT_NE(text.find("MODE USB  after the last "), std::string::npos) << text;
  EXPECT_NE(run.err.find(": FREQ 14.07400 MHz not sent whole ("), std::string::npos) << run.err;
}

// SIGTERM while a set's block is on its way: the block goes out whole, its
// client gets its answer, then the connections close.
TEST_F(NetworkE2e, TheSetInFlightAtSigtermIsAnswered) {
  PtyPort port;
  std::optional<std::string> answer;
  std::thread client([&] { answer = AskRaw(netPort_, "M USB 2400\n", 8000); });
  const ProgramRunResult run = RunProgram(
      {.arguments = {"--no-screen", "--listen", std::to_string(netPort_), "--byte-delay", "100", port.SlavePath()},
       .signal = SIGTERM,
       .signalWhen = [&] { return port.WaitReadable(0); }},
      20s);
  client.join();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(HexBytes(port.ReceivedOnce(6)), HexBytes({0, 0, 0, 0x01, 0x0C, 0x0D}));
  EXPECT_EQ(answer, std::optional<std::string>("RPRT 0"));
}

// What ends the run before anything is drawn or sent.
TEST_F(NetworkE2e, APortInUseOrNoScreenAloneEndsTheRunAtOnce) {
  const int taken = ListeningSocket(0);
  ASSERT_GE(taken, 0);
  const std::string takenPort = std::to_string(PortOf(taken));

  PtyPort port;
  const ProgramRunResult inUse = RunProgram({.arguments = {"--listen", takenPort, port.SlavePath()}});
  EXPECT_EQ(inUse.status, 1);
  EXPECT_NE(inUse.err.find("127.0.0.1:" + takenPort + ": Address already in use"), std::string::npos) << inUse.err;
  EXPECT_EQ(inUse.out, "") << "no screen was drawn";

  const ProgramRunResult alone = RunProgram({.arguments = {"--no-screen", port.SlavePath()}});
  EXPECT_EQ(alone.status, 2);
  EXPECT_NE(alone.err.find("--no-screen needs --listen"), std::string::npos) << alone.err;
  EXPECT_TRUE(port.Received().empty()) << HexBytes(port.Received());
  close(taken);
}

}  // namespace
}  // namespace ft757::e2e
