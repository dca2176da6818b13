#pragma once
// What the servers of both network ports share: their listening sockets and
// a session per client up to a limit of clients, all on the program's
// io_context; a client past the limit is told why and closed. Each port
// says how its clients are let in (Admission); the rest is the same.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "net/client_commands.h"
#include "net/listen_address.h"
#include "net/port_core.h"
#include "protocol/sent_state.h"

namespace ft757::net {

class PortServer {
 public:
  PortServer(const PortServer&) = delete;
  PortServer& operator=(const PortServer&) = delete;

  // Looks the host up and binds every address it names (SO_REUSEADDR on
  // POSIX, SO_EXCLUSIVEADDRUSE on Windows; IPv6 sockets take IPv6 only).
  // False, with "127.0.0.1:4532: Address already in use" and the like in
  // `error`, when the port cannot be served; nothing is accepted before
  // Start().
  bool Listen(const ListenAddress& address, std::string& error);
  // Begins accepting on every address bound.
  void Start();
  // Stops accepting new clients; those connected are served on.
  void StopAccepting();
  // Whether a client waits for its set's blocks or has answers not yet
  // written (the program ends once these are given).
  bool Answering() const;
  // Stops accepting and closes every client; no event is reported for them.
  void Close();

  // The addresses bound, with the port the system chose for port 0 (tests).
  std::vector<asio::ip::tcp::endpoint> LocalEndpoints() const;
  std::size_t ClientCount() const;

 protected:
  // `commands`, `events` and `state` must outlive the server.
  PortServer(asio::io_context& io, ClientCommands& commands, ServerEvents& events, const protocol::SentState& state,
             Admission admission);
  ~PortServer();  // closes every listening socket and client

 private:
  std::shared_ptr<PortCore> core_;
};

}  // namespace ft757::net
