// A storm of connections summed: the first few lines of a second one by
// one, then one line a second with the counts, until a quiet second.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include <asio/io_context.hpp>

#include "doubles/test_machine.h"
#include "net/client_event_lines.h"
#include "fixture.h"

namespace ft757::net {
namespace {

using namespace std::chrono_literals;
using testing::RunUntil;

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

ServerEvent Event(ServerEvent::Kind kind, int client) {
  const std::string name = "127.0.0.1:" + std::to_string(50000 + client);
  const char* what = kind == ServerEvent::Kind::kConnected ? " connected"
                     : kind == ServerEvent::Kind::kLeft    ? " left (closed the connection)"
                                                           : " refused: 16 clients are connected already";
  return {kind, name, "client " + name + what};
}

TEST(ClientEventLines, AStormIsSummedOnceASecondAndAQuietSecondEndsIt) {
  asio::io_context io;
  testing::TestLogOutput output;
  platform::EventLog log(output, {.maxLines = 1000, .maxBytes = 1 << 20});
  ClientEventLines lines(io, log, {.linesPerSecond = 3, .second = 100ms});
  for (int client = 1; client <= 200; ++client) {
    lines.Report(Event(ServerEvent::Kind::kConnected, client));
    lines.Report(Event(client % 10 == 0 ? ServerEvent::Kind::kRefused : ServerEvent::Kind::kLeft, client));
  }
  EXPECT_EQ(LinesOf(output.written), (std::vector<std::string>{"ft757cat: client 127.0.0.1:50001 connected",
                                                              "ft757cat: client 127.0.0.1:50001 left (closed the connection)",
                                                              "ft757cat: client 127.0.0.1:50002 connected"}));
  output.written.clear();
  ASSERT_TRUE(RunUntil(io, [&] { return !output.written.empty(); }));
  EXPECT_EQ(output.written, "ft757cat: 198 clients connected, 179 left, 20 refused in the last second\n");

  // Still in the storm: counted, and said at the end of this second.
  output.written.clear();
  lines.Report(Event(ServerEvent::Kind::kConnected, 201));
  ASSERT_TRUE(RunUntil(io, [&] { return !output.written.empty(); }));
  EXPECT_EQ(output.written, "ft757cat: 1 client connected in the last second\n");

  // A second without any: the next ones are written one by one again.
  output.written.clear();
  RunUntil(io, [] { return false; }, 250ms);
  lines.Report(Event(ServerEvent::Kind::kLeft, 201));
  EXPECT_EQ(output.written, "ft757cat: client 127.0.0.1:50201 left (closed the connection)\n");
}

TEST(ClientEventLines, CountsNotYetSaidAreSaidAtTheEnd) {
  asio::io_context io;
  testing::TestLogOutput output;
  platform::EventLog log(output);
  {
    ClientEventLines lines(io, log, {.linesPerSecond = 1, .second = 10s});
    lines.Report(Event(ServerEvent::Kind::kConnected, 1));
    lines.Report(Event(ServerEvent::Kind::kLeft, 1));
    lines.Report(Event(ServerEvent::Kind::kRefused, 2));
  }
  EXPECT_EQ(output.written,
            "ft757cat: client 127.0.0.1:50001 connected\nft757cat: 1 client left, 1 refused in the last second\n");
  io.run();  // the second's timer, cancelled, touches nothing
}

}  // namespace
}  // namespace ft757::net
