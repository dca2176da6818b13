// The XML-RPC port over loopback, with both client families' exact request
// bytes: the answers to the byte, a set answered once all its blocks went
// out, the bad inputs answered without anything reaching the radio, and the
// connection kept until the client closes it.

#ifndef _WIN32
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

#include <gtest/gtest.h>

#include "net/xmlrpc/xmlrpc_server.h"
#include "support/xmlrpc_requests.h"
#include "unit/net/fixture.h"

namespace ft757::net {
namespace {

using testing::Client;
using testing::RunUntil;
using testing::SentWords;
using namespace std::chrono_literals;

using testing::LibraryRequest;
using testing::ModemRequest;

std::string Param(const std::string& value) { return testing::OneParam(value); }
std::string Answer(const std::string& value) { return testing::XmlRpcAnswer(value); }

class XmlRpcServerTest : public testing::PortTest<XmlRpcServer, XmlRpcLimits> {
 protected:
  explicit XmlRpcServerTest(XmlRpcLimits limits = {}) : PortTest(limits) {}

  // One request and its whole answer.
  std::string Ask(Client& client, const std::string& request) {
    // Without this the condition below could match the previous answer, still in Received(), and
    // return at once.
    client.Forget();
    client.Send(request);
    // Three things end the wait: the client sees its connection closed, the XML body is complete,
    // or an HTTP error has its blank line and ends in a newline. The error case excludes status
    // 200, because a 200 answer cut off right after its headers also ends in a newline. The result
    // of RunUntil is not looked at: on a timeout the caller gets what came so far and its
    // comparison fails.
    RunUntil(io_, [&] {
      const std::string& got = client.Received();
      return client.Closed() || got.find("</methodResponse>\n") != std::string::npos ||
             (got.find("\r\n\r\n") != std::string::npos && got.rfind("HTTP/1.1 200", 0) != 0 &&
              got.back() == '\n');
    });
    return client.Received();
  }
};

TEST_F(XmlRpcServerTest, BothClientFamiliesGetTheirAnswersToTheByte) {
  auto library = Connect();
  auto modem = Connect();
  // Nothing sent yet.
  EXPECT_EQ(Ask(*library, LibraryRequest("rig.get_vfoA")), Answer("0"));
  // Before a set there is nothing to report: the frequency reads as "0" and the mode as an empty
  // string.
  EXPECT_EQ(Ask(*modem, ModemRequest("rig.get_mode")), Answer(""));

  EXPECT_EQ(Ask(*modem, ModemRequest("rig.set_vfo", Param("<double>7074000</double>"))), Answer("<i4>0</i4>"));
  EXPECT_EQ(Ask(*library, LibraryRequest("rig.set_modeA", Param("USB"))), Answer("<i4>0</i4>"));
  // The double counts Hz: 7074000 / 1000000 gives 7.07400, shown with five decimals. The two sets
  // came over different connections and appear in the order they were asked.
  EXPECT_EQ(SentWords(program_), (std::vector<std::string>{"FREQ 7.07400 MHz", "MODE USB"}));
  // The trace names the port and the client.
  EXPECT_EQ(program_.sent.at(0).source, "xmlrpc " + modem->Name());
  EXPECT_EQ(program_.sent.at(1).source, "xmlrpc " + library->Name());

  // A string of Hz: one client drops int and double answers.
  EXPECT_EQ(Ask(*library, LibraryRequest("rig.get_vfoA")), Answer("7074000"));
  EXPECT_EQ(Ask(*modem, ModemRequest("rig.get_vfo")), Answer("7074000"));
  EXPECT_EQ(Ask(*modem, ModemRequest("rig.get_modes")),
            Answer("<array><data><value>LSB</value><value>USB</value><value>CW</value><value>CW-N</value>"
                   "<value>AM</value><value>FM</value><value>DATA-U</value><value>DATA-L</value></data></array>"));
  EXPECT_EQ(Ask(*library, LibraryRequest("rig.get_AB")), Answer("A"));
  const std::string fault = Ask(*library, LibraryRequest("rig.set_bwA", Param("<i4>2400</i4>")));
  // rfind with position 0 is a starts-with test. A refused method still gets HTTP status 200,
  // since XML-RPC carries its faults in the body.
  EXPECT_EQ(fault.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << fault;
  EXPECT_NE(fault.find("<fault><value><struct><member><name>faultCode</name><value><i4>1</i4></value></member>"
                       "<member><name>faultString</name><value>not available on this radio</value>"
                       "</member></struct></value></fault></methodResponse>\n"),
            std::string::npos)
      << fault;
  // Still the two sets from above: neither the reads nor the refused rig.set_bwA added a block.
  EXPECT_EQ(program_.sent.size(), 2u);
}

TEST_F(XmlRpcServerTest, ASetOnTheOtherVfoIsAnsweredOnceItsThreeBlocksWentOut) {
  // With hold set, a block handed to the program stays in `waiting` until Release() lets it
  // finish, so the test decides when the set goes on.
  program_.hold = true;
  auto client = Connect();
  auto other = Connect();
  // Send and not Ask: the answer comes after the last Release() below, so Ask would sit here until
  // its wait ran out.
  client->Send(LibraryRequest("rig.set_vfoB", Param("<double>14075000.000000</double>")));
  ASSERT_TRUE(RunUntil(io_, [&] { return !program_.waiting.empty(); }));
  // Another client is answered meanwhile.
  EXPECT_EQ(Ask(*other, ModemRequest("rig.get_split")), Answer("<i4>0</i4>"));
  // The blocks are handed over one at a time: the next one appears after the one before it was
  // released. Received() is checked before each release, so an answer sent after the first or
  // second block would fail the test.
  for (int block = 0; block < 3; ++block) {
    ASSERT_TRUE(RunUntil(io_, [&] { return program_.waiting.size() == 1; })) << block;
    EXPECT_EQ(client->Received(), "") << block;
    program_.Release();
  }
  EXPECT_TRUE(client->Await(Answer("<i4>0</i4>"))) << client->Received();
  // 14075000 Hz becomes 14.07500 MHz. The frequency block acts on the selected VFO, so the set
  // switches to B first and back to A at the end.
  EXPECT_EQ(SentWords(program_), (std::vector<std::string>{"VFO B", "FREQ 14.07500 MHz", "VFO A"}));
}

TEST_F(XmlRpcServerTest, ABlockThatDidNotGoOutIsAFaultThatSaysWhatWentOut) {
  program_.hold = true;
  auto client = Connect();
  // A mode set on VFO B starts the same way: VFO B goes first, then the mode, and DATA-U is sent
  // as MODE USB.
  client->Send(ModemRequest("rig.set_modeB", Param("DATA-U")));
  ASSERT_TRUE(RunUntil(io_, [&] { return program_.waiting.size() == 1; }));
  program_.Release();
  ASSERT_TRUE(RunUntil(io_, [&] { return program_.waiting.size() == 1; }));
  // The first block was released as a success, this one fails with EIO. The fault must name the
  // method, the block that failed, the system's reason and the blocks that had already gone out.
  program_.Release({EIO, "Input/output error", 0});
  ASSERT_TRUE(RunUntil(io_, [&] { return client->Received().find("</methodResponse>\n") != std::string::npos; }));
  EXPECT_NE(client->Received().find("<value>rig.set_modeB: MODE USB not sent: Input/output error; went out before "
                                    "it: VFO B</value>"),
            std::string::npos)
      << client->Received();
  // The rest of the set is not sent.
  io_.restart();
  // That something does not happen cannot be waited for, so the loop runs for a fixed time. The
  // restart before it is needed because a stopped io_context returns from run_for at once.
  io_.run_for(20ms);
  EXPECT_TRUE(program_.waiting.empty());
  // The two are VFO B and the failed MODE USB: a block counts as sent when it is handed over,
  // whatever its outcome.
  EXPECT_EQ(program_.sent.size(), 2u);
}

TEST_F(XmlRpcServerTest, BadInputIsAnsweredAndNothingReachesTheRadio) {
  for (const auto& c : testing::BadHttpInputs()) {
    // A new connection for each case, since some of the inputs make the server close theirs.
    auto client = Connect();
    const std::string answer = Ask(*client, c.bytes);
    EXPECT_EQ(answer.substr(0, answer.find("\r\n")), c.statusLine) << c.what << ": " << answer;
    // Where a close is expected the wait ends as soon as it comes, so it may be long. Where none
    // is expected the whole time is spent, so it is short.
    EXPECT_EQ(client->AwaitClose(c.closes ? 5000ms : 50ms), c.closes) << c.what;
    if (!c.closes) {
      // The connection goes on.
      EXPECT_EQ(Ask(*client, ModemRequest("rig.get_AB")), Answer("A")) << c.what;
    }
  }
  // This request is whole as HTTP, with exactly the 9 body bytes it announces, but the body is
  // cut-off XML. So the complaint comes as an XML-RPC fault with code 4 and not as an HTTP error
  // status.
  const std::string fault = [&] {
    auto client = Connect();
    return Ask(*client, "POST / HTTP/1.1\r\nContent-Length: 9\r\n\r\n<methodCa");
  }();
  EXPECT_NE(fault.find("<name>faultCode</name><value><i4>4</i4></value>"), std::string::npos) << fault;
  EXPECT_NE(fault.find("not an XML-RPC method call: "), std::string::npos) << fault;
  EXPECT_TRUE(program_.sent.empty());
}

TEST_F(XmlRpcServerTest, AnUnfinishedRequestHoldsNoOtherClientUp) {
  auto slow = Connect();
  auto other = Connect();
  const std::string request = ModemRequest("rig.set_vfo", Param("<double>7074000</double>"));
  // Half a set is left pending on one connection. The other client must still be answered, and
  // with "0", as the half has changed nothing.
  slow->Send(request.substr(0, request.size() / 2));
  EXPECT_EQ(Ask(*other, LibraryRequest("rig.get_vfoA")), Answer("0"));
  // The second half completes the request from the bytes kept for this connection. After that the
  // other client reads the new frequency, because the radio's state is shared between connections.
  EXPECT_EQ(Ask(*slow, request.substr(request.size() / 2)), Answer("<i4>0</i4>"));
  EXPECT_EQ(Ask(*other, LibraryRequest("rig.get_vfoA")), Answer("7074000"));
}

TEST_F(XmlRpcServerTest, PttIsAFlagSharedByTheClientsAndNothingIsSent) {
  auto library = Connect();
  auto modem = Connect();
  // One client sets the flag and the other reads it back, both for 1 and for 0, which shows that
  // it does not belong to a connection.
  EXPECT_EQ(Ask(*library, LibraryRequest("rig.set_ptt", Param("<i4>1</i4>"))), Answer("<i4>0</i4>"));
  EXPECT_EQ(Ask(*modem, ModemRequest("rig.get_ptt")), Answer("<i4>1</i4>"));
  EXPECT_EQ(Ask(*library, LibraryRequest("rig.set_ptt", Param("<i4>0</i4>"))), Answer("<i4>0</i4>"));
  EXPECT_EQ(Ask(*modem, ModemRequest("rig.get_ptt")), Answer("<i4>0</i4>"));
  EXPECT_TRUE(program_.sent.empty());
}

TEST_F(XmlRpcServerTest, ARefusedSetIsReportedForTheTrace) {
  auto client = Connect();
  const std::string answer = Ask(*client, LibraryRequest("rig.set_modeA", Param("ERROR")));
  EXPECT_NE(answer.find("<fault>"), std::string::npos) << answer;
  // The event gives the method, the value as received and the reason. The fault goes to the
  // client, the event to the program's trace.
  EXPECT_EQ(program_.EventTexts(ServerEvent::Kind::kSetRefused),
            std::vector<std::string>{"rig.set_modeA \"ERROR\": no such mode on this radio, nothing sent"});
  EXPECT_EQ(program_.events.back().client, "xmlrpc " + client->Name());
  EXPECT_TRUE(program_.sent.empty());
}

TEST_F(XmlRpcServerTest, TheConnectionStaysUntilTheClientClosesItOrAsksTo) {
  auto idle = Connect();
  auto closing = Connect();
  io_.restart();
  io_.run_for(50ms);
  EXPECT_FALSE(idle->Closed());
  // Content-Length must match the body to the byte: 60 for the XML and 2 for the closing line
  // break make 62.
  const std::string asked =
      Ask(*closing, "POST /RPC2 HTTP/1.1\r\nConnection: close\r\nContent-Length: 62\r\n\r\n"
                    "<methodCall><methodName>rig.get_AB</methodName></methodCall>\r\n");
  EXPECT_NE(asked.find("Connection: close\r\n"), std::string::npos) << asked;
  EXPECT_TRUE(closing->AwaitClose());
  EXPECT_EQ(Ask(*idle, ModemRequest("rig.get_AB")), Answer("A"));
  // The name is copied first, because the reset destroys the client and with it closes the
  // connection.
  const std::string name = idle->Name();
  idle.reset();
  // Zero also means that the client that asked for the close has given up its slot. The last kLeft
  // event is then the one for the idle client.
  ASSERT_TRUE(RunUntil(io_, [&] { return server_->ClientCount() == 0; }));
  EXPECT_EQ(program_.EventTexts(ServerEvent::Kind::kLeft).back(), "client xmlrpc " + name + " left (closed the connection)");
}

TEST_F(XmlRpcServerTest, TheEndWaitsForASetInFlightAndClosesWithoutAWord) {
  auto quiet = Connect();
  auto client = Connect();
  testing::ExpectTheEndWaitsForASetInFlight(io_, *server_, program_, *quiet, *client,
                                            ModemRequest("rig.set_vfo", Param("<double>7074000</double>")),
                                            ModemRequest("rig.set_vfo", Param("<double>7075000</double>")),
                                            Answer("<i4>0</i4>"));
}

TEST_F(XmlRpcServerTest, SixteenClientsAndTheSeventeenthIsToldWhyInHttp) {
  std::vector<std::unique_ptr<Client>> clients;
  // The clients are kept in the vector because a destroyed one closes its connection and would
  // free a slot for the seventeenth.
  for (int i = 0; i < 16; ++i) clients.push_back(Connect());
  auto seventeenth = Connect();
  ASSERT_TRUE(seventeenth->AwaitClose());
  EXPECT_EQ(seventeenth->Received().rfind("HTTP/1.1 503 Service Unavailable\r\n", 0), 0u) << seventeenth->Received();
  EXPECT_EQ(server_->ClientCount(), 16u);
}

// Clients that vanished give up their slot; those alive stay, however
// quiet. The limit of a request is short here; the program's is 30 s.
class XmlRpcVanishedClientTest : public XmlRpcServerTest {
 protected:
  // Only requestTimeout is changed; the other limits keep their defaults.
  XmlRpcVanishedClientTest() : XmlRpcServerTest(XmlRpcLimits{.requestTimeout = 150ms}) {}

  void Serve(std::chrono::milliseconds time) {
    io_.restart();
    io_.run_for(time);
  }
};

TEST_F(XmlRpcVanishedClientTest, ARequestNotWholeInTimeIsAnswered408AndClosed) {
  auto half = Connect();   // the head and part of the body, then nothing
  auto drip = Connect();   // a byte every 40 ms: bytes come, the request is never whole in time
  auto quiet = Connect();  // connected, asks nothing
  auto asked = Connect();  // one whole request, then quiet
  const std::string request = ModemRequest("rig.set_vfo", Param("<double>7074000</double>"));
  half->Send(request.substr(0, request.size() - 10));
  EXPECT_EQ(Ask(*asked, ModemRequest("rig.get_AB")), Answer("A"));
  // Eight bytes 40 ms apart take 320 ms, over twice the limit of 150 ms, though no single gap
  // comes near it. A timer started anew by each byte would not fire during the drip, so this shows
  // that the limit covers the request as a whole.
  for (const char byte : request.substr(0, 8)) {
    drip->Send(std::string(1, byte));
    Serve(40ms);
  }
  Serve(150ms);
  for (Client* client : {half.get(), drip.get()}) {
    ASSERT_TRUE(client->AwaitClose()) << client->Name();
    EXPECT_EQ(client->Received().rfind("HTTP/1.1 408 Request Timeout\r\n", 0), 0u) << client->Received();
    EXPECT_NE(client->Received().find("Connection: close\r\n"), std::string::npos) << client->Received();
  }
  // The rest of a cut request is read and dropped for a moment after the
  // answer, then the connection is closed.
  ASSERT_TRUE(RunUntil(io_, [&] { return server_->ClientCount() == 2; }));
  const std::string why = " left (no whole request for 150 ms)";
  // The half request was begun before the dripping one, so its time runs out first and the events
  // come in that order.
  EXPECT_EQ(program_.EventTexts(ServerEvent::Kind::kLeft),
            (std::vector<std::string>{"client xmlrpc " + half->Name() + why, "client xmlrpc " + drip->Name() + why}));
  EXPECT_FALSE(quiet->Closed());
  EXPECT_FALSE(asked->Closed());
  EXPECT_EQ(server_->ClientCount(), 2u);
  EXPECT_TRUE(program_.sent.empty()) << "the cut request sent nothing";
}

TEST_F(XmlRpcVanishedClientTest, ARequestHeldBehindASetInFlightIsNotTimed) {
  program_.hold = true;
  auto client = Connect();
  const std::string next = ModemRequest("rig.get_vfo");
  // The start of a second request travels right behind the set, so the server holds 20 bytes of it
  // while the set waits for the program.
  client->Send(ModemRequest("rig.set_vfo", Param("<double>7074000</double>")) + next.substr(0, 20));
  ASSERT_TRUE(RunUntil(io_, [&] { return !program_.waiting.empty(); }));
  // Well over the limit of 150 ms: if the time of the held bytes were counted, the client would be
  // cut off here.
  Serve(400ms);
  EXPECT_FALSE(client->Closed()) << "the program held it up, not the client";
  program_.Release();
  EXPECT_TRUE(client->Await(Answer("<i4>0</i4>")));
  client->Forget();
  // The rest joins the 20 bytes held since before the set finished. The answer shows the new
  // frequency, so the request was carried out after the set.
  client->Send(next.substr(20));
  EXPECT_TRUE(client->Await(Answer("7074000")));
  // Twice the limit with no request begun: the timer must not run between requests.
  Serve(300ms);
  EXPECT_FALSE(client->Closed()) << "quiet between requests";
}

#ifndef _WIN32
// A peer that vanished is found by keepalive in 60 + 6 x 10 s, as on the
// line protocol's port.
TEST_F(XmlRpcServerTest, EveryAcceptedSocketHasKeepAlive) {
  auto client = Connect();
  // The options are set on the server's end of the connection, which lives in this same process,
  // so its descriptor is looked up and not the client's.
  const int fd = testing::AcceptedSocketOf(*client);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(testing::SocketOption(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
  EXPECT_EQ(testing::SocketOption(fd, IPPROTO_TCP, TCP_KEEPIDLE), 60);
  EXPECT_EQ(testing::SocketOption(fd, IPPROTO_TCP, TCP_KEEPINTVL), 10);
  EXPECT_EQ(testing::SocketOption(fd, IPPROTO_TCP, TCP_KEEPCNT), 6);
}
#endif

}  // namespace
}  // namespace ft757::net
