#pragma once
// What the XML-RPC server and its sessions share: the program's side, the
// port's own flags (PTT, the data mode names clients set), the limits and
// the live sessions. Sessions hold it weakly, as a block's completion may
// come after the server is gone.

#include <array>
#include <memory>
#include <optional>
#include <set>

#include "net/listener.h"
#include "net/xmlrpc/rig_methods.h"
#include "net/xmlrpc/xmlrpc_server.h"

namespace ft757::net {

class XmlRpcSession;

struct XmlRpcServer::Core {
  Core(asio::io_context& io, ClientCommands& commands, ServerEvents& events, const protocol::SentState& state,
       XmlRpcLimits limits)
      : io(io), commands(commands), events(events), state(state), limits(limits), listener(io) {}

  // What the methods answer from: what was sent, and the port's flags.
  RigView View() const;
  // A set's outcome once its blocks went out.
  void Apply(const RigOutcome& outcome);

  asio::io_context& io;
  ClientCommands& commands;
  ServerEvents& events;
  const protocol::SentState& state;
  XmlRpcLimits limits;
  Listener listener;
  std::set<std::shared_ptr<XmlRpcSession>> sessions;
  bool ptt = false;
  std::array<std::optional<ClientModeName>, 2> clientModes{};
};

}  // namespace ft757::net
