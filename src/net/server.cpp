/*
 * Gives the shared PortServer what sets this port apart: its limits, its refusal line and a
 * factory that wraps a socket in a ClientSession.
 */
#include "net/server.h"

#include <string>
#include <utility>

#include "net/client_session.h"
#include "net/request_parser.h"

namespace ft757::net {
namespace {

Admission LineAdmission(const ServerLimits& limits) {
  return {.maxClients = limits.maxClients,
          .keepAlive = limits.keepAlive,
          .namePrefix = "",
          // An answer the client can read: its first request is refused.
          .refusal = "RPRT " + std::to_string(reports::kRejected) + "\n",
          .open = [limits](asio::ip::tcp::socket socket, std::string name, std::weak_ptr<PortCore> port) {
            // The lambda holds its own copy of the limits, as it may be called after the
            // constructor's parameter is gone.
            return std::make_shared<ClientSession>(std::move(socket), std::move(name), std::move(port), limits);
          }};
}

}  // namespace

Server::Server(asio::io_context& io, ClientCommands& commands, ServerEvents& events, const protocol::SentState& state,
               ServerLimits limits)
    : PortServer(io, commands, events, state, LineAdmission(limits)) {}

}  // namespace ft757::net
