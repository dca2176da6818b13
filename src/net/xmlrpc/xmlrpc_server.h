#pragma once
// The XML-RPC rig port: HTTP on its own listening sockets, a session per
// client, all on the program's io_context beside the line protocol's
// server. Gets are answered from what was sent; a set's blocks go to the
// program like a line-protocol client's, and it is answered once they went
// out. PTT is a flag here: the radio has no transmit control on its CAT line.

#include <chrono>
#include <cstddef>

#include <asio/io_context.hpp>

#include "net/client_commands.h"
#include "net/keep_alive.h"
#include "net/port_server.h"
#include "protocol/sent_state.h"

namespace ft757::net {

struct XmlRpcLimits {
  std::size_t maxClients = 16;
  // Answers waiting for a client that does not read them; past this it is cut off.
  std::size_t maxPendingAnswerBytes = 64 * 1024;
  // A request begun and not whole in this time is answered 408 and its
  // connection closed; a connection quiet between requests stays.
  std::chrono::milliseconds requestTimeout{30000};
  // On every accepted socket: a peer gone without a word gives up its slot.
  KeepAlive keepAlive{};
};

class XmlRpcServer final : public PortServer {
 public:
  // `commands`, `events` and `state` must outlive the server.
  XmlRpcServer(asio::io_context& io, ClientCommands& commands, ServerEvents& events, const protocol::SentState& state,
               XmlRpcLimits limits = {});
};

}  // namespace ft757::net
