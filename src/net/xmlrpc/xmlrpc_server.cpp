/*
 * Sets up the rig port by describing to the general port server how to admit clients: how many,
 * under what names, what a surplus one is told, and how a session is opened.
 */
#include "net/xmlrpc/xmlrpc_server.h"

#include <memory>
#include <string>
#include <utility>

#include "net/xmlrpc/rig_methods.h"
#include "net/xmlrpc/xmlrpc_answer.h"
#include "net/xmlrpc/xmlrpc_session.h"

namespace ft757::net {
namespace {

// The refusal is composed once, here, and not for each client turned away.
Admission XmlRpcAdmission(const XmlRpcLimits& limits) {
  const std::string max = std::to_string(limits.maxClients);
  return {.maxClients = limits.maxClients,
          .keepAlive = limits.keepAlive,
          // The name a client of this port goes by in the trace and the
          // events: "xmlrpc 127.0.0.1:50412".
          .namePrefix = "xmlrpc ",
          .refusal = HttpRefusalAnswer(503, max + " clients are connected already; try again later", true),
          .open = [limits, flags = std::make_shared<RigFlags>()](asio::ip::tcp::socket socket, std::string name,
                                                                 std::weak_ptr<PortCore> port) {
            // The flags were made once with this callback, so all sessions share one set. The
            // limits are captured by value because the constructor's argument is gone when clients
            // connect.
            return std::make_shared<XmlRpcSession>(std::move(socket), std::move(name), std::move(port), limits,
                                                   flags);
          }};
}

}  // namespace

XmlRpcServer::XmlRpcServer(asio::io_context& io, ClientCommands& commands, ServerEvents& events,
                           const protocol::SentState& state, XmlRpcLimits limits)
    : PortServer(io, commands, events, state, XmlRpcAdmission(limits)) {}

}  // namespace ft757::net
