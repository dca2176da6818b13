/*
 * Turns an address into listening sockets and runs a loop of accepts on each. Listen finds the
 * endpoints and binds them, Start stores the callback and sets the loops going, and each accept
 * that ends asks for the next. Acceptors and callback live in one shared state which the handlers
 * hold only weakly, so destroying the Listener ends the loops even with handlers still queued.
 * Listen comes first, once for each address, then Start.
 */
#include "net/listener.h"

#include <algorithm>
#include <cerrno>
#include <chrono>

#include <asio/ip/v6_only.hpp>
#include <asio/steady_timer.hpp>

namespace ft757 {

// Owned by the Listener and seen by the handlers through weak pointers. The acceptors are held by
// pointer because the handlers keep references to them, which must stay good when the vector
// grows.
struct Listener::Sockets {
  explicit Sockets(asio::io_context& io) : io(io) {}
  asio::io_context& io;
  std::vector<std::unique_ptr<asio::ip::tcp::acceptor>> acceptors;
  Accepted accepted;
};

namespace {

using asio::ip::tcp;

// After a failed accept (out of file descriptors, say), the next one waits
// this long, so that the failure does not turn into a busy loop.
constexpr std::chrono::milliseconds kAcceptRetry{100};

#ifdef _WIN32
// Windows lets another socket take a port bound with SO_REUSEADDR; this
// keeps it ours.
struct ExclusiveAddressUse {
  // Asio hands the results of these four members to setsockopt; a value other than zero turns the
  // option on.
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

// Each step runs only if those before it went well, so `error` keeps the first failure. The
// options must be set before bind, where they take effect. On failure the acceptor goes out of
// scope and its socket is closed.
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
  // A host that does not read as a number is no failure yet: it may be a name.
  error.clear();
  tcp::resolver resolver(io);
  const auto results =
      resolver.resolve(address.host, std::to_string(address.port), tcp::resolver::numeric_service, error);
  std::vector<tcp::endpoint> endpoints;
  for (const auto& entry : results) {
    // A lookup may give the same endpoint more than once, and binding it again could fail against
    // our own socket.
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

void Accept(const std::shared_ptr<Listener::Sockets>& sockets, tcp::acceptor& acceptor);

void OnAccepted(const std::weak_ptr<Listener::Sockets>& weak, tcp::acceptor& acceptor, const asio::error_code& error,
                tcp::socket socket) {
  std::shared_ptr<Listener::Sockets> sockets = weak.lock();
  // The lock comes before any use of `acceptor`, which lives only as long as the sockets do. An
  // aborted accept means the acceptor was closed, and the loop ends.
  if (!sockets || error == asio::error::operation_aborted) return;
  if (error) {
    auto timer = std::make_shared<asio::steady_timer>(sockets->io, kAcceptRetry);
    // The handler holds the timer itself; without that the timer would be destroyed on return and
    // the wait cancelled.
    timer->async_wait([weak, &acceptor, timer](const asio::error_code& waited) {
      if (std::shared_ptr<Listener::Sockets> alive = weak.lock(); alive && !waited) Accept(alive, acceptor);
    });
    return;
  }
  asio::error_code unknown;
  const tcp::endpoint peer = socket.remote_endpoint(unknown);
  // A client already gone again has no remote endpoint: its socket is dropped without a report,
  // and the loop goes on.
  if (!unknown) sockets->accepted(std::move(socket), EndpointText(peer));
  Accept(sockets, acceptor);
}

void Accept(const std::shared_ptr<Listener::Sockets>& sockets, tcp::acceptor& acceptor) {
  // Close() may have been called during the retry wait or from within the callback; this ends the
  // loop there.
  if (!acceptor.is_open()) return;
  acceptor.async_accept(
      [weak = std::weak_ptr<Listener::Sockets>(sockets), &acceptor](const asio::error_code& error, tcp::socket socket) {
        OnAccepted(weak, acceptor, error, std::move(socket));
      });
}

}  // namespace

std::string EndpointText(const asio::ip::tcp::endpoint& endpoint) {
  const asio::ip::address address = endpoint.address();
  std::string text;
  if (address.is_v6()) text += '[';
  text += address.to_string();
  if (address.is_v6()) text += ']';
  return text.append(":").append(std::to_string(endpoint.port()));
}

Listener::Listener(asio::io_context& io) : sockets_(std::make_shared<Sockets>(io)) {}

Listener::~Listener() { Close(); }

bool Listener::Listen(const ListenAddress& address, std::string& error) {
  const std::string text = ListenText(address);
  asio::error_code failure;
  const std::vector<tcp::endpoint> endpoints = Endpoints(sockets_->io, address, failure);
  if (failure) {
    error = text + ": " + failure.message();
    return false;
  }
  std::vector<std::unique_ptr<tcp::acceptor>> bound;
  asio::error_code skipped;
  for (const tcp::endpoint& endpoint : endpoints) {
    std::unique_ptr<tcp::acceptor> acceptor = Bind(sockets_->io, endpoint, failure);
    if (acceptor) {
      bound.push_back(std::move(acceptor));
    } else if (endpoints.size() > 1 && Unavailable(failure)) {
      // Kept for the message in case no address of the name can be served.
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
  for (auto& acceptor : bound) sockets_->acceptors.push_back(std::move(acceptor));
  return true;
}

void Listener::Start(Accepted accepted) {
  // Stored before the first accept, since the handlers call it. Only acceptors bound by now begin
  // accepting.
  sockets_->accepted = std::move(accepted);
  for (auto& acceptor : sockets_->acceptors) Accept(sockets_, *acceptor);
}

void Listener::Close() {
  asio::error_code ignored;
  // The closed acceptors stay in the vector, as handlers still queued may refer to them.
  for (auto& acceptor : sockets_->acceptors) acceptor->close(ignored);
}

std::vector<asio::ip::tcp::endpoint> Listener::LocalEndpoints() const {
  std::vector<tcp::endpoint> endpoints;
  for (const auto& acceptor : sockets_->acceptors) {
    asio::error_code ignored;
    // A closed acceptor gives an empty endpoint here rather than an error.
    endpoints.push_back(acceptor->local_endpoint(ignored));
  }
  return endpoints;
}

}  // namespace ft757
