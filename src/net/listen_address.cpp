/*
 * Splits the text into host and port, checks the port's range and takes the host as given as long
 * as it is not empty. A refusal returns empty and leaves a message that quotes the text.
 * ListenText goes the other way and puts the brackets back around a host that holds a colon.
 */
#include "net/listen_address.h"

#include <charconv>

namespace ft757 {
namespace {

constexpr std::string_view kDefaultHost = "127.0.0.1";

std::optional<std::uint16_t> ReadPort(std::string_view text) {
  // Five digits at most keep the value at 99999 or below, so from_chars cannot overflow and its
  // result needs no check; 00080 still reads as 80.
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

std::optional<ListenAddress> Refuse(std::string& error, std::string why) {
  error = std::move(why);
  return std::nullopt;
}

}  // namespace

std::optional<ListenAddress> ParseListenAddress(std::string_view text, std::string& error) {
  std::string_view host = kDefaultHost;
  std::string_view port = text;
  if (!text.empty() && text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':') {
      return Refuse(error, Quoted(text) + " is no [ADDRESS]:PORT (an IPv6 address in brackets, e.g. [::1]:4532)");
    }
    // In [::1]:4532 close is 4: the host is the 3 characters from 1, the port starts at 6.
    host = text.substr(1, close - 1);
    port = text.substr(close + 2);
    if (host.empty()) return Refuse(error, Quoted(text) + " names no address between the brackets");
  } else if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
    // The split is at the last colon, so ::1:4532 leaves ::1 here, and a colon still in the host
    // means missing brackets.
    if (host.find(':') != std::string_view::npos) {
      return Refuse(error, Quoted(text) + ": an IPv6 address goes in brackets, e.g. [::1]:4532");
    }
    if (host.empty()) return Refuse(error, Quoted(text) + " names no host before the colon");
  }
  const std::optional<std::uint16_t> number = ReadPort(port);
  if (!number) {
    return Refuse(error, Quoted(text) + ": the port must be a number from 1 to 65535");
  }
  return ListenAddress{std::string(host), *number};
}

std::string ListenText(const ListenAddress& address) {
  const bool v6 = address.host.find(':') != std::string::npos;
  return (v6 ? "[" + address.host + "]" : address.host) + ":" + std::to_string(address.port);
}

}  // namespace ft757
