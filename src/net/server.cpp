#include "net/server.h"

#include <asio/write.hpp>

#include "net/client_session.h"
#include "net/request_parser.h"
#include "net/server_core.h"

namespace ft757::net {
namespace {

using asio::ip::tcp;

void Refuse(tcp::socket socket, const std::string& name, Server::Core& core) {
  const std::string max = std::to_string(core.limits.maxClients);
  core.events.Report({ServerEvent::Kind::kRefused, name, "client " + name + " refused: " + max +
                                                            " clients are connected already"});
  auto held = std::make_shared<tcp::socket>(std::move(socket));
  // An answer the client can read: its first request is refused.
  auto line = std::make_shared<std::string>("RPRT " + std::to_string(reports::kRejected) + "\n");
  asio::async_write(*held, asio::buffer(*line), [held, line](const asio::error_code&, std::size_t) {
    asio::error_code ignored;
    held->shutdown(tcp::socket::shutdown_both, ignored);
    held->close(ignored);
  });
}

void OnAccepted(Server::Core& core, const std::shared_ptr<Server::Core>& shared, tcp::socket socket,
                const std::string& name) {
  if (core.sessions.size() >= core.limits.maxClients) {
    Refuse(std::move(socket), name, core);
    return;
  }
  auto session = std::make_shared<ClientSession>(std::move(socket), name, shared);
  core.sessions.insert(session);
  session->Start();
}

}  // namespace

Server::Server(asio::io_context& io, ClientCommands& commands, ServerEvents& events, const protocol::SentState& state,
               ServerLimits limits)
    : core_(std::make_shared<Core>(io, commands, events, state, limits)) {}

Server::~Server() { Close(); }

bool Server::Listen(const ListenAddress& address, std::string& error) { return core_->listener.Listen(address, error); }

void Server::Start() {
  core_->listener.Start([weak = std::weak_ptr<Core>(core_)](tcp::socket socket, const std::string& name) {
    if (std::shared_ptr<Core> core = weak.lock()) OnAccepted(*core, core, std::move(socket), name);
  });
}

void Server::StopAccepting() {
  core_->listener.Close();
}

bool Server::Answering() const {
  for (const auto& session : core_->sessions) {
    if (session->Answering()) return true;
  }
  return false;
}

void Server::Close() {
  StopAccepting();
  for (const auto& session : core_->sessions) session->Detach();
  core_->sessions.clear();
}

std::vector<asio::ip::tcp::endpoint> Server::LocalEndpoints() const { return core_->listener.LocalEndpoints(); }

std::size_t Server::ClientCount() const { return core_->sessions.size(); }

}  // namespace ft757::net
