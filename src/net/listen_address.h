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

// Empty, with the reason in `error`, when the text is no [HOST:]PORT or the
// port is outside 1-65535. Nothing is looked up here.
std::optional<ListenAddress> ParseListenAddress(std::string_view text, std::string& error);

// "127.0.0.1:4532", "[::1]:4532": the address as the operator reads it.
std::string ListenText(const ListenAddress& address);

}  // namespace ft757
