#pragma once
// The network control port: one acceptor per listening address and a session
// per client, all on the program's io_context. Requests are read a line at a
// time, answered from the state of what was sent, and the sets handed to the
// program as blocks, one request of a client at a time.

#include <chrono>
#include <cstddef>

#include <asio/io_context.hpp>

#include "net/client_commands.h"
#include "net/keep_alive.h"
#include "net/port_server.h"
#include "protocol/sent_state.h"

namespace ft757::net {

struct ServerLimits {
  std::size_t maxClients = 16;
  std::size_t maxLineBytes = 1024;
  // Answers waiting for a client that does not read them; past this it is cut off.
  std::size_t maxPendingAnswerBytes = 64 * 1024;
  // A request line begun and not ended in this time closes the connection.
  std::chrono::milliseconds lineTimeout{30000};
  // On every accepted socket: a peer gone without a word gives up its slot.
  KeepAlive keepAlive{};
};

class Server final : public PortServer {
 public:
  // `commands`, `events` and `state` must outlive the server; `state` is read
  // for every get and must be kept up to date by the program.
  Server(asio::io_context& io, ClientCommands& commands, ServerEvents& events, const protocol::SentState& state,
         ServerLimits limits = {});
};

}  // namespace ft757::net
