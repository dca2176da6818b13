#include "net/server.h"

#include <algorithm>
#include <cerrno>
#include <chrono>

#include <asio/ip/v6_only.hpp>
#include <asio/write.hpp>

#include "net/client_session.h"
#include "net/request_parser.h"
#include "net/server_core.h"

namespace ft757 {
namespace {

using asio::ip::tcp;

// After a failed accept (out of file descriptors, say), the next one waits
// this long, so that the failure does not turn into a busy loop.
constexpr std::chrono::milliseconds kAcceptRetry{100};

#ifdef _WIN32
// Windows lets another socket take a port bound with SO_REUSEADDR; this
// keeps it ours.
struct ExclusiveAddressUse {
  int value = 1;
  template <typename Protocol>
  int level(const Protocol&) const {
    return SOL_SOCKET;
  }
  template <typename Protocol>
  int name(const Protocol&) const {
    return SO_EXCLUSIVEADDRUSE;
  }
  template <typename Protocol>
  const int* data(const Protocol&) const {
    return &value;
  }
  template <typename Protocol>
  std::size_t size(const Protocol&) const {
    return sizeof value;
  }
};
#endif

std::unique_ptr<tcp::acceptor> Bind(asio::io_context& io, const tcp::endpoint& endpoint, asio::error_code& error) {
  auto acceptor = std::make_unique<tcp::acceptor>(io);
  acceptor->open(endpoint.protocol(), error);
#ifdef _WIN32
  if (!error) acceptor->set_option(ExclusiveAddressUse{}, error);
#else
  if (!error) acceptor->set_option(tcp::acceptor::reuse_address(true), error);
#endif
  // [::] and 0.0.0.0 may then both be given, each a socket of its own.
  if (!error && endpoint.protocol() == tcp::v6()) acceptor->set_option(asio::ip::v6_only(true), error);
  if (!error) acceptor->bind(endpoint, error);
  if (!error) acceptor->listen(asio::socket_base::max_listen_connections, error);
  if (error) return nullptr;
  return acceptor;
}

// Numeric addresses are taken as they are; a name is looked up once, here,
// before anything is served.
std::vector<tcp::endpoint> Endpoints(asio::io_context& io, const ListenAddress& address, asio::error_code& error) {
  const asio::ip::address numeric = asio::ip::make_address(address.host, error);
  if (!error) return {tcp::endpoint(numeric, address.port)};
  error.clear();
  tcp::resolver resolver(io);
  const auto results =
      resolver.resolve(address.host, std::to_string(address.port), tcp::resolver::numeric_service, error);
  std::vector<tcp::endpoint> endpoints;
  for (const auto& entry : results) {
    if (std::find(endpoints.begin(), endpoints.end(), entry.endpoint()) == endpoints.end()) {
      endpoints.push_back(entry.endpoint());
    }
  }
  return endpoints;
}

// An address of a name that this computer does not have (IPv6 switched off,
// say) is left out while another address of it can be served.
bool Unavailable(const asio::error_code& error) {
#ifdef _WIN32
  constexpr int kNotAvailable = WSAEADDRNOTAVAIL;
#else
  constexpr int kNotAvailable = EADDRNOTAVAIL;
#endif
  return error.value() == kNotAvailable || error == asio::error::address_family_not_supported;
}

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

void Accept(const std::shared_ptr<Server::Core>& core, tcp::acceptor& acceptor);

void OnAccepted(const std::weak_ptr<Server::Core>& weak, tcp::acceptor& acceptor, const asio::error_code& error,
                tcp::socket socket) {
  std::shared_ptr<Server::Core> core = weak.lock();
  if (!core || error == asio::error::operation_aborted) return;
  if (error) {
    auto timer = std::make_shared<asio::steady_timer>(core->io, kAcceptRetry);
    timer->async_wait([weak, &acceptor, timer](const asio::error_code& waited) {
      if (std::shared_ptr<Server::Core> alive = weak.lock(); alive && !waited) Accept(alive, acceptor);
    });
    return;
  }
  asio::error_code unknown;
  const tcp::endpoint peer = socket.remote_endpoint(unknown);
  if (!unknown) {
    const std::string name = EndpointText(peer);
    if (core->sessions.size() >= core->limits.maxClients) {
      Refuse(std::move(socket), name, *core);
    } else {
      auto session = std::make_shared<ClientSession>(std::move(socket), name, core);
      core->sessions.insert(session);
      session->Start();
    }
  }
  Accept(core, acceptor);
}

void Accept(const std::shared_ptr<Server::Core>& core, tcp::acceptor& acceptor) {
  if (!acceptor.is_open()) return;
  acceptor.async_accept(
      [weak = std::weak_ptr<Server::Core>(core), &acceptor](const asio::error_code& error, tcp::socket socket) {
        OnAccepted(weak, acceptor, error, std::move(socket));
      });
}

}  // namespace

Server::Server(asio::io_context& io, ClientCommands& commands, ServerEvents& events, const SentState& state,
               ServerLimits limits)
    : core_(std::make_shared<Core>(io, commands, events, state, limits)) {}

Server::~Server() { Close(); }

bool Server::Listen(const ListenAddress& address, std::string& error) {
  const std::string text = ListenText(address);
  asio::error_code failure;
  const std::vector<tcp::endpoint> endpoints = Endpoints(core_->io, address, failure);
  if (failure) {
    error = text + ": " + failure.message();
    return false;
  }
  std::vector<std::unique_ptr<tcp::acceptor>> bound;
  asio::error_code skipped;
  for (const tcp::endpoint& endpoint : endpoints) {
    std::unique_ptr<tcp::acceptor> acceptor = Bind(core_->io, endpoint, failure);
    if (acceptor) {
      bound.push_back(std::move(acceptor));
    } else if (endpoints.size() > 1 && Unavailable(failure)) {
      skipped = failure;
    } else {
      error = EndpointText(endpoint) + ": " + failure.message();
#ifndef _WIN32
      // On Windows the same error means a port that another program holds.
      if (failure == asio::error::access_denied) {
        if (const std::string hint = PrivilegedPortHint(endpoint.port()); !hint.empty()) error += "\n" + hint;
      }
#endif
      return false;
    }
  }
  if (bound.empty()) {
    error = text + ": " + (skipped ? skipped.message() : std::string("the name has no address"));
    return false;
  }
  for (auto& acceptor : bound) core_->acceptors.push_back(std::move(acceptor));
  return true;
}

void Server::Start() {
  for (auto& acceptor : core_->acceptors) Accept(core_, *acceptor);
}

void Server::StopAccepting() {
  asio::error_code ignored;
  for (auto& acceptor : core_->acceptors) acceptor->close(ignored);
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

std::vector<asio::ip::tcp::endpoint> Server::LocalEndpoints() const {
  std::vector<tcp::endpoint> endpoints;
  for (const auto& acceptor : core_->acceptors) {
    asio::error_code ignored;
    endpoints.push_back(acceptor->local_endpoint(ignored));
  }
  return endpoints;
}

std::size_t Server::ClientCount() const { return core_->sessions.size(); }

}  // namespace ft757
