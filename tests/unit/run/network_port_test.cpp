// The network port without a screen: what it says in the event log.

#include <gtest/gtest.h>

#include <string>

#include <asio/io_context.hpp>

#include "doubles/test_machine.h"
#include "net/client_commands.h"
#include "platform/event_log.h"
#include "protocol/sent_state.h"
#include "run/network_port.h"

namespace ft757::run {
namespace {

// A set refused with nothing sent is said like a block not sent: while
// standard error takes nothing and the queue is full of connection lines,
// one of those gives way for it.
TEST(NetworkPort, ASetThatSentNothingIsKeptInAFullEventLog) {
  testing::TestLogOutput output;
  output.room = 0;
  platform::EventLog log(output, {.maxLines = 3});
  asio::io_context io;
  protocol::SentState sent;
  NetworkPort port(io, &log, sent);
  for (int i = 1; i <= 3; ++i) log.Write("client 127.0.0.1:5000" + std::to_string(i) + " connected");
  port.Report({net::ServerEvent::Kind::kSetRefused, "127.0.0.1:50001",
               "rig.set_mode \"PKT\": not a mode of this radio, nothing sent", false});
  output.Open();
  log.Write("after");
  EXPECT_NE(output.written.find("ft757cat: client 127.0.0.1:50001: rig.set_mode \"PKT\": not a mode of this radio, "
                                "nothing sent\n"),
            std::string::npos)
      << output.written;
}

}  // namespace
}  // namespace ft757::run
