/*
 * Accepts clients up to a limit and holds their sessions until the server closes. Listen() comes
 * first, then Start(); each accepted socket goes to Admit(), which refuses it or opens a session,
 * puts it in the core's set and starts it. Answering(), ClientCount() and Close() go by that set,
 * which no lock guards here.
 */
#include "net/port_server.h"

#include <utility>

#include <asio/write.hpp>

#include "net/connection.h"

namespace ft757::net {
namespace {

using asio::ip::tcp;

// The client is told why in an answer it can read, then the connection closes.
void Refuse(tcp::socket socket, const std::string& name, PortCore& core) {
  const std::string max = std::to_string(core.admission.maxClients);
  core.events.Report({ServerEvent::Kind::kRefused, name, "client " + name + " refused: " + max +
                                                            " clients are connected already"});
  // The write ends after this function returns: the handler's copies of both pointers keep socket
  // and text alive until then. A failed write closes the socket too.
  auto held = std::make_shared<tcp::socket>(std::move(socket));
  auto answer = std::make_shared<std::string>(core.admission.refusal);
  asio::async_write(*held, asio::buffer(*answer), [held, answer](const asio::error_code&, std::size_t) {
    asio::error_code ignored;
    held->shutdown(tcp::socket::shutdown_both, ignored);
    held->close(ignored);
  });
}

void Admit(const std::shared_ptr<PortCore>& core, tcp::socket socket, const std::string& peer) {
  const std::string name = core->admission.namePrefix + peer;
  // With maxClients 16 the seventeenth is refused; a refused socket takes no slot.
  if (core->connections.size() >= core->admission.maxClients) {
    Refuse(std::move(socket), name, *core);
    return;
  }
  asio::error_code ignored;
  // The answers are small, and the time to them is what counts.
  socket.set_option(tcp::no_delay(true), ignored);
  TurnOnKeepAlive(socket, core->admission.keepAlive);
  std::shared_ptr<Connection> connection = core->admission.open(std::move(socket), name, core);
  core->connections.insert(connection);
  connection->Start();
}

}  // namespace

PortServer::PortServer(asio::io_context& io, ClientCommands& commands, ServerEvents& events,
                       const protocol::SentState& state, Admission admission)
    : core_(std::make_shared<PortCore>(io, commands, events, state, std::move(admission))) {}

PortServer::~PortServer() { Close(); }

bool PortServer::Listen(const ListenAddress& address, std::string& error) {
  return core_->listener.Listen(address, error);
}

void PortServer::Start() {
  // A strong pointer kept in the core's own listener would keep the core alive; with a weak one, a
  // socket arriving late is dropped.
  core_->listener.Start([weak = std::weak_ptr<PortCore>(core_)](tcp::socket socket, const std::string& peer) {
    if (std::shared_ptr<PortCore> core = weak.lock()) Admit(core, std::move(socket), peer);
  });
}

void PortServer::StopAccepting() { core_->listener.Close(); }

bool PortServer::Answering() const {
  for (const auto& connection : core_->connections) {
    if (connection->Answering()) return true;
  }
  return false;
}

void PortServer::Close() {
  StopAccepting();
  // Detach() must not erase from the set, which would break this loop. A second Close() finds it
  // empty.
  for (const auto& connection : core_->connections) connection->Detach();
  core_->connections.clear();
}

std::vector<asio::ip::tcp::endpoint> PortServer::LocalEndpoints() const { return core_->listener.LocalEndpoints(); }

std::size_t PortServer::ClientCount() const { return core_->connections.size(); }

}  // namespace ft757::net
