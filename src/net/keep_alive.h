#pragma once
// TCP keepalive on an accepted socket: a peer that vanished without a word
// (a laptop asleep, a cable pulled) is found by the system's probes and its
// connection reported lost, so that its slot is given up.

#include <chrono>

#include <asio/ip/tcp.hpp>

namespace ft757 {

struct KeepAlive {
  std::chrono::seconds idle{60};      // quiet this long before the first probe
  std::chrono::seconds interval{10};  // between two unanswered probes
  int probes = 6;                     // unanswered ones before the peer counts as gone
};

// Turns keepalive on with these times; false when the system refused any of
// them (the connection is served all the same). Windows before 10 (1703)
// takes the idle time and the interval; the number of probes is its own (10).
bool TurnOnKeepAlive(asio::ip::tcp::socket& socket, const KeepAlive& keepAlive = {});

}  // namespace ft757
