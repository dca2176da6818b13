#pragma once
// What the server and its client sessions share: the program's side, the
// limits and the set of live sessions. Sessions hold it weakly, as a block's
// completion may come after the server is gone.

#include <memory>
#include <set>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>

#include "net/listener.h"
#include "net/server.h"

namespace ft757::net {

class ClientSession;

struct Server::Core {
  Core(asio::io_context& io, ClientCommands& commands, ServerEvents& events, const protocol::SentState& state,
       ServerLimits limits)
      : io(io), commands(commands), events(events), state(state), limits(limits), listener(io) {}

  asio::io_context& io;
  ClientCommands& commands;
  ServerEvents& events;
  const protocol::SentState& state;
  ServerLimits limits;
  Listener listener;
  std::set<std::shared_ptr<ClientSession>> sessions;
};

}  // namespace ft757::net
