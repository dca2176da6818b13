// The control port fed the exact bytes the programs hams run send: several
// requests on one line, data modes, numbers as those programs write them,
// every line end, the close, the client turned away; each checked on the
// wire, in the answers and on the status line of the real program, its port
// on a pseudo-terminal. And the answers side by side with the reference
// daemon's dummy rig over the same kind of socket: the same shape.

#include <signal.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "expected_screen.h"
#include "network_client.h"
#include "program_run.h"
#include "program_screens.h"
#include "pty_port.h"
#include "raw_client.h"
#include "tmux_session.h"

namespace ft757::e2e {
namespace {

using namespace std::chrono_literals;

// One block a request makes the program send, and what it writes on row
// 23, as the same command from the menus writes it.
struct Block {
  std::array<std::uint8_t, 5> bytes;
  std::string frequencyText{};  // empty: the one entered last stays
  std::string modeText{};
  std::string vfoText{};
  int attr = 0x17;
};

Block Frequency(std::array<std::uint8_t, 4> bcd, std::string text) {
  return {{bcd[0], bcd[1], bcd[2], bcd[3], 0x0A}, std::move(text), "", "", 0x5F};
}
Block Mode(std::uint8_t code, std::string text) { return {{0, 0, 0, code, 0x0C}, "", std::move(text)}; }

Block Vfo(std::uint8_t code, std::uint8_t opcode, std::string text) { return {{0, 0, 0, code, opcode}, "", "", std::move(text)}; }

const Block kUsb = Mode(0x01, " USB ");
const Block kLsb = Mode(0x00, " LSB ");
const Block k14074 = Frequency({0x00, 0x74, 0x40, 0x01}, " 14.074");
const Block kVfoA = Vfo(0x00, 0x05, "VFO A");
const Block kVfoB = Vfo(0x01, 0x05, "VFO B");
const Block kSplitOn = Vfo(0x01, 0x01, "Split");

// The bytes a program sends, what it must read back, and the blocks.
struct Exchange {
  std::string bytes;
  std::string answer;
  std::vector<Block> blocks{};
};

class NetworkRequestsE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    netPort_ = FreePort();
  }

  std::vector<std::string> Listen() const { return {"--listen", std::to_string(netPort_)}; }

  TmuxSession& Start() {
    session_ = std::make_unique<TmuxSession>(ProgramOptions{.arguments = Listen()});
    EXPECT_TRUE(EventuallyShows(*session_, frame_)) << session_->Stderr();
    return *session_;
  }

  // The answer as it must come, the blocks on the wire in order, and row 23
  // as they left it.
  void Expect(RawClient& client, const Exchange& exchange) {
    SCOPED_TRACE(::testing::PrintToString(exchange.bytes));
    client.Forget();
    client.Send(exchange.bytes);
    EXPECT_EQ(client.ReceiveUntil(exchange.answer), exchange.answer);
    for (const Block& block : exchange.blocks) {
      wire_.insert(wire_.end(), block.bytes.begin(), block.bytes.end());
      wire_.push_back(0x0D);
      if (!block.frequencyText.empty()) frequency_ = block.frequencyText;
      WriteStatus(frame_, frequency_, block.modeText, block.vfoText, block.attr);
    }
    EXPECT_TRUE(PortReceived(*session_, wire_));
    EXPECT_TRUE(EventuallyShows(*session_, frame_));
  }

  void ExpectAll(RawClient& client, const std::vector<Exchange>& exchanges) {
    for (const Exchange& exchange : exchanges) Expect(client, exchange);
  }

  void Quit() {
    session_->SendKeys({"Escape"});
    const std::optional<int> status = session_->WaitForExit();
    ASSERT_TRUE(status.has_value()) << session_->CaptureText();
    EXPECT_EQ(*status, 0) << session_->Stderr();
    EXPECT_EQ(HexBytes(session_->PortBytes()), HexBytes(wire_));
  }

  int netPort_ = 0;
  std::unique_ptr<TmuxSession> session_;
  ExpectedScreen frame_ = StartScreen();
  std::string frequency_;
  std::vector<std::uint8_t> wire_;
};

// A logger that polls only with several requests on a line, and digital-mode
// programs set to data mode or offering their generic modes.
TEST_F(NetworkRequestsE2e, SeveralRequestsOnALineAndDataModes) {
  Start();
  RawClient client(netPort_);
  ASSERT_TRUE(client.Connected());
  ExpectAll(client, {
      {"fmv\n", "0\nNone\n0\nVFOA\n"},
      {"F 7075000 M LSB 2400\n", "RPRT 0\nRPRT 0\n", {Frequency({0x00, 0x75, 0x70, 0x00}, " 7.075"), kLsb}},
      {"fmv\n", "7075000\nLSB\n2400\nVFOA\n"},
      {"fm\n", "7075000\nLSB\n2400\n"},
      {"f m v\n", "7075000\nLSB\n2400\nVFOA\n"},
  });
  // The real client with several requests on its command line, and no
  // complaint about the close.
  const ProgramRunResult several = Rigctl(netPort_, {"F", "14074000", "M", "USB", "2400", "f", "m", "v"});
  EXPECT_EQ(several.status, 0) << several.err;
  EXPECT_EQ(several.out, "14074000\nUSB\n2400\nVFOA\n");
  EXPECT_EQ(several.err.find("read failed"), std::string::npos) << several.err;
  Expect(client, {"fmv\n", "14074000\nUSB\n2400\nVFOA\n", {k14074, kUsb}});
  ExpectAll(client, {
      // The radio gets its own mode, the status line shows it, the client
      // reads back the name it set.
      {"M PKTUSB -1\n", "RPRT 0\n", {kUsb}},
      {"m\n", "PKTUSB\n2400\n"},
      {"M PKTLSB 0\nm\n", "RPRT 0\nPKTLSB\n2400\n", {kLsb}},
      {"M PKTFM 0\nm\n", "RPRT 0\nPKTFM\n15000\n", {Mode(0x05, "  FM ")}},
      {"M PKTAM 0\nm\n", "RPRT 0\nPKTAM\n6000\n", {Mode(0x04, "  AM ")}},
      {"M RTTY 0\nm\n", "RPRT 0\nRTTY\n2400\n", {kLsb}},
      {"M RTTYR 0\nm\n", "RPRT 0\nRTTYR\n2400\n", {kUsb}},
      {"M CWR 500\nm\n", "RPRT 0\nCWR\n600\n", {Mode(0x03, " CW-N")}},
      {"M USB 2400\nm\n", "RPRT 0\nUSB\n2400\n", {kUsb}},
      // Other modes are refused, nothing sent.
      {"M DSB 0\n", "RPRT -1\n"},
  });
  // The real client, set to data mode.
  const ProgramRunResult set = Rigctl(netPort_, {"M", "PKTUSB", "-1"});
  EXPECT_EQ(set.status, 0) << set.err;
  // Its block is on the wire and row 23 before this client asks.
  Expect(client, {"m\n", "PKTUSB\n2400\n", {kUsb}});
  Quit();
}

// The most used digital-mode program with its split setting on "Rig": split
// on, then the transmit mode and frequency, each as VFO B, the block, VFO A;
// what the program sets afterwards stays on A. And a rig GUI on the other
// VFO: each VFO answers what was sent to it, 0 and None where nothing was.
TEST_F(NetworkRequestsE2e, SplitSetByTheProgramAndTheOtherVfo) {
  Start();
  RawClient client(netPort_);
  ASSERT_TRUE(client.Connected());
  const Block k21074 = Frequency({0x00, 0x74, 0x10, 0x02}, " 21.074");
  const Block k210725 = Frequency({0x50, 0x72, 0x10, 0x02}, " 21.073");  // as the dialog shows it
  ExpectAll(client, {
      {"F 21074000\nM USB 2400\n", "RPRT 0\nRPRT 0\n", {k21074, kUsb}},
      // Nothing went to B yet.
      {"i\nx\n", "0\nNone\n0\n"},
      {"S 1 VFOB\n", "RPRT 0\n", {kSplitOn}},
      {"f\n", "21074000\n"},
      {"X USB -1\n", "RPRT 0\n", {kVfoB, kUsb, kVfoA}},
      {"I 21072500.000000\n", "RPRT 0\n", {kVfoB, k210725, kVfoA}},
      {"i\nx\nf\nm\nv\ns\n", "21072500\nUSB\n2400\n21074000\nUSB\n2400\nVFOA\n1\nVFOB\n"},
      {"+i\n+x\n", "get_split_freq:\nTX Frequency: 21072500\nRPRT 0\nget_split_mode:\nTX Mode: USB\nTX Passband: "
                     "2400\nRPRT 0\n"},
      // The receive frequency stays on A.
      {"F 21075000\nf\ni\n", "RPRT 0\n21075000\n21072500\n", {Frequency({0x00, 0x75, 0x10, 0x02}, " 21.075")}},
      // Refused whole: not even a VFO select goes out.
      {"I 31000000\nX DSB 0\n", "RPRT -1\nRPRT -1\n"},
      {"S 0 VFOA\n", "RPRT 0\n", {Vfo(0x00, 0x01, "Split")}},
  });
  // The real client sets the transmit VFO the same way; with split off it
  // reads it back with i and x.
  const ProgramRunResult split = Rigctl(netPort_, {"X", "PKTUSB", "-1", "I", "14074000", "i", "x"});
  EXPECT_EQ(split.status, 0) << split.err;
  EXPECT_EQ(split.out, "14074000\nPKTUSB\n2400\n");
  Expect(client, {"", "", {kVfoB, kUsb, kVfoA, kVfoB, k14074, kVfoA}});
  // The other VFO, as a rig GUI asks for it.
  ExpectAll(client, {
      {"f VFOB\n\\get_freq VFOB\nm VFOB\nf VFOA\n", "14074000\n14074000\nPKTUSB\n2400\n21075000\n"},
      {"V VFOB\nf\nm\nv\n", "RPRT 0\n14074000\nPKTUSB\n2400\nVFOB\n", {kVfoB}},
      {"F 7074000\nf\nf VFOA\n", "RPRT 0\n7074000\n21075000\n", {Frequency({0x00, 0x74, 0x70, 0x00}, " 7.074")}},
  });
  const ProgramRunResult onB = Rigctl(netPort_, {"f", "m"});
  EXPECT_EQ(onB.out, "7074000\nPKTUSB\n2400\n") << onB.err;
  // A key selects VFO A: the client reads A's values from then on.
  session_->SendKeys({"V"});
  session_->SendKeys({"A"});
  wire_.insert(wire_.end(), {0, 0, 0, 0, 0x05, 0x0D});
  EXPECT_TRUE(PortReceived(*session_, wire_));
  client.Forget();
  client.Send("v\nf\n");
  EXPECT_EQ(client.ReceiveUntil("21075000\n"), "VFOA\n21075000\n");
  session_->SendKeys({"Escape"});
  Quit();
}

// A program starting on a radio nothing was sent to yet: 0 and None on
// both VFOs.
TEST_F(NetworkRequestsE2e, NothingSentToAVfoIsZeroAndNone) {
  Start();
  RawClient client(netPort_);
  ASSERT_TRUE(client.Connected());
  ExpectAll(client, {
      {"F 14074000\nM USB 2400\n", "RPRT 0\nRPRT 0\n", {k14074, kUsb}},
      {"V VFOB\nf\nm\n", "RPRT 0\n0\nNone\n0\n", {kVfoB}},
      {"f VFOA\nm VFOA\n", "14074000\nUSB\n2400\n"},
  });
  const ProgramRunResult rigctl = Rigctl(netPort_, {"f", "m", "v"});
  // rigctl prints the mode None as an empty line.
  EXPECT_EQ(rigctl.out, "0\n\n0\nVFOB\n") << rigctl.err;
  Quit();
}

// Frequencies and widths as the clients write them; what is no frequency
// of this radio is refused with nothing sent.
TEST_F(NetworkRequestsE2e, NumbersAsTheClientsWriteThem) {
  Start();
  RawClient client(netPort_);
  ASSERT_TRUE(client.Connected());
  // "F " and the zeros and the number fill the 1024 bytes of a line.
  const std::string padded = "F " + std::string(1024 - 2 - 8, '0') + "14074000\n";
  ExpectAll(client, {
      {"F 1.4074e7\n", "RPRT 0\n", {k14074}},
      {"F 1.4074E+07\n", "RPRT 0\n", {k14074}},
      {"F +14074000\n", "RPRT 0\n", {k14074}},
      {"F 14074000.000000\n", "RPRT 0\n", {k14074}},
      {padded, "RPRT 0\n", {k14074}},
      {"F nan\nF inf\nF 0x10\nF\nF 31000000\nF 100000\nF -14074000\nf\n",
       "RPRT -1\nRPRT -1\nRPRT -1\nRPRT -1\nRPRT -1\nRPRT -1\nRPRT -1\n14074000\n"},
      {"M USB 2400.5\nM USB +2400\nM USB 2400.000000\n", "RPRT 0\nRPRT 0\nRPRT 0\n", {kUsb, kUsb, kUsb}},
      {"M USB nan\n", "RPRT -1\n"},
  });
  Quit();
}

// Line ends of every kind, the last request before the end of the sending,
// the close asked for, and the client for whom there is no room.
TEST_F(NetworkRequestsE2e, LineEndsTheLastRequestQuittingAndTheSeventeenthClient) {
  Start();
  {
    RawClient client(netPort_);
    ASSERT_TRUE(client.Connected());
    ExpectAll(client, {
        {"f\r", "0\n"},
        {"M USB 2400\rm\r", "RPRT 0\nUSB\n2400\n", {kUsb}},
        {"v\r\nv\n", "VFOA\nVFOA\n"},
        // The protocol's own shapes.
        {"+\\chk_vfo\n", "ChkVFO: 0\n"},
        {"\\get_lock_mode\n", "0\nRPRT 0\n"},
        {"+\\get_lock_mode\n", "get_lock_mode:\nLocked: 0\nRPRT 0\n"},
    });
  }
  {
    // A last request without a line end, then the client's end of sending.
    RawClient client(netPort_);
    client.Send("F 7123000");
    client.EndSending();
    EXPECT_TRUE(client.ReceiveUntilClosed());
    EXPECT_EQ(client.Received(), "RPRT 0\n");
    Expect(client, {"", "", {Frequency({0x00, 0x23, 0x71, 0x00}, " 7.123")}});
  }
  for (const char* quit : {"q\n", "\\quit\n", "Q\n"}) {
    RawClient client(netPort_);
    client.Send(std::string("f\n") + quit + "f\n");
    EXPECT_TRUE(client.ReceiveUntilClosed()) << quit;
    EXPECT_EQ(client.Received(), "7123000\nRPRT 0\n") << quit;
  }
  {
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 16; ++i) {
      clients.push_back(std::make_unique<RawClient>(netPort_));
      clients.back()->Send("v\n");
      EXPECT_EQ(clients.back()->ReceiveUntil("VFOA\n"), "VFOA\n");
    }
    RawClient seventeenth(netPort_);
    seventeenth.Send("\\chk_vfo\n");
    EXPECT_TRUE(seventeenth.ReceiveUntilClosed());
    EXPECT_EQ(seventeenth.Received(), "RPRT -9\n");
  }
  Quit();
}

// The program without a screen on `port`, its state files in `folder`,
// while `client` talks to it; then SIGTERM. What it wrote on standard error.
ProgramRunResult ServeWithoutScreen(PtyPort& port, const std::string& folder,
                                    const std::function<void(int netPort)>& client,
                                    std::vector<std::pair<std::string, std::string>> environment = {}) {
  const int netPort = FreePort();
  std::atomic<bool> done = false;
  std::thread talk([&] {
    client(netPort);
    done = true;
  });
  if (environment.empty()) environment = {{"STATE_DIRECTORY", folder}};
  ProgramRunResult run = RunProgram({.arguments = {"--no-screen", "--listen", std::to_string(netPort), port.SlavePath()},
                                     .environment = environment,
                                     .signal = SIGTERM,
                                     .signalWhen = [&] { return done.load(); }},
                                    30s);
  talk.join();
  EXPECT_EQ(run.status, 0) << run.err;
  return run;
}

std::string Answers(int netPort, const std::string& requests) {
  RawClient client(netPort);
  client.Send(requests);
  client.EndSending();
  client.ReceiveUntilClosed();
  return client.Received();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Without a screen the program remembers across a restart what it sent to
// each VFO of that port, and answers it; a damaged file is none, another
// port has its own, and the screen program starts empty as it always did.
TEST(NetworkStateE2e, ARestartWithoutAScreenAnswersWhatWasSentLast) {
  char made[] = "/tmp/ft757-e2e-state-XXXXXX";
  ASSERT_NE(mkdtemp(made), nullptr);
  const std::string folder = std::string(made) + "/ft757cat";
  PtyPort port;
  const std::string file = folder + "/" + port.SlavePath().substr(5, 3) + "_" + port.SlavePath().substr(9) + ".state";
  const std::string recall = "f\nm\nf VFOB\nm VFOB\nv\ns\n";
  ServeWithoutScreen(port, folder, [&](int netPort) {
    EXPECT_EQ(Answers(netPort, recall), "0\nNone\n0\n0\nNone\n0\nVFOA\n0\nVFOA\n");
    EXPECT_EQ(Answers(netPort, "F 14074000\nM PKTUSB -1\nI 7074000\nX LSB 2400\nS 1 VFOB\n"),
              "RPRT 0\nRPRT 0\nRPRT 0\nRPRT 0\nRPRT 0\n");
  });
  // F, M, three blocks each for I and X, the split.
  const std::size_t sentFirst = port.ReceivedOnce(9 * 6).size();
  EXPECT_EQ(sentFirst, 9u * 6);
  EXPECT_NE(ReadFile(file).find("A 14074000 USB PKTUSB\nB 7074000 LSB -\nselected A\nsplit 1\n"), std::string::npos)
      << ReadFile(file);
  // Restarted: the same answers, and nothing sent for them.
  const std::string remembered = "14074000\nPKTUSB\n2400\n7074000\nLSB\n2400\nVFOA\n1\nVFOB\n";
  ServeWithoutScreen(port, folder, [&](int netPort) { EXPECT_EQ(Answers(netPort, recall), remembered); });
  EXPECT_EQ(port.Received().size(), sentFirst);
  // Found through XDG_STATE_HOME too, the same file.
  ServeWithoutScreen(
      port, folder, [&](int netPort) { EXPECT_EQ(Answers(netPort, recall), remembered); },
      {{"STATE_DIRECTORY", ""}, {"XDG_STATE_HOME", made}});
  // Another port: nothing known of it.
  PtyPort other;
  ServeWithoutScreen(other, folder, [&](int netPort) { EXPECT_EQ(Answers(netPort, "f\nm\n"), "0\nNone\n0\n"); });
  // The screen program starts with nothing known, as it always did.
  {
    const int netPort = FreePort();
    TmuxSession session(ProgramOptions{.port = port.SlavePath(),
                                       .environment = {{"STATE_DIRECTORY", folder}},
                                       .arguments = {"--listen", std::to_string(netPort)}});
    EXPECT_TRUE(EventuallyShows(session, StartScreen())) << session.Stderr();
    EXPECT_EQ(Answers(netPort, "f\nv\n"), "0\nVFOA\n");
    session.SendKeys({"Escape"});
    EXPECT_TRUE(session.WaitForExit().has_value());
  }
  // A damaged file is none, and is written whole again at the next change.
  std::string damaged = ReadFile(file);
  damaged[damaged.find("14074000")] = '2';
  std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
  ServeWithoutScreen(port, folder, [&](int netPort) {
    EXPECT_EQ(Answers(netPort, recall), "0\nNone\n0\n0\nNone\n0\nVFOA\n0\nVFOA\n");
    EXPECT_EQ(Answers(netPort, "F 3573000\n"), "RPRT 0\n");
  });
  ServeWithoutScreen(port, folder, [&](int netPort) { EXPECT_EQ(Answers(netPort, "f\nf VFOB\n"), "3573000\n0\n"); });
  std::filesystem::remove_all(made);
}

// The answer's shape: each value a "_", keys, headers and reports as they
// are, the separators kept.
std::string Shape(const std::string& answer) {
  std::string shape;
  std::string item;
  const auto flush = [&] {
    if (item.rfind("RPRT ", 0) == 0 || (!item.empty() && item.back() == ':')) {
      shape += item;
    } else if (const std::size_t colon = item.find(": "); colon != std::string::npos) {
      // A header with its values ("set_freq: 7074000") or a keyed value.
      shape += item.substr(0, colon) + ": _";
    } else if (!item.empty()) {
      shape += "_";
    }
    item.clear();
  };
  for (char ch : answer) {
    if (ch == '\n' || ch == ';' || ch == '|') {
      flush();
      shape += ch;
    } else {
      item += ch;
    }
  }
  flush();
  return shape;
}

// The same requests, each on a connection of its own, to the program and
// to the reference daemon's dummy rig: every answer the same shape.
TEST(NetworkReferenceE2e, AnswersHaveTheReferenceDaemonsShape) {
  if (!RigctldInstalled()) GTEST_SKIP() << "rigctld (libhamlib-utils) is not installed";
  ReferenceDaemon reference;
  PtyPort port;
  const int ours = FreePort();
  const std::vector<std::string> requests = {
      "f\n", "+f\n", ";f\n", "|f\n", "\\get_freq\n", "+\\get_freq\n", "m\n", "+m\n", ";m\n", "v\n", "+v\n",
      "s\n", "+s\n", "\\chk_vfo\n", "+\\chk_vfo\n", "\\get_lock_mode\n", "+\\get_lock_mode\n",
      "fmv\n", "fm\n", "f m v\n", "+fm\n", "f;m\n", "f\r", "F 7075000 M LSB 2400\n", "F 7075000 f\n",
      "F 1.4074e7\n", "F +14074000\n", "F 14074000.000000\n", "+F 7074000\n", "M PKTUSB -1\n", "M RTTY 0\n",
      "M USB 2400.5\n", "+M USB 2400\n", ";M USB 2400\n", "V VFOA\n", "+V VFOA\n", "S 0 VFOA\n", "+S 0 VFOA\n",
      "G UP\n", "+G UP\n", "\\get_powerstat\n", "+\\get_powerstat\n", "t\n", "Q\n",
      "I 21072500\n", "+I 21072500\n", "X USB 2400\n", "+X USB 2400\n", "i\n", "+i\n", "x\n", "+x\n", ";x\n",
      "S 1 VFOB\n", "s\n", "+s\n", "S 0 VFOA\n",
  };
  std::atomic<bool> done = false;
  std::thread client([&] {
    // The same start on both: a frequency and a mode.
    for (int side : {reference.Port(), ours}) AnswerOf(side, "F 14074000\nM USB 2400\n");
    for (const std::string& request : requests) {
      SCOPED_TRACE(::testing::PrintToString(request));
      const std::string theirs = AnswerOf(reference.Port(), request);
      const std::string mine = AnswerOf(ours, request);
      EXPECT_EQ(Shape(mine), Shape(theirs)) << "ours: " << ::testing::PrintToString(mine)
                                            << "\nreference: " << ::testing::PrintToString(theirs);
    }
    // q: answered, then closed, on both.
    for (int side : {reference.Port(), ours}) {
      RawClient quitting(side);
      quitting.Send("q\n");
      EXPECT_TRUE(quitting.ReceiveUntilClosed());
      EXPECT_EQ(quitting.Received(), "RPRT 0\n") << side;
    }
    done = true;
  });
  const ProgramRunResult run = RunProgram({.arguments = {"--no-screen", "--listen", std::to_string(ours), port.SlavePath()},
                                           .signal = SIGTERM,
                                           .signalWhen = [&] { return done.load(); }},
                                          60s);
  client.join();
  EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
}  // namespace ft757::e2e
