// The --listen argument: [HOST:]PORT, the host loopback when left out.

#include <gtest/gtest.h>

#include "net/listen_address.h"

namespace ft757 {
namespace {

TEST(ListenAddress, HostAndPort) {
  // `text` is parsed into `host` and `port`, and `shown` is what ListenText makes of them again.
  // An IPv6 host is kept without its brackets and gets them back when shown: "[::1]:4532" gives
  // the host "::1". A leading zero does not make the port octal: "04532" is 4532.
  const struct {
    const char* text;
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
    // ASSERT and not EXPECT, since the lines below dereference the optional.
    ASSERT_TRUE(address) << c.text << ": " << error;
    EXPECT_EQ(address->host, c.host) << c.text;
    EXPECT_EQ(address->port, c.port) << c.text;
    EXPECT_EQ(ListenText(*address), c.shown) << c.text;
  }
}

TEST(ListenAddress, RefusedWithTheReason) {
  // `reason` is a part of the message, not all of it. 0 and 65536 lie just outside the range, and
  // a sign is refused even before a valid number. "::1:4532" would itself be a valid IPv6 address,
  // so the port cannot be told apart without brackets. In the last row c0a8:114 is read as hex
  // bytes: c0 = 192, a8 = 168, 01 = 1, 14 = 20, hence 192.168.1.20.
  const struct {
    const char* text;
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
      // An IPv6 port serves IPv6 alone: the system would say "Invalid argument".
      {"[::ffff:127.0.0.1]:4532",
       "is the IPv4 address 127.0.0.1 written as IPv6, which an IPv6 port does not serve: give it as 127.0.0.1:4532"},
      {"[::FFFF:c0a8:114]:4533", "give it as 192.168.1.20:4533"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseListenAddress(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    // The message has to open with a quote mark, that is, with the argument in quotes.
    EXPECT_EQ(error.find('\''), 0u) << "names what was given: " << error;
  }
}

// Two --listen that would be in each other's way: the second bind would fail
// with "Address already in use", against the program itself.
TEST(ListenAddress, TwoThatClashAreExplained) {
  // Hosts are compared by meaning: case does not matter in a name, and 0:0::1 is the same address
  // as ::1. The address that takes all others of its family clashes whether it comes first or
  // second, but only on the same port. The IPv4 and IPv6 ones go together, as an IPv6 port leaves
  // IPv4 alone.
  const struct {
    const char* earlier;
    const char* later;
    const char* clash;  // empty: they go together
  } cases[] = {
      {"4532", "4532", "--listen 127.0.0.1:4532 is given twice"},
      {"localhost:4532", "LOCALHOST:4532", "--listen LOCALHOST:4532 is given twice"},
      {"[::1]:4532", "[0:0::1]:4532", "--listen [0:0::1]:4532 is given twice, as [::1]:4532 before"},
      {"0.0.0.0:4532", "127.0.0.1:4532",
       "--listen 127.0.0.1:4532 is served already by --listen 0.0.0.0:4532, which takes every IPv4 address of the "
       "computer on port 4532: give one of the two"},
      {"192.168.1.20:4532", "0.0.0.0:4532", "--listen 192.168.1.20:4532 is served already by --listen 0.0.0.0:4532"},
      {"[::]:4532", "[::1]:4532", "which takes every IPv6 address of the computer"},
      {"0.0.0.0:4532", "[::]:4532", ""},
      {"127.0.0.1:4532", "[::1]:4532", ""},
      {"127.0.0.1:4532", "192.168.1.20:4532", ""},
      {"4532", "4533", ""},
      {"0.0.0.0:4532", "127.0.0.1:4533", ""},
      {"localhost:4532", "127.0.0.1:4532", ""},  // a name is not looked up here
  };
  for (const auto& c : cases) {
    std::string error;
    const std::optional<ListenAddress> earlier = ParseListenAddress(c.earlier, error);
    const std::optional<ListenAddress> later = ParseListenAddress(c.later, error);
    ASSERT_TRUE(earlier && later) << c.earlier << " " << c.later << ": " << error;
    const std::string clash = ListenClash(*earlier, *later);
    // An empty text needs a comparison of its own: find("") succeeds at position 0 in any string,
    // so the check below would pass even when a clash was reported.
    if (*c.clash == '\0') {
      EXPECT_EQ(clash, "") << c.earlier << " " << c.later;
    } else {
      EXPECT_NE(clash.find(c.clash), std::string::npos) << c.earlier << " " << c.later << ": " << clash;
    }
  }
}

TEST(ListenAddress, APortBelow1024HasAHint) {
  EXPECT_EQ(PrivilegedPortHint(80),
            "ports below 1024 are for root alone; the rig-control port is 4532 by convention: --listen 4532");
  // The hint does not depend on which low port was asked for: both ends of the range, 1 and 1023,
  // give the same text.
  EXPECT_EQ(PrivilegedPortHint(1023), PrivilegedPortHint(1));
  // 1024 is the first port without a hint, and an empty string means there is nothing to say.
  EXPECT_EQ(PrivilegedPortHint(1024), "");
  EXPECT_EQ(PrivilegedPortHint(4532), "");
}

}  // namespace
}  // namespace ft757
