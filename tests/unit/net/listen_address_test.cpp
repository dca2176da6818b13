// The --listen argument: [HOST:]PORT, the host loopback when left out.

#include <gtest/gtest.h>

#include "net/listen_address.h"

namespace ft757 {
namespace {

// Each row is parsed and then written back with ListenText, so both directions are checked against
// the same host and port.
TEST(ListenAddress, HostAndPort) {
  const struct {
    const char* text;
    // The host as stored has no brackets, while a zone such as %eth0 stays part of it.
    const char* host;
    int port;
    const char* shown;
  } cases[] = {
      {"4532", "127.0.0.1", 4532, "127.0.0.1:4532"},
      {"1", "127.0.0.1", 1, "127.0.0.1:1"},
      {"65535", "127.0.0.1", 65535, "127.0.0.1:65535"},
      {"0.0.0.0:4532", "0.0.0.0", 4532, "0.0.0.0:4532"},
      {"192.168.1.20:4533", "192.168.1.20", 4533, "192.168.1.20:4533"},
      {"localhost:4532", "localhost", 4532, "localhost:4532"},
      {"[::1]:4532", "::1", 4532, "[::1]:4532"},
      {"[::]:4532", "::", 4532, "[::]:4532"},
      {"[fe80::1%eth0]:4532", "fe80::1%eth0", 4532, "[fe80::1%eth0]:4532"},
      {"04532", "127.0.0.1", 4532, "127.0.0.1:4532"},
  };
  for (const auto& c : cases) {
    std::string error;
    const std::optional<ListenAddress> address = ParseListenAddress(c.text, error);
    // The lines below dereference the address, so a refused row has to end the test here.
    ASSERT_TRUE(address) << c.text << ": " << error;
    EXPECT_EQ(address->host, c.host) << c.text;
    EXPECT_EQ(address->port, c.port) << c.text;
    EXPECT_EQ(ListenText(*address), c.shown) << c.text;
  }
}

TEST(ListenAddress, RefusedWithTheReason) {
  const struct {
    const char* text;
    // Only a part of the message, looked for anywhere in it, so the wording around it may change.
    const char* reason;
  } cases[] = {
      {"", "the port must be a number from 1 to 65535"},
      {"0", "the port must be a number from 1 to 65535"},
      {"65536", "the port must be a number from 1 to 65535"},
      {"123456", "the port must be a number from 1 to 65535"},
      {"-1", "the port must be a number from 1 to 65535"},
      {"+4532", "the port must be a number from 1 to 65535"},
      {"port", "the port must be a number from 1 to 65535"},
      {"localhost:", "the port must be a number from 1 to 65535"},
      {"localhost:http", "the port must be a number from 1 to 65535"},
      {":4532", "names no host before the colon"},
      {"::1:4532", "an IPv6 address goes in brackets"},
      {"[::1]", "is no [ADDRESS]:PORT"},
      {"[::1]4532", "is no [ADDRESS]:PORT"},
      {"[::1", "is no [ADDRESS]:PORT"},
      {"[]:4532", "names no address between the brackets"},
  };
  for (const auto& c : cases) {
    std::string error;
    // A row wrongly accepted does not stop the loop; its message is still checked.
    EXPECT_FALSE(ParseListenAddress(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    // Position 0 means the message opens with the quote, even for the empty argument; a message
    // without one gives npos and fails too.
    EXPECT_EQ(error.find('\''), 0u) << "names what was given: " << error;
  }
}

}  // namespace
}  // namespace ft757
