/*
 * Turns the text of a listen argument into a host and a port, and compares or prints the result.
 * Parsing first splits the text, then checks the port, and last tries the host as a numeric
 * address; a host that is none passes as a name. ListenClash works on two results of that parsing,
 * and ListenText gives the form used in its messages. Nothing here touches the network or keeps
 * state.
 */
#include "net/listen_address.h"

#include <asio/ip/address.hpp>

#include <charconv>
#include <optional>

#include "net/same_letters.h"

namespace ft757::net {
namespace {

constexpr std::string_view kDefaultHost = "127.0.0.1";

// The checks before from_chars leave at most five digits, so the value is at most 99999, fits an
// unsigned, and the conversion cannot fail. "65536" gets as far as the range check and is refused
// there; "00080" reads as 80.
std::optional<std::uint16_t> ReadPort(std::string_view text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
  }
  unsigned value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value < 1 || value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  quoted += text;
  quoted += '\'';
  return quoted;
}

// Sets the reason and gives the empty result, so that a caller can refuse in one return statement.
std::optional<ListenAddress> Refuse(std::string& error, std::string why) {
  error = std::move(why);
  return std::nullopt;
}

// The host as an address, when it is one rather than a name.
std::optional<asio::ip::address> Numeric(const std::string& host) {
  asio::error_code error;
  const asio::ip::address address = asio::ip::make_address(host, error);
  if (error) return std::nullopt;
  return address;
}

}  // namespace

std::optional<ListenAddress> ParseListenAddress(std::string_view text, std::string& error) {
  std::string_view host = kDefaultHost;
  // Without a colon the whole text is the port: "4532" keeps the default host, while "localhost"
  // is refused for its port.
  std::string_view port = text;
  if (!text.empty() && text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':') {
      return Refuse(error, Quoted(text) + " is no [ADDRESS]:PORT (an IPv6 address in brackets, e.g. [::1]:4532)");
    }
    // In "[::1]:4532" the bracket closes at 4, so the host is the 3 characters from 1 and the port
    // begins at 6.
    host = text.substr(1, close - 1);
    port = text.substr(close + 2);
    if (host.empty()) return Refuse(error, Quoted(text) + " names no address between the brackets");
  } else if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    // Split at the last colon, "::1:4532" leaves the host "::1", whose own colons show that the
    // brackets are missing.
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    if (host.find(':') != std::string_view::npos) {
      return Refuse(error, Quoted(text) + ": an IPv6 address goes in brackets, e.g. [::1]:4532");
    }
    if (host.empty()) return Refuse(error, Quoted(text) + " names no host before the colon");
  }
  const std::optional<std::uint16_t> number = ReadPort(port);
  if (!number) {
    return Refuse(error, Quoted(text) + ": the port must be a number from 1 to 65535");
  }
  // Each IPv6 port serves IPv6 alone (so that [::] and 0.0.0.0 can both be
  // given), and cannot take an IPv4 address in IPv6 form.
  const std::optional<asio::ip::address> numeric = Numeric(std::string(host));
  if (numeric && numeric->is_v6() && numeric->to_v6().is_v4_mapped()) {
    const std::string v4 = asio::ip::make_address_v4(asio::ip::v4_mapped, numeric->to_v6()).to_string();
    return Refuse(error, Quoted(text) + " is the IPv4 address " + v4 +
                             " written as IPv6, which an IPv6 port does not serve: give it as " + v4 + ":" +
                             std::to_string(*number));
  }
  return ListenAddress{std::string(host), *number};
}

std::string ListenClash(const ListenAddress& earlier, const ListenAddress& later) {
  if (earlier.port != later.port) return "";
  // The texts are compared before the addresses because a name has no numeric form: "localhost"
  // given twice is found only here.
  if (SameLetters(earlier.host, later.host)) return "--listen " + ListenText(later) + " is given twice";
  const std::optional<asio::ip::address> a = Numeric(earlier.host);
  const std::optional<asio::ip::address> b = Numeric(later.host);
  if (!a || !b || a->is_v4() != b->is_v4()) return "";
  // Catches one address in two spellings, such as ::1 and 0:0:0:0:0:0:0:1.
  if (*a == *b) return "--listen " + ListenText(later) + " is given twice, as " + ListenText(earlier) + " before";
  if (!a->is_unspecified() && !b->is_unspecified()) return "";
  const ListenAddress& every = a->is_unspecified() ? earlier : later;
  const ListenAddress& one = a->is_unspecified() ? later : earlier;
  return "--listen " + ListenText(one) + " is served already by --listen " + ListenText(every) +
         ", which takes every " + (a->is_v4() ? "IPv4" : "IPv6") + " address of the computer on port " +
         std::to_string(later.port) + ": give one of the two";
}

std::string PrivilegedPortHint(std::uint16_t port) {
  if (port >= 1024) return "";
  return "ports below 1024 are for root alone; the rig-control port is 4532 by convention: --listen 4532";
}

std::string ListenText(const ListenAddress& address) {
  // The host is stored without brackets, so a colon in it is what marks IPv6; without the brackets
  // the port could not be told from the address.
  const bool v6 = address.host.find(':') != std::string::npos;
  return (v6 ? "[" + address.host + "]" : address.host) + ":" + std::to_string(address.port);
}

}  // namespace ft757::net
