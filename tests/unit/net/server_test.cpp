// The control port over loopback: answers in order, a set answered once its
// block went out, and what bad input and load do to one client and to the
// others.

#ifndef _WIN32
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

#include <asio/socket_base.hpp>

#include "fixture.h"
#include "protocol/command_text.h"

namespace ft757::net {
namespace {

using testing::Client;
using testing::RunUntil;
using testing::SentWords;
using testing::ServerTest;
#ifndef _WIN32
using testing::AcceptedSocketOf;
using testing::SocketOption;
#endif
using namespace std::chrono_literals;

TEST_F(ServerTest, RequestsInOnePacketAreAnsweredOneByOneInOrder) {
  auto client = Connect();
  client->Send("f\nF 7074000\r\nf\n+v\nM USB 2400\nm\n");
  EXPECT_TRUE(client->Await("0\nRPRT 0\n7074000\nget_vfo:\nVFO: VFOA\nRPRT 0\nRPRT 0\nUSB\n2400\n"))
      << client->Received();
  EXPECT_EQ(SentWords(program_), (std::vector<std::string>{"FREQ 7.07400 MHz", "MODE USB"}));
  // The trace names the client by its address and port.
  EXPECT_EQ(program_.sent.at(0).source, client->Name());
}

TEST_F(ServerTest, ASetHoldsItsAnswerAndTheClientsNextRequestUntilItsBlockWentOut) {
  program_.hold = true;
  auto client = Connect();
  auto other = Connect();
  client->Send("F 7074000\nf\nG UP\nf\n");
  ASSERT_TRUE(RunUntil(io_, [&] { return !program_.waiting.empty(); }));
  // Another client is answered meanwhile, from what went out so far.
  other->Send("f\n");
  EXPECT_TRUE(other->Await("0\n"));
  EXPECT_EQ(client->Received(), "");
  EXPECT_EQ(program_.waiting.size(), 1u);

  // Once the block went out, its answer and the next one come, and the
  // client's block after them waits in turn. The answers go out through the
  // loop, which may write them in a later turn than the one that took the
  // next block (under qemu-user it does), so they are awaited.
  program_.Release();
  ASSERT_TRUE(RunUntil(io_, [&] { return program_.waiting.size() == 1; }));
  EXPECT_TRUE(client->Await("RPRT 0\n7074000\n")) << client->Received();
  EXPECT_EQ(protocol::BlockWords(program_.waiting.front().block), "UP");
  program_.Release();
  EXPECT_TRUE(client->Await("RPRT 0\n7074000\nRPRT 0\n0\n")) << client->Received();
}

// Several requests on one line are taken one after the other as if on lines
// of their own: a set holds the rest of its line until its block went out.
TEST_F(ServerTest, TheRequestsOfOneLineAreTakenInTurn) {
  program_.hold = true;
  auto client = Connect();
  client->Send("F 7075000 M LSB 2400 fmv\n");
  ASSERT_TRUE(RunUntil(io_, [&] { return !program_.waiting.empty(); }));
  EXPECT_EQ(SentWords(program_), std::vector<std::string>{});
  EXPECT_EQ(protocol::BlockWords(program_.waiting.front().block), "FREQ 7.07500 MHz");
  program_.Release();
  ASSERT_TRUE(RunUntil(io_, [&] { return !program_.waiting.empty(); }));
  EXPECT_EQ(protocol::BlockWords(program_.waiting.front().block), "MODE LSB");
  program_.Release();
  EXPECT_TRUE(client->Await("RPRT 0\nRPRT 0\n7075000\nLSB\n2400\nVFOA\n")) << client->Received();
}

// A CR alone ends a request as LF and CR LF do; a last request without a
// line end, then the end of the client's sending: answered and carried out
// before the close.
TEST_F(ServerTest, EveryLineEndAndTheEndOfTheSendingEndARequest) {
  auto client = Connect();
  client->Send("f\r");
  EXPECT_TRUE(client->Await("0\n")) << client->Received();
  client->Send("v\r\ns\n");
  EXPECT_TRUE(client->Await("0\nVFOA\n0\nVFOA\n")) << client->Received();
  client->Send("F 7123000");
  client->Socket().shutdown(asio::ip::tcp::socket::shutdown_send);
  EXPECT_TRUE(client->Await("0\nVFOA\n0\nVFOA\nRPRT 0\n")) << client->Received();
  EXPECT_TRUE(client->AwaitClose());
  EXPECT_EQ(SentWords(program_), std::vector<std::string>{"FREQ 7.12300 MHz"});
}

TEST_F(ServerTest, ABlockNotSentIsAnsweredWithWhy) {
  program_.hold = true;
  auto client = Connect();
  client->Send("F 7074000\nM AM 0\nf\n");
  ASSERT_TRUE(RunUntil(io_, [&] { return !program_.waiting.empty(); }));
  program_.Release({EIO, "Input/output error", 2});
  ASSERT_TRUE(RunUntil(io_, [&] { return !program_.waiting.empty(); }));
  program_.Release({ETIMEDOUT, "the port took no byte for 2 seconds", 0});
  EXPECT_TRUE(client->Await("RPRT -6\nRPRT -5\n0\n")) << client->Received();
  // The program tells of the port itself; the server only of its clients.
  EXPECT_EQ(program_.events.size(), 1u);
}

TEST_F(ServerTest, BadLinesAreRefusedAndTheNextOnesStillAnswered) {
  auto client = Connect();
  const struct {
    const char* what;
    std::string bytes;
    std::string answer;
  } cases[] = {
      {"the longest line", "f" + std::string(1023, ' ') + "\n", "0\n"},
      {"one byte too long", "f" + std::string(1024, ' ') + "\nf\n", "RPRT -1\n0\n"},
      {"far too long, the rest skipped", std::string(300000, 'F') + "\nf\n", "RPRT -1\n0\n"},
      {"not printable", std::string("f\x01\n\x80\xff\nf\0\n", 9) + "f\n", "RPRT -1\nRPRT -1\nRPRT -1\n0\n"},
      {"empty lines", "\n\r\n\n   \nf\n", "0\n"},
      {"unknown", "\\set_level AF 0.5\nf\n", "RPRT -4\n0\n"},
  };
  for (const auto& c : cases) {
    client->Forget();
    client->Send(c.bytes);
    EXPECT_TRUE(client->Await(c.answer)) << c.what << ": " << client->Received();
  }
  EXPECT_TRUE(program_.sent.empty());
}

TEST_F(ServerTest, ALongLineInPiecesIsRefusedOnceAtItsEnd) {
  auto client = Connect();
  for (int i = 0; i < 40; ++i) client->Send(std::string(100, 'x'));
  client->Send("\nf\n");
  EXPECT_TRUE(client->Await("RPRT -1\n0\n")) << client->Received();
}

TEST_F(ServerTest, QuitClosesAfterTheAnswersBeforeIt) {
  auto client = Connect();
  client->Send("f\n\\dump_state\nq\nf\n");
  ASSERT_TRUE(client->AwaitClose());
  EXPECT_EQ(client->Received().substr(0, 4), "0\n1\n");
  // q is answered before the close; the request after it is not taken.
  EXPECT_EQ(client->Received().substr(client->Received().size() - 12), "done\nRPRT 0\n");
  EXPECT_EQ(program_.EventTexts(ServerEvent::Kind::kLeft),
            std::vector<std::string>{"client " + client->Name() + " left (asked to close)"});
  EXPECT_EQ(server_->ClientCount(), 0u);
}

TEST_F(ServerTest, ConnectingAndLeavingAreReported) {
  auto client = Connect();
  const std::string name = client->Name();
  EXPECT_EQ(program_.EventTexts(ServerEvent::Kind::kConnected), std::vector<std::string>{"client " + name + " connected"});
  client.reset();
  ASSERT_TRUE(RunUntil(io_, [&] { return !program_.EventTexts(ServerEvent::Kind::kLeft).empty(); }));
  EXPECT_EQ(program_.EventTexts(ServerEvent::Kind::kLeft),
            std::vector<std::string>{"client " + name + " left (closed the connection)"});
  EXPECT_EQ(program_.events.back().client, name);
}

TEST_F(ServerTest, AnIdleClientHoldsNothingUp) {
  auto idle = Connect();
  auto busy = Connect();
  for (int i = 0; i < 100; ++i) {
    busy->Forget();
    busy->Send("F 7074000\nf\n");
    ASSERT_TRUE(busy->Await("RPRT 0\n7074000\n"));
  }
  EXPECT_EQ(idle->Received(), "");
  EXPECT_FALSE(idle->Closed());
  EXPECT_EQ(server_->ClientCount(), 2u);
}

TEST_F(ServerTest, AClientThatDoesNotReadIsCutOffAndNoOtherIsSlowed) {
  auto deaf = Connect();
  // A small receive buffer, so that the answers soon wait at the server.
  deaf->Socket().set_option(asio::socket_base::receive_buffer_size(4096));
  auto other = Connect();
  const std::string flood = [] {
    std::string requests;
    for (int i = 0; i < 100; ++i) requests += "\\dump_state\n";
    return requests;
  }();
  const auto cutOff = [&] { return !program_.EventTexts(ServerEvent::Kind::kLeft).empty(); };
  for (int round = 0; round < 2000 && !cutOff(); ++round) {
    deaf->Send(flood);
    other->Forget();
    const auto asked = std::chrono::steady_clock::now();
    other->Send("f\n");
    ASSERT_TRUE(other->Await("0\n", 1000ms)) << "round " << round;
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 500ms) << "round " << round;
  }
  ASSERT_TRUE(cutOff());
  EXPECT_EQ(program_.events.back().text,
            "client " + deaf->Name() + " left (cut off: 64 KiB of answers were waiting for it unread)");
  other->Forget();
  other->Send("f\n");
  EXPECT_TRUE(other->Await("0\n"));
  EXPECT_EQ(server_->ClientCount(), 1u);
}

TEST_F(ServerTest, AClientLeavingInMidAnswerOrMidSetLosesNoCommand) {
  {
    Client leaving(io_, endpoint_);
    std::string requests;
    for (int i = 0; i < 2000; ++i) requests += "\\dump_state\n";
    leaving.Send(requests);
    io_.restart();
    io_.run_for(5ms);
    // Gone with answers still coming: a reset, not a clean close.
    leaving.Socket().set_option(asio::socket_base::linger(true, 0));
  }
  ASSERT_TRUE(RunUntil(io_, [&] { return program_.EventTexts(ServerEvent::Kind::kLeft).size() == 1; }));

  program_.hold = true;
  {
    Client leaving(io_, endpoint_);
    leaving.Send("F 7074000\nf\n");
    ASSERT_TRUE(RunUntil(io_, [&] { return !program_.waiting.empty(); }));
  }
  // Its block still goes out, and the state follows it; the session ends once
  // the block's answer has nobody to take it.
  io_.restart();
  io_.run_for(10ms);
  program_.Release();
  ASSERT_TRUE(RunUntil(io_, [&] { return program_.EventTexts(ServerEvent::Kind::kLeft).size() == 2; }));
  EXPECT_EQ(program_.state.vfos[0].frequencyHz, 7074000);

  auto client = Connect();
  client->Send("f\n");
  EXPECT_TRUE(client->Await("7074000\n"));
}

// A script's client (`printf 'F 7074000\nM USB 2400\n' | nc ...`) ends its
// sending half after its last request and still reads: every request it sent
// is taken, answered in order, and then the connection closes.
TEST_F(ServerTest, AClientThatEndsItsSendingGetsEveryAnswerAndThenTheClose) {
  program_.hold = true;
  auto client = Connect();
  client->Send("f\nF 7074000\nf\nM USB 2400\nm\n");
  client->Socket().shutdown(asio::ip::tcp::socket::shutdown_send);
  ASSERT_TRUE(RunUntil(io_, [&] { return !program_.waiting.empty(); }));
  program_.Release();
  ASSERT_TRUE(RunUntil(io_, [&] { return !program_.waiting.empty(); }));
  program_.Release();
  EXPECT_TRUE(client->Await("0\nRPRT 0\n7074000\nRPRT 0\nUSB\n2400\n")) << client->Received();
  EXPECT_TRUE(client->AwaitClose());
  EXPECT_EQ(SentWords(program_), (std::vector<std::string>{"FREQ 7.07400 MHz", "MODE USB"}));
  EXPECT_EQ(program_.EventTexts(ServerEvent::Kind::kLeft),
            (std::vector<std::string>{"client " + client->Name() + " left (closed the connection)"}));
  EXPECT_EQ(server_->ClientCount(), 0u);

  // More requests than are taken in one turn: all answered before the close.
  auto many = Connect();
  std::string requests;
  std::string answers;
  for (int i = 0; i < 100; ++i) {
    requests += "f\n";
    answers += "7074000\n";
  }
  many->Send(requests);
  many->Socket().shutdown(asio::ip::tcp::socket::shutdown_send);
  EXPECT_TRUE(many->Await(answers)) << many->Received().size();
  EXPECT_TRUE(many->AwaitClose());
}

TEST_F(ServerTest, ABlockThatGoesOutAfterTheServerClosedIsHarmless) {
  program_.hold = true;
  auto client = Connect();
  client->Send("F 7074000\n");
  ASSERT_TRUE(RunUntil(io_, [&] { return !program_.waiting.empty(); }));
  server_.reset();
  program_.Release();
  io_.restart();
  io_.run_for(10ms);
  EXPECT_TRUE(client->AwaitClose());
  EXPECT_EQ(client->Received(), "");
}

TEST_F(ServerTest, TheEndWaitsForASetInFlightAndClosesWithoutAWord) {
  auto quiet = Connect();
  auto client = Connect();
  testing::ExpectTheEndWaitsForASetInFlight(io_, *server_, program_, *quiet, *client, "F 7074000\n", "F 7075000\n",
                                            "RPRT 0\n");
}

TEST_F(ServerTest, SixteenClientsAtOnceAndTheSeventeenthIsTurnedAway) {
  std::vector<std::unique_ptr<Client>> clients;
  for (int i = 0; i < 16; ++i) clients.push_back(Connect());
  for (auto& client : clients) client->Send("f\n");
  for (auto& client : clients) EXPECT_TRUE(client->Await("0\n"));

  auto seventeenth = Connect();
  ASSERT_TRUE(seventeenth->AwaitClose());
  // An answer it can read as a refusal of its first request.
  EXPECT_EQ(seventeenth->Received(), "RPRT -9\n");
  EXPECT_EQ(program_.EventTexts(ServerEvent::Kind::kRefused),
            std::vector<std::string>{"client " + seventeenth->Name() + " refused: 16 clients are connected already"});
  EXPECT_EQ(server_->ClientCount(), 16u);

  // Room again once one left.
  clients.front()->Send("q\n");
  ASSERT_TRUE(clients.front()->AwaitClose());
  RunUntil(io_, [&] { return server_->ClientCount() == 15; });
  auto another = Connect();
  another->Send("v\n");
  EXPECT_TRUE(another->Await("VFOA\n"));
}

TEST_F(ServerTest, AFloodFromOneClientLeavesTheOthersAnswered) {
  auto flood = Connect();
  auto other = Connect();
  std::string requests;
  for (int i = 0; i < 2000; ++i) requests += "f\nm\n";
  std::string expected;
  for (int i = 0; i < 2000; ++i) expected += "0\nNone\n0\n";
  for (int round = 0; round < 20; ++round) {
    flood->Send(requests);
    other->Forget();
    other->Send("s\n");
    ASSERT_TRUE(other->Await("0\nVFOA\n", 1000ms)) << "round " << round;
  }
  std::string all;
  for (int round = 0; round < 20; ++round) all += expected;
  EXPECT_TRUE(flood->Await(all, 10000ms)) << flood->Received().size() << " of " << all.size();
  EXPECT_TRUE(program_.sent.empty());
}

// Clients that vanished give up their slot; clients alive stay, however
// quiet. The limit of a line is short here; the program's is 30 s.
class VanishedClientTest : public ServerTest {
 protected:
  VanishedClientTest() : ServerTest(ServerLimits{.lineTimeout = 150ms}) {}

  // Runs the server for `time`, the clients in `polling` asking every 20 ms.
  void Serve(std::chrono::milliseconds time, const std::vector<Client*>& polling = {}) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
      for (Client* client : polling) {
        client->Forget();
        client->Send("f\n");
        ASSERT_TRUE(client->Await("0\n"));
      }
      RunUntil(io_, [] { return false; }, 20ms);
    }
  }
};

TEST_F(VanishedClientTest, ALineBegunAndNotEndedInTimeClosesOnlyItsClient) {
  auto half = Connect();    // part of a request, then nothing
  auto drip = Connect();    // a byte every 40 ms: bytes come, the line never ends in time
  auto quiet = Connect();   // connected, asks nothing
  auto asked = Connect();   // one whole request, then quiet
  auto poller = Connect();  // a request every 20 ms
  half->Send("F 707");
  asked->Send("f\n");
  ASSERT_TRUE(asked->Await("0\n"));
  const std::string line = "F 7074000\n";
  for (const char byte : line.substr(0, 8)) {
    drip->Send(std::string(1, byte));
    Serve(40ms, {poller.get()});
  }
  Serve(100ms, {poller.get()});
  EXPECT_TRUE(half->AwaitClose());
  EXPECT_TRUE(drip->AwaitClose());
  const std::string why = " left (no end of its request line for 150 ms)";
  EXPECT_EQ(program_.EventTexts(ServerEvent::Kind::kLeft),
            (std::vector<std::string>{"client " + half->Name() + why, "client " + drip->Name() + why}));
  EXPECT_FALSE(quiet->Closed());
  EXPECT_FALSE(asked->Closed());
  EXPECT_FALSE(poller->Closed());
  EXPECT_EQ(server_->ClientCount(), 3u);
  EXPECT_TRUE(program_.sent.empty()) << "the cut line sent nothing";
}

TEST_F(VanishedClientTest, ALineHeldBehindASetInFlightIsNotTimed) {
  program_.hold = true;
  auto client = Connect();
  client->Send("F 7074000\nf\nv");
  ASSERT_TRUE(RunUntil(io_, [&] { return !program_.waiting.empty(); }));
  Serve(400ms);
  EXPECT_FALSE(client->Closed()) << "the program held it up, not the client";
  program_.Release();
  EXPECT_TRUE(client->Await("RPRT 0\n7074000\n"));
  client->Send("\n");
  EXPECT_TRUE(client->Await("RPRT 0\n7074000\nVFOA\n"));
  Serve(200ms);
  EXPECT_FALSE(client->Closed());
}

#ifndef _WIN32
// A peer that vanished is found by keepalive in 60 + 6 x 10 s.
TEST_F(ServerTest, EveryAcceptedSocketHasKeepAlive) {
  auto first = Connect();
  auto second = Connect();
  for (Client* client : {first.get(), second.get()}) {
    const int fd = AcceptedSocketOf(*client);
    ASSERT_GE(fd, 0) << "the server's side of " << client->Name();
    EXPECT_EQ(SocketOption(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
    EXPECT_EQ(SocketOption(fd, IPPROTO_TCP, TCP_KEEPIDLE), 60);
    EXPECT_EQ(SocketOption(fd, IPPROTO_TCP, TCP_KEEPINTVL), 10);
    EXPECT_EQ(SocketOption(fd, IPPROTO_TCP, TCP_KEEPCNT), 6);
  }
}
#endif

TEST(ServerListen, APortInUseIsNamedWithTheReason) {
  asio::io_context io;
  testing::FakeProgram program;
  Server first(io, program, program, program.state);
  std::string error;
  ASSERT_TRUE(first.Listen({"127.0.0.1", 0}, error)) << error;
  const std::uint16_t port = first.LocalEndpoints().at(0).port();

  Server second(io, program, program, program.state);
  EXPECT_FALSE(second.Listen({"127.0.0.1", port}, error));
  EXPECT_EQ(error.rfind("127.0.0.1:" + std::to_string(port) + ": ", 0), 0u) << error;
  EXPECT_GT(error.size(), std::string("127.0.0.1:" + std::to_string(port) + ": ").size()) << error;

  EXPECT_FALSE(second.Listen({"203.0.113.7", port}, error)) << "an address this computer does not have";
  EXPECT_EQ(error.rfind("203.0.113.7:", 0), 0u) << error;
}

TEST(ServerListen, IPv4AndIPv6OnOnePortAndANameWithBoth) {
  asio::io_context io;
  testing::FakeProgram program;
  Server server(io, program, program, program.state);
  std::string error;
  ASSERT_TRUE(server.Listen({"127.0.0.1", 0}, error)) << error;
  const std::uint16_t port = server.LocalEndpoints().at(0).port();
  if (!server.Listen({"::1", port}, error)) GTEST_SKIP() << "no IPv6 loopback here: " << error;
  server.Start();
  for (const char* host : {"127.0.0.1", "::1"}) {
    Client client(io, asio::ip::tcp::endpoint(asio::ip::make_address(host), port));
    client.Send("v\n");
    EXPECT_TRUE(client.Await("VFOA\n")) << host;
  }
  EXPECT_EQ(program.events.at(0).client.rfind("127.0.0.1:", 0), 0u);
  EXPECT_EQ(program.events.at(2).client.rfind("[::1]:", 0), 0u) << program.events.at(2).client;

  Server byName(io, program, program, program.state);
  ASSERT_TRUE(byName.Listen({"localhost", 0}, error)) << error;
  EXPECT_GE(byName.LocalEndpoints().size(), 1u);
}

}  // namespace
}  // namespace ft757::net
