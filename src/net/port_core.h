#pragma once
// What a network port's server and its connections share: the program's
// side, the listening sockets, the live connections and how a client is let
// in. Connections hold it weakly, as a block's completion may come after the
// server is gone.

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "net/client_commands.h"
#include "net/keep_alive.h"
#include "net/listener.h"
#include "protocol/sent_state.h"

namespace ft757::net {

class Connection;
struct PortCore;

// How a port lets its clients in.
struct Admission {
  using Open = std::function<std::shared_ptr<Connection>(asio::ip::tcp::socket socket, std::string name,
                                                         std::weak_ptr<PortCore> port)>;
  std::size_t maxClients = 16;
  // On every socket let in: a peer gone without a word gives up its slot.
  KeepAlive keepAlive{};
  // A client is named by it and its address ("xmlrpc 127.0.0.1:50412") in
  // the trace and the events.
  std::string namePrefix;
  // What a client past maxClients is told before the close.
  std::string refusal;
  // The session of a client let in, not yet started.
  Open open;
};

struct PortCore {
  PortCore(asio::io_context& io, ClientCommands& commands, ServerEvents& events, const protocol::SentState& state,
           Admission admission)
      : commands(commands), events(events), state(state), admission(std::move(admission)), listener(io) {}

  ClientCommands& commands;
  ServerEvents& events;
  const protocol::SentState& state;
  Admission admission;
  Listener listener;
  std::set<std::shared_ptr<Connection>> connections;
};

}  // namespace ft757::net
