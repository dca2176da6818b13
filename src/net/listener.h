#pragma once
// The listening sockets of a network port: every address of a [HOST:]PORT
// bound, and each connection accepted handed on, on the program's
// io_context. The line protocol's server and the XML-RPC port both take
// their clients from one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "net/listen_address.h"

namespace ft757 {

class Listener {
 public:
  // `peer` is the client's "127.0.0.1:50412".
  using Accepted = std::function<void(asio::ip::tcp::socket socket, const std::string& peer)>;

  explicit Listener(asio::io_context& io);
  ~Listener();  // closes every socket it listens on
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  // Looks the host up and binds every address it names (SO_REUSEADDR on
  // POSIX, SO_EXCLUSIVEADDRUSE on Windows; IPv6 sockets take IPv6 only).
  // False, with "127.0.0.1:4532: Address already in use" and the like in
  // `error`, when the port cannot be served; nothing is accepted before
  // Start().
  bool Listen(const ListenAddress& address, std::string& error);
  // Begins accepting on every address bound.
  void Start(Accepted accepted);
  void Close();

  // The addresses bound, with the port the system chose for port 0 (tests).
  std::vector<asio::ip::tcp::endpoint> LocalEndpoints() const;

  struct Sockets;

 private:
  std::shared_ptr<Sockets> sockets_;
};

// "127.0.0.1:50412", "[::1]:50412".
std::string EndpointText(const asio::ip::tcp::endpoint& endpoint);

}  // namespace ft757
