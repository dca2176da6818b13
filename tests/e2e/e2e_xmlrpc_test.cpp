// The XML-RPC rig port of the real program: the rig library's "FLRig" model
// (rigctl -m 4) against the program in tmux at 80x25 with its port on a
// pseudo-terminal, checking the answers, the bytes on the wire, the status
// line and the trace; and raw HTTP as both client families send it, without
// a screen: their exact bytes, a long persistent connection and the bad
// inputs.

#include <signal.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "expected_screen.h"
#include "network_client.h"
#include "program_run.h"
#include "program_screens.h"
#include "pty_port.h"
#include "tmux_session.h"
#include "trace_file.h"
#include "xmlrpc_connection.h"

namespace ft757::e2e {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// One request through rigctl -m 4: what it prints, the blocks it makes the
// program send (the five bytes before each line end), and row 23 after them.
struct Step {
  std::vector<std::string> words;
  std::string answer;
  std::vector<std::array<std::uint8_t, 5>> blocks{};
  std::string frequencyText{};  // empty: the one entered last stays
  std::string modeText{};
  std::string vfoText{};
  int attr = 0x17;
};

// What the rig library's model sends, in the order the issue of a digital
// mode program's user runs it: frequency, mode, the other VFO, split and PTT.
TEST(XmlRpcE2e, TheRigLibrarysFlrigModelDrivesTheProgram) {
  if (!TmuxSession::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  if (!RigctlInstalled()) GTEST_SKIP() << "rigctl (libhamlib-utils) is not installed";
  const int linePort = FreePort();
  const int xmlRpcPort = FreePort();
  TraceFile trace;
  TmuxSession session({.arguments = {"--listen", std::to_string(linePort), "--listen-xmlrpc",
                                     std::to_string(xmlRpcPort), "--trace", trace.Path()}});
  ExpectedScreen frame = StartScreen();
  ASSERT_TRUE(EventuallyShows(session, frame)) << session.Stderr();

  // The library opens the rig only once it reads a frequency other than 0:
  // the first one is set on the other port.
  ASSERT_EQ(Rigctl(linePort, {"F", "7074000"}).status, 0);
  Bytes bytes = {0x00, 0x74, 0x70, 0x00, 0x0A, 0x0D};
  std::string frequency = " 7.074";
  WriteStatus(frame, frequency, "", "", 0x5F);
  ASSERT_TRUE(PortReceived(session, bytes));

  const std::vector<Step> steps = {
      {{"F", "14074000"}, "", {{0x00, 0x74, 0x40, 0x01, 0x0A}}, " 14.074", "", "", 0x5F},
      {{"f"}, "14074000\n"},
      {{"M", "USB", "2400"}, "", {{0, 0, 0, 0x01, 0x0C}}, "", " USB "},
      {{"m"}, "USB\n2400\n"},
      // VFO B as the library's VFO mode names it: B selected for the
      // frequency, and A again after it.
      {{"--vfo", "F", "VFOB", "21074000"},
       "",
       {{0, 0, 0, 0x01, 0x05}, {0x00, 0x74, 0x10, 0x02, 0x0A}, {0, 0, 0, 0x00, 0x05}},
       " 21.074",
       "",
       "VFO A"},
      {{"--vfo", "f", "VFOB"}, "21074000\n"},
      {{"f"}, "14074000\n"},
      {{"V", "VFOB"}, "", {{0, 0, 0, 0x01, 0x05}}, "", "", "VFO B"},
      {{"v"}, "VFOB\n"},
      {{"f"}, "21074000\n"},
      {{"S", "1", "VFOB"}, "", {{0, 0, 0, 0x01, 0x01}}, "", "", "Split"},
      // The split frequency goes to VFO B, selected already.
      {{"I", "21076000"}, "", {{0x00, 0x76, 0x10, 0x02, 0x0A}}, " 21.076", "", "", 0x5F},
      {{"i"}, "21076000\n"},
      {{"s"}, "1\nVFOB\n"},
      // PTT is a flag the port keeps: nothing goes out.
      {{"T", "1"}, ""},
      {{"t"}, "1\n"},
      {{"T", "0"}, ""},
      {{"t"}, "0\n"},
  };
  std::size_t blocksSent = 1;
  for (const Step& step : steps) {
    SCOPED_TRACE(::testing::PrintToString(step.words));
    const ProgramRunResult run = RigctlXmlRpc(xmlRpcPort, step.words);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, step.answer) << run.err;
    for (const auto& block : step.blocks) {
      bytes.insert(bytes.end(), block.begin(), block.end());
      bytes.push_back(0x0D);
    }
    blocksSent += step.blocks.size();
    if (!step.blocks.empty()) {
      if (!step.frequencyText.empty()) frequency = step.frequencyText;
      WriteStatus(frame, frequency, step.modeText, step.vfoText, step.attr);
    }
    EXPECT_TRUE(PortReceived(session, bytes));
    EXPECT_TRUE(EventuallyShows(session, frame));
  }
  // One record of what was sent, whichever port asks.
  EXPECT_EQ(Rigctl(linePort, {"f"}).out, "21076000\n");
  EXPECT_EQ(Rigctl(linePort, {"s"}).out.substr(0, 2), "1\n");

  session.SendKeys({"Escape"});
  const std::optional<int> status = session.WaitForExit();
  ASSERT_TRUE(status.has_value()) << session.CaptureText();
  EXPECT_EQ(*status, 0) << session.Stderr();
  EXPECT_EQ(HexBytes(session.PortBytes()), HexBytes(bytes));

  // Each block in the trace once, the XML-RPC ones named by the port and
  // the client's address.
  const std::vector<std::string> lines = trace.Lines();
  ASSERT_EQ(lines.size(), blocksSent) << ::testing::PrintToString(lines);
  const std::string device = session.PortPath() + "  ";
  EXPECT_EQ(lines[0].rfind(device + "127.0.0.1:", 0), 0u) << lines[0];
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].rfind(device + "xmlrpc 127.0.0.1:", 0), 0u) << lines[i];
  }
  EXPECT_NE(lines[3].find("  00 00 00 01 05 0d  VFO B"), std::string::npos) << lines[3];
  EXPECT_NE(lines[4].find("  00 74 10 02 0a 0d  FREQ 21.07400 MHz"), std::string::npos) << lines[4];
  EXPECT_NE(lines[5].find("  00 00 00 00 05 0d  VFO A"), std::string::npos) << lines[5];
}

// A split the program did not switch: the client gets a fault it does not
// show, so the screen says it, in the screens' language, and the trace;
// nothing is sent.
TEST(XmlRpcE2e, ASplitNotSwitchedIsSaidOnTheScreenAndInTheTrace) {
  if (!TmuxSession::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  struct Line {
    int row;
    std::string text;
    int col = 0;  // 0: centred in the window
  };
  const std::string set = "rig.set_split \"2\": split is 0 (off) or 1 (on), nothing sent";
  const struct {
    const char* language;
    const ScreenWords& words;
    std::vector<Line> lines;
  } languages[] = {
      {"de",
       German(),
       {{8, " Hinweis "},
        {10, "Der Befehl eines Clients wurde nicht gesendet."},
        {13, set},
        {15, "Sein Programm zeigt das nicht an."},
        {25, "Weiter mit einer Taste", 27}}},
      {"en",
       English(),
       {{8, " Note "},
        {10, "A client's command was not sent."},
        {13, set},
        {15, "Its program does not show this."},
        {25, "Press any key", 34}}},
  };
  for (const auto& language : languages) {
    SCOPED_TRACE(language.language);
    const int xmlRpcPort = FreePort();
    TraceFile trace;
    TmuxSession session({.arguments = {"--language", language.language, "--listen-xmlrpc", std::to_string(xmlRpcPort),
                                       "--trace", trace.Path()}});
    const ExpectedScreen frame = StartScreen(kInfo, language.words);
    ASSERT_TRUE(EventuallyShows(session, frame)) << session.Stderr();
    XmlRpcConnection client(xmlRpcPort);
    ASSERT_TRUE(client.Connected());
    const std::string answer = client.Ask(LibraryRequest("rig.set_split", OneParam("<i4>2</i4>")));
    EXPECT_NE(answer.find("<fault>"), std::string::npos) << answer;
    const std::string name = "xmlrpc 127.0.0.1:" + std::to_string(client.LocalPort());
    EXPECT_TRUE(Eventually(session, [&](const ScreenGrid& shown) -> ::testing::AssertionResult {
      std::vector<Line> lines = language.lines;
      lines.push_back({12, name});
      for (const Line& line : lines) {
        const int col = line.col != 0 ? line.col : 42 - static_cast<int>(line.text.size()) / 2;
        std::string got;
        for (int c = col; got.size() < line.text.size() && c <= 80; ++c) got += shown.At(line.row, c).ch;
        if (got != line.text) return ::testing::AssertionFailure() << "row " << line.row << ": " << got;
      }
      return ::testing::AssertionSuccess();
    }));
    // Other clients are answered meanwhile.
    XmlRpcConnection other(xmlRpcPort);
    EXPECT_EQ(AnsweredValue(other.Ask(ModemRequest("rig.get_split"))), "<i4>0</i4>");
    session.SendKeys({"x"});
    // The hint comes back as after any key prompt.
    ExpectedScreen after = frame;
    DrawCentredHint(after, language.words);
    EXPECT_TRUE(EventuallyShows(session, after));
    session.SendKeys({"Escape"});
    const std::optional<int> status = session.WaitForExit();
    ASSERT_TRUE(status.has_value()) << session.CaptureText();
    EXPECT_EQ(*status, 0) << session.Stderr();
    EXPECT_TRUE(session.PortBytes().empty()) << HexBytes(session.PortBytes());
    const std::vector<std::string> traced = trace.Lines();
    ASSERT_EQ(traced.size(), 1u) << ::testing::PrintToString(traced);
    EXPECT_EQ(traced[0], session.PortPath() + "  " + name + "  " + set);
  }
}

// A set on the VFO not selected goes out as one sequence: a line-protocol
// client's set that comes while its first block is on the line goes out
// after the VFO selected before is selected again, not between.
TEST(XmlRpcE2e, NoOtherBlockComesBetweenTheBlocksOfOneSet) {
  if (!RigctlInstalled()) GTEST_SKIP() << "rigctl (libhamlib-utils) is not installed";
  const int linePort = FreePort();
  const int xmlRpcPort = FreePort();
  PtyPort port;
  std::atomic<bool> done = false;
  std::string setAnswer;
  ProgramRunResult lineSet;
  std::thread clients([&] {
    XmlRpcConnection library(xmlRpcPort);
    library.Send(LibraryRequest("rig.set_vfoB", OneParam("<double>14071000.000000</double>")));
    // The first block is on its way, paced, when the other client asks.
    if (port.WaitReadable(10000)) lineSet = Rigctl(linePort, {"F", "3573000"});
    setAnswer = library.Answer();
    done = true;
  });
  const ProgramRunResult run = RunProgram(
      {.arguments = {"--no-screen", "--listen", std::to_string(linePort), "--listen-xmlrpc", std::to_string(xmlRpcPort),
                     "--byte-delay", "100", port.SlavePath()},
       .signal = SIGTERM,
       .signalWhen = [&] { return done.load(); }},
      30s);
  clients.join();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(AnsweredValue(setAnswer), "<i4>0</i4>") << setAnswer;
  EXPECT_EQ(lineSet.status, 0) << lineSet.err;
  EXPECT_EQ(HexBytes(port.ReceivedOnce(24)),
            HexBytes({0, 0, 0, 0x01, 0x05, 0x0D, 0x00, 0x71, 0x40, 0x01, 0x0A, 0x0D, 0, 0, 0, 0x00, 0x05, 0x0D, 0x00,
                      0x73, 0x35, 0x00, 0x0A, 0x0D}));
}

// Without a screen, as a service runs it: both client families' exact
// requests, answered to the byte, on connections that stay open.
class XmlRpcRawE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    xmlRpcPort_ = FreePort();
    server_ = std::thread([this] {
      run_ = RunProgram({.arguments = {"--no-screen", "--listen-xmlrpc", std::to_string(xmlRpcPort_),
                                       port_.SlavePath()},
                         .signal = SIGTERM,
                         .signalWhen = [this] { return done_.load(); }},
                        120s);
    });
  }
  void TearDown() override {
    done_ = true;
    server_.join();
    EXPECT_EQ(run_.status, 0) << run_.err;
  }

  PtyPort port_;
  int xmlRpcPort_ = 0;
  std::atomic<bool> done_ = false;
  std::thread server_;
  ProgramRunResult run_;
};

std::string Answer(const std::string& value) { return XmlRpcAnswer(value); }

TEST_F(XmlRpcRawE2e, BothClientFamiliesOnConnectionsThatStayOpen) {
  XmlRpcConnection modem(xmlRpcPort_);
  XmlRpcConnection library(xmlRpcPort_);
  ASSERT_TRUE(modem.Connected() && library.Connected());
  // What the modem program asks first on every connection.
  const std::string methods = modem.Ask(ModemRequest("system.listMethods"));
  EXPECT_EQ(methods.rfind("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: ", 0), 0u) << methods;
  EXPECT_NE(methods.find("<value><array><data><value>system.listMethods</value>"), std::string::npos) << methods;
  EXPECT_EQ(library.Ask(LibraryRequest("rig.get_vfoA")), Answer("0"));
  EXPECT_EQ(library.Ask(LibraryRequest("rig.get_modes")),
            Answer("<array><data><value>LSB</value><value>USB</value><value>CW</value><value>CW-N</value>"
                   "<value>AM</value><value>FM</value><value>DATA-U</value><value>DATA-L</value></data></array>"));
  // The modem program sends each set twice; its frequency comes without a
  // point, the library's with six places.
  for (int twice = 0; twice < 2; ++twice) {
    EXPECT_EQ(modem.Ask(ModemRequest("rig.set_vfo", OneParam("<double>7074000</double>"))), Answer("<i4>0</i4>"));
  }
  EXPECT_EQ(library.Ask(LibraryRequest("rig.set_vfoA", OneParam("<double>14071000.000000</double>"))),
            Answer("<i4>0</i4>"));
  EXPECT_EQ(modem.Ask(ModemRequest("rig.set_mode", OneParam("DATA-U"))), Answer("<i4>0</i4>"));
  // A string of Hz; the data mode by the name it was set with.
  EXPECT_EQ(modem.Ask(ModemRequest("rig.get_vfo")), Answer("14071000"));
  EXPECT_EQ(library.Ask(LibraryRequest("rig.get_modeA")), Answer("DATA-U"));
  EXPECT_EQ(modem.Ask(ModemRequest("rig.get_bw")),
            Answer("<array><data><value>2400</value><value></value></data></array>"));
  // The mode the library could not name: nothing sent, and said.
  const std::string refused = library.Ask(LibraryRequest("rig.set_modeA", OneParam("ERROR")));
  EXPECT_NE(refused.find("<fault>"), std::string::npos) << refused;
  const std::string unavailable = library.Ask(LibraryRequest("rig.cwio_get_wpm"));
  EXPECT_NE(unavailable.find("<name>faultString</name><value>not available on this radio</value>"), std::string::npos)
      << unavailable;

  EXPECT_EQ(HexBytes(port_.Received()), HexBytes({0x00, 0x74, 0x70, 0x00, 0x0A, 0x0D, 0x00, 0x74, 0x70, 0x00, 0x0A,
                                                  0x0D, 0x00, 0x71, 0x40, 0x01, 0x0A, 0x0D, 0, 0, 0, 0x01, 0x0C, 0x0D}));
  EXPECT_FALSE(modem.ClosedWithin(100ms));
  EXPECT_FALSE(library.ClosedWithin(0ms));
}

// 10,000 requests, one after the other on one connection, as a client
// polling for hours makes them; every answer whole and right.
TEST_F(XmlRpcRawE2e, TenThousandRequestsOnOneConnection) {
  XmlRpcConnection client(xmlRpcPort_);
  ASSERT_TRUE(client.Connected());
  ASSERT_EQ(client.Ask(ModemRequest("rig.set_vfo", OneParam("<double>7074000</double>"))), Answer("<i4>0</i4>"));
  const std::string request = ModemRequest("rig.get_vfo");
  const std::string expected = Answer("7074000");
  int right = 0;
  for (int i = 0; i < 10000; ++i) {
    if (client.Ask(request) == expected) ++right;
  }
  EXPECT_EQ(right, 10000);
  EXPECT_FALSE(client.ClosedWithin(0ms));
}

// Bad input: an HTTP error or a fault, the connection closed only where the
// next request's start is not known, and nothing on the line.
TEST_F(XmlRpcRawE2e, BadInputIsAnsweredAndNothingReachesTheRadio) {
  XmlRpcConnection other(xmlRpcPort_);
  for (const auto& c : testing::BadHttpInputs()) {
    SCOPED_TRACE(c.what);
    XmlRpcConnection client(xmlRpcPort_);
    const std::string answer = client.Ask(c.bytes);
    EXPECT_EQ(answer.substr(0, answer.find("\r\n")), c.statusLine) << answer;
    if (c.statusLine == "HTTP/1.1 200 OK") {
      EXPECT_NE(answer.find("<fault>"), std::string::npos) << answer;
    }
    EXPECT_EQ(client.ClosedWithin(c.closes ? 5000ms : 50ms), c.closes);
    if (!c.closes) {
      EXPECT_EQ(client.Ask(ModemRequest("rig.get_AB")), Answer("A"));
    }
    // The other clients are not held up.
    EXPECT_EQ(other.Ask(LibraryRequest("rig.get_split")), Answer("<i4>0</i4>"));
  }
  EXPECT_TRUE(port_.Received().empty()) << HexBytes(port_.Received());
}

}  // namespace
}  // namespace ft757::e2e
