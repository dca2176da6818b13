#pragma once
// The `--listen` argument: [HOST:]PORT, HOST an IPv4 address, an IPv6
// address in brackets or a host name; 127.0.0.1 when left out.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ft757 {

struct ListenAddress {
  std::string host;  // without brackets: "127.0.0.1", "::1", "localhost"
  std::uint16_t port = 0;
};

// Empty, with the reason in `error`, when the text is no [HOST:]PORT, the
// port is outside 1-65535 or the host an IPv4 address in IPv6 form
// ([::ffff:127.0.0.1]). Nothing is looked up here.
std::optional<ListenAddress> ParseListenAddress(std::string_view text, std::string& error);

// "127.0.0.1:4532", "[::1]:4532": the address as the operator reads it.
std::string ListenText(const ListenAddress& address);

// Why `later` cannot be served beside `earlier` (the program would be in its
// own way): the same address and port again, or an address that a wildcard
// of its family (0.0.0.0, [::]) on the same port takes already. Empty when
// the two go together; names are not looked up.
std::string ListenClash(const ListenAddress& earlier, const ListenAddress& later);

// What to do about a port below 1024 that an ordinary user may not serve;
// empty for the others.
std::string PrivilegedPortHint(std::uint16_t port);

}  // namespace ft757
